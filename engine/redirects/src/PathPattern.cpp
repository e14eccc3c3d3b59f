/*
 * Turns a rewrite's regular expression and target into one entry of a redirect map, or into a
 * fault that says why it cannot. patternPath peels off the anchors, then the tail that matches the
 * rest, and hands what is left to literalOf; rewriteEntry then holds the target against the kind
 * of rest found. takeRewrite passes the outcome to the MapReading. regexLiteral goes the other
 * way, from a path to a pattern.
 */
#include "PathPattern.h"

#include "wendrix/seam/MapMessages.h"

#include <optional>

namespace wendrix {

namespace {

constexpr std::string_view regexSigns = "\\.+*?()[]{}|^$";

bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The text a literal part of a pattern matches; nullopt where it holds an operator or an
// escape such as \d.
std::optional<std::string> literalOf(std::string_view part) {
    std::string literal;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '\\') {
            // The increment steps onto the escaped sign, so "a\.htm" gives "a.htm"; a backslash
            // with nothing after it has no literal.
            if (++i == part.size() || isAlphanumeric(part[i]))
                return std::nullopt;
            literal.push_back(part[i]);
        } else if (c != '.' && regexSigns.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            literal.push_back(c);
        }
    }
    return literal;
}

bool endsUnescaped(std::string_view text, char sign) {
    if (!text.ends_with(sign))
        return false;
    // Backslashes pair off from the left: one before "$" makes it a literal dollar, while two are
    // a literal backslash and leave "$" an anchor, hence the even count.
    std::size_t backslashes = 0;
    for (std::size_t i = text.size() - 1; i > 0 && text[i - 1] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

bool strip(std::string_view& text, std::string_view end) {
    if (!text.ends_with(end))
        return false;
    text.remove_suffix(end.size());
    return true;
}

enum class Rest { None, Any, FromSlash };

struct PatternPath {
    std::string path;
    Rest rest;
};

std::optional<PatternPath> patternPath(std::string_view pattern, bool fromRoot) {
    if (!pattern.starts_with('^') || !endsUnescaped(pattern, '$'))
        return std::nullopt;
    std::string_view body = pattern.substr(1, pattern.size() - 2);
    Rest rest = Rest::None;
    // At most one tail comes off. The escaped slash is tried before the plain one, since taking
    // "/?" from "a\/?" would leave "a\", which literalOf rejects.
    if (strip(body, "(.*)"))
        rest = Rest::Any;
    else if (strip(body, "(/.*)?") || strip(body, "(/.*)"))
        rest = Rest::FromSlash;
    else if (!strip(body, "\\/?"))
        strip(body, "/?");
    const bool optionalLead = body.starts_with("/?");
    if (optionalLead)
        body.remove_prefix(2);
    std::optional<std::string> literal = literalOf(body);
    if (!literal)
        return std::nullopt;
    if (literal->starts_with('/'))
        return PatternPath{std::move(*literal), rest};
    if (!fromRoot && !optionalLead)
        return std::nullopt;
    return PatternPath{std::string("/").append(*literal), rest};
}

} // namespace

std::variant<RewriteEntry, RewriteFault> rewriteEntry(std::string_view pattern,
                                                      std::string_view target, bool fromRoot) {
    std::optional<PatternPath> path = patternPath(pattern, fromRoot);
    if (!path)
        return RewriteFault::Regex;
    if (path->rest == Rest::None) {
        if (target.find('$') != std::string_view::npos)
            return RewriteFault::Variables;
        return RewriteEntry{std::move(path->path), std::string(target), MapEntryKind::Exact};
    }
    std::string_view to = target;
    // A prefix needs its rest at the very end of the target: "/news/" drops it and is Regex,
    // "/news/$2" is Variables.
    if (!strip(to, "$1"))
        return to.find('$') != std::string_view::npos ? RewriteFault::Variables
                                                      : RewriteFault::Regex;
    if (to.find('$') != std::string_view::npos)
        return RewriteFault::Variables;
    // The rest must go on from the new path as it went on from the old one.
    const bool joined = path->rest == Rest::FromSlash
                            ? !to.ends_with('/')
                            : !to.empty() && to.ends_with('/') == path->path.ends_with('/');
    // From "/blog/(.*)" the target "/news/" joins, while "/news" would turn "/blog/a" into
    // "/newsa"; a rest that brings its own slash would double the one of "/news/".
    if (!joined)
        return RewriteFault::Regex;
    // A target of "$1" alone leaves nothing here, and only a rest that brings its own slash gets
    // this far with it, so the root stands in.
    return RewriteEntry{std::move(path->path), to.empty() ? "/" : std::string(to),
                        MapEntryKind::Prefix};
}

void takeRewrite(std::variant<RewriteEntry, RewriteFault> read, std::int64_t line,
                 MapReading& into) {
    if (auto* entry = std::get_if<RewriteEntry>(&read))
        into.take({std::move(entry->from), line}, {std::move(entry->to), line}, entry->kind);
    else
        into.leaveOut(line, std::get<RewriteFault>(read) == RewriteFault::Regex
                                ? messages::leftOutRegex()
                                : messages::leftOutVariables());
}

std::string regexLiteral(std::string_view path) {
    std::string pattern;
    for (const char c : path) {
        if (regexSigns.find(c) != std::string_view::npos)
            pattern.push_back('\\');
        pattern.push_back(c);
    }
    return pattern;
}

} // namespace wendrix
