// Apache's redirects, as a .htaccess or a server's configuration holds them: mod_alias's
// Redirect (a prefix: the path and all below it) and mod_rewrite's RewriteRule with its R
// flag (exact, or a prefix where the pattern carries the rest to the target).
#include "AddressParts.h"
#include "MapLines.h"
#include "MapReaders.h"
#include "ModRewrite.h"
#include "PathPattern.h"
#include "wendrix/seam/MapMessages.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace wendrix {

namespace {

constexpr std::string_view quietDirectives[] = {"RewriteEngine", "RewriteBase", "RewriteOptions",
                                                "Options"};
// Sections whose rules hold for every request to the site the map is of.
constexpr std::string_view plainSections[] = {"IfModule", "VirtualHost", "Directory"};
constexpr std::string_view redirectDirectives[] = {"Redirect", "RedirectPermanent", "RedirectTemp",
                                                   "RedirectMatch", "RewriteRule"};

bool isOneOf(std::string_view word, std::span<const std::string_view> names) {
    for (const std::string_view name : names)
        if (sameWord(word, name))
            return true;
    return false;
}

// The status a word of Redirect or of the R flag names, if it names one.
std::optional<std::string> namedStatus(std::string_view word) {
    constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"permanent", "301"}, {"temp", "302"}, {"seeother", "303"}, {"gone", "410"}};
    for (const auto& [name, status] : named)
        if (sameWord(word, name))
            return std::string(status);
    return isDigits(word) ? std::optional(std::string(word)) : std::nullopt;
}

// The words of a line: between blanks, or in quotes, where a backslash keeps the quote.
std::vector<std::string> apacheWords(std::string_view line, std::int64_t number,
                                     const MapReading& into) {
    std::vector<std::string> words;
    for (std::size_t at = 0;;) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            return words;
        std::string& word = words.emplace_back();
        const char quote = line[at] == '"' || line[at] == '\'' ? line[at++] : '\0';
        for (; at < line.size() && (quote ? line[at] != quote : !isBlank(line[at])); ++at) {
            if (quote && line[at] == '\\' && at + 1 < line.size() && line[at + 1] == quote)
                ++at;
            word.push_back(line[at]);
        }
        if (quote && at++ == line.size())
            into.refuse(number, messages::mapQuoteNotClosed());
    }
}

struct RuleFlags {
    bool redirect = false;
    bool proxy = false;
    std::optional<std::string> status; // of R, or of F and G
};

RuleFlags ruleFlags(std::string_view flags) {
    RuleFlags read;
    for (std::string_view rest = flags.substr(1, flags.size() - 2); !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view flag = trimmed(rest.substr(0, comma));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        const std::size_t equals = flag.find('=');
        const std::string_view name = flag.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? "" : flag.substr(equals + 1);
        if (sameWord(name, "R") || sameWord(name, "redirect")) {
            read.redirect = true;
            read.status = value.empty() ? "302" : namedStatus(value).value_or(std::string(value));
        } else if (sameWord(name, "F") || sameWord(name, "forbidden")) {
            read.status = "403";
        } else if (sameWord(name, "G") || sameWord(name, "gone")) {
            read.status = "410";
        } else if (sameWord(name, "P") || sameWord(name, "proxy")) {
            read.proxy = true;
        }
    }
    return read;
}

// A substitution without mod_rewrite's variables (%1, %{NAME}), a "\%" read as "%";
// nullopt where it has them. "$1" stays for the pattern's rest.
std::optional<std::string> substitutionTarget(std::string_view substitution) {
    std::string target;
    for (std::size_t i = 0; i < substitution.size(); ++i) {
        if (startsModRewriteVariable(substitution, i))
            return std::nullopt;
        if (substitution[i] == '\\' && substitution.substr(i + 1).starts_with('%'))
            ++i;
        target.push_back(substitution[i]);
    }
    return target;
}

class ApacheReader {
public:
    explicit ApacheReader(MapReading& into) : into_(into) {}

