/*
 * Declares the command line options that go with a map of addresses, and splits the value of
 * --write-redirects. Each option names the options it needs, so CLI11 refuses it without them
 * while parsing. Values land in the CliOptions passed in, by reference, so that object must
 * outlive the parse.
 */
#include "wendrix/cli/MapOptions.h"

#include "wendrix/cli/OptionChecks.h"
#include "wendrix/engine/Maps.h"
#include "wendrix/text/Text.h"

namespace wendrix::cli {

namespace {

// FORMAT:FILE, FORMAT the name of a server's rules: the file may hold any byte but the first
// ':' is FORMAT's end.
const CLI::Validator rulesOutputCheck(
    [](std::string& value) -> std::string {
        // Both an absent ':' and one with nothing after it are refused here; only then is the part
        // before it checked as a format name. In "x:/a:b" the name is "x" and the file "/a:b".
        const std::size_t colon = value.find(':');
        if (colon == std::string::npos || colon + 1 == value.size())
            return text::fill(text::tr("%1 is not FORMAT:FILE, FORMAT one of %2"),
                              {value, rulesFormatNameList()});
        return rulesFormatRefusal(std::string_view(value).substr(0, colon));
    },
    "");

void addRulesOutput(CLI::App& app, CliOptions& options, CLI::Option* address, CLI::Option* pairs) {
    // A function option, because one value fills two fields. CLI11 runs the check before this
    // function, so the value that reaches rulesOutputOf has its ':'.
    app.add_option_function<std::string>(
           "--write-redirects",
           [&options](const std::string& value) {
               options.request.how.rules = rulesOutputOf(value);
           },
           text::fill(text::tr("with --address -f: once the pages are done, write the map as the "
                               "redirect rules of a server into FILE, FORMAT one of %1, the most "
                               "specific first; a FILE below the run's start is part of the run "
                               "and of its undo, one elsewhere is not; a FILE that exists must "
                               "be a file of yours, whose mode it keeps (a new one is 0644), and "
                               "a link there is replaced, never written through"),
                      {rulesFormatNameList()}))
        ->check(rulesOutputCheck)
        ->needs(address)
        ->needs(pairs)
        ->type_name("FORMAT:FILE");
}

} // namespace

// Only splits: it checks neither the format's name nor that a file follows, which is the work of
// rulesOutputCheck. Without a ':' there is no output to name.
std::optional<RulesOutput> rulesOutputOf(const std::string& value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    return RulesOutput{value.substr(0, colon), value.substr(colon + 1)};
}

// The options address and pairs must already have been added to app, as needs() ties the new ones
// to them.
void addMapOptions(CLI::App& app, CliOptions& options, CLI::Option* address, CLI::Option* pairs) {
    MatchRequest& match = options.request.match;
    app.add_option("--map-format", match.mapFormat,
                   text::fill(text::tr("with --address -f: FILE is a redirect map in FORMAT, one "
                                       "of %1 (default: recognised, a file whose every line "
                                       "holds a tab being tsv)"),
                              {mapFormatNameList()}))
        ->check(mapFormatCheck)
        ->needs(address)
        ->needs(pairs)
        ->type_name("FORMAT");
    app.add_flag("--strict", match.strictMap,
                 text::tr("with --address -f: refuse a map holding a rule that cannot be taken "
                          "whole (a rewrite, a pattern, a condition), rather than leave the rule "
                          "out and list it"))
        ->needs(address)
        ->needs(pairs);
    // Needs only the address option and not pairs, unlike the others here, as it also bears on a
    // search without a map file.
    app.add_option("--site", match.site,
                   text::tr("with --address: the site's own address; a path alone of the map "
                            "(/blog/x) then stands for that address in every form, as it does "
                            "for root-relative links with --links-only"))
        ->needs(address)
        ->type_name("URL");
    // Kept in the options themselves and not in the match request that holds the other values.
    app.add_flag("--trust-stdin-map", options.trustStdinMap,
                 text::tr("with --address -f -: take the map from standard input, whose owner "
                          "cannot be checked as a map file's is"))
        ->needs(address)
        ->needs(pairs);
    addRulesOutput(app, options, address, pairs);
}

} // namespace wendrix::cli
