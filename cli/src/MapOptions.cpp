#include "wendrix/cli/MapOptions.h"

#include "wendrix/cli/OptionChecks.h"
#include "wendrix/engine/Maps.h"
#include "wendrix/text/Text.h"

namespace wendrix::cli {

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
    app.add_option("--site", match.site,
                   text::tr("with --address: the site's own address; a path alone of the map "
                            "(/blog/x) then stands for that address in every form, as it does "
                            "for root-relative links with --links-only"))
        ->needs(address)
        ->type_name("URL");
    app.add_flag("--trust-stdin-map", options.trustStdinMap,
                 text::tr("with --address -f -: take the map from standard input, whose owner "
                          "cannot be checked as a map file's is"))
        ->needs(address)
        ->needs(pairs);
}

} // namespace wendrix::cli