    void line(std::string_view text, std::int64_t number) {
        if (isQuiet(text))
            return;
        if (trimmed(text).starts_with('<'))
            return section(trimmed(text));
        const std::vector<std::string> words = apacheWords(text, number, into_);
        if (ignoredDepth_ == 0)
            directive(words, number);
        else if (isOneOf(words.front(), redirectDirectives))
            into_.leaveOut(number, ignoredWhy_);
    }

private:
    void section(std::string_view text) {
        const bool closing = text.starts_with("</");
        text.remove_prefix(closing ? 2 : 1);
        const std::string_view name = text.substr(0, text.find_first_of(" \t>"));
        if (ignoredDepth_ > 0) {
            ignoredDepth_ += closing ? -1 : 1;
        } else if (!closing && !isOneOf(name, plainSections)) {
            ignoredWhy_ = messages::leftOutSection(std::string("<").append(name).append(">"));
            ignoredDepth_ = 1;
        }
    }

    void directive(const std::vector<std::string>& words, std::int64_t number) {
        const std::string& name = words.front();
        const std::span<const std::string> args(words.begin() + 1, words.end());
        if (sameWord(name, "RewriteCond"))
            conditions_ = true;
        else if (sameWord(name, "Redirect"))
            redirect(args, number);
        else if (sameWord(name, "RedirectPermanent") || sameWord(name, "RedirectTemp"))
            prefix(name, args, number);
        else if (sameWord(name, "RedirectMatch"))
            into_.leaveOut(number, messages::leftOutRegex());
        else if (sameWord(name, "RewriteRule"))
            rewriteRule(args, number);
        else if (!isOneOf(name, quietDirectives))
            into_.unknown(number, messages::leftOutUnknown("apache"));
    }

    void prefix(const std::string& name, std::span<const std::string> args, std::int64_t number) {
        if (args.size() != 2)
            into_.refuse(number, messages::mapWrongWords(name));
        into_.take({args[0], number}, {args[1], number}, MapEntryKind::Prefix);
    }

    void redirect(std::span<const std::string> args, std::int64_t number) {
        const std::optional<std::string> status =
            args.empty() ? std::nullopt : namedStatus(args.front());
        if (!status)
            return prefix("Redirect", args, number);
        if (isRedirectStatus(*status))
            return prefix("Redirect", args.subspan(1), number);
        if (args.size() < 2 || args.size() > 3)
            into_.refuse(number, messages::mapWrongWords("Redirect"));
        into_.leaveOut(number, messages::leftOutStatus(args.front()));
    }

    void rewriteRule(std::span<const std::string> args, std::int64_t number) {
        const bool conditioned = std::exchange(conditions_, false);
        if (args.size() < 2 || args.size() > 3 ||
            (args.size() == 3 && (!args[2].starts_with('[') || !args[2].ends_with(']'))))
            into_.refuse(number, messages::mapWrongWords("RewriteRule"));
        const RuleFlags flags = args.size() == 3 ? ruleFlags(args[2]) : RuleFlags{};
        // Its conditions (a host, a query, a file that is there) are no part of a map.
        if (conditioned)
            return into_.leaveOut(number, messages::leftOutConditions());
        if (flags.status && !isRedirectStatus(*flags.status))
            return into_.leaveOut(number, messages::leftOutStatus(*flags.status));
        // A whole address sends the browser on even without R.
        if (flags.proxy || args[1] == "-" || !(flags.redirect || isWholeAddress(args[1])))
            return into_.leaveOut(number, messages::leftOutRewrite());
        const std::optional<std::string> target = substitutionTarget(args[1]);
        if (!target)
            return into_.leaveOut(number, messages::leftOutVariables());
        takeRewrite(rewriteEntry(args[0], *target, true), number, into_);
    }

    MapReading& into_;
    // Sections deep inside one whose redirects are left out, and why.
    int ignoredDepth_ = 0;
    std::string ignoredWhy_;
    bool conditions_ = false; // RewriteCond lines wait for the rule they govern
};

} // namespace

void readApache(std::string_view text, MapReading& into) {
    ApacheReader reader(into);
    // A line that ends in a backslash goes on on the next, numbered by its first.
    std::string joined;
    std::int64_t first = 0; // of the lines joined, 0 while there are none
    forEachLine(text, [&](std::string_view line, std::int64_t number) {
        const bool goesOn = line.ends_with('\\');
        if (!goesOn && first == 0)
            return reader.line(line, number);
        if (first == 0)
            first = number;
        joined.append(goesOn ? line.substr(0, line.size() - 1) : line);
        if (!goesOn) {
            reader.line(joined, std::exchange(first, 0));
            joined.clear();
        }
    });
    if (first != 0)
        reader.line(joined, first);
}

} // namespace wendrix
