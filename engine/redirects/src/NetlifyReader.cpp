// Netlify's _redirects: "OLD [QUERY=:x ...] NEW [STATUS[!]] [CONDITION=...]", a line a rule,
// exact (Netlify takes a path and its trailing-slash twin alike). "OLD/* NEW/:splat" is the
// prefix of OLD; other splats and placeholders, rewrites (200), errors and rules for some
// requests only are left out.
#include "AddressParts.h"
#include "MapLines.h"
#include "MapReaders.h"
#include "wendrix/seam/MapMessages.h"

#include <optional>
#include <string>
#include <vector>

namespace wendrix {

namespace {

bool isAddress(std::string_view word) {
    return word.starts_with('/') || word.find("://") != std::string_view::npos;
}

bool isCondition(std::string_view word) {
    return word.find('=') != std::string_view::npos;
}

// "OLD/*" to "NEW/:splat" as OLD and NEW, "/" where nothing is left.
std::optional<std::pair<std::string, std::string>> splatPrefix(std::string_view from,
                                                               std::string_view to) {
    if (!from.ends_with("/*") || !to.ends_with("/:splat"))
        return std::nullopt;
    from.remove_suffix(2);
    to.remove_suffix(7);
    if (hasNetlifyPlaceholder(from) || hasNetlifyPlaceholder(to))
        return std::nullopt;
    return std::pair(from.empty() ? "/" : std::string(from), to.empty() ? "/" : std::string(to));
}

struct NetlifyRule {
    std::string_view from;
    bool queries = false; // QUERY=:x words between the two addresses
    std::string_view to;
    std::string_view status = "301";
    std::optional<std::string_view> condition; // the first of the words after the status
};

NetlifyRule netlifyRule(std::string_view line, std::int64_t number, const MapReading& into) {
    const std::vector<std::string_view> words = blankSeparated(line);
    if (!isAddress(words.front()))
        into.refuse(number, messages::mapNoOldAddress());
    NetlifyRule rule;
    rule.from = words.front();
    std::size_t at = 1;
    for (; at < words.size() && !isAddress(words[at]); ++at) {
        if (!isCondition(words[at]))
            into.refuse(number, messages::mapNoNewAddress());
        rule.queries = true;
    }
    if (at == words.size())
        into.refuse(number, messages::mapNoNewAddress());
    rule.to = words[at++];
    if (at < words.size() && !isCondition(words[at])) {
        std::string_view status = words[at++];
        if (status.ends_with('!')) // forced over a page that is there
            status.remove_suffix(1);
        if (!isDigits(status))
            into.refuse(number, messages::mapNotAStatus(std::string(words[at - 1])));
        rule.status = status;
    }
    for (; at < words.size(); ++at) {
        if (!isCondition(words[at]))
            into.refuse(number, messages::mapNotAStatus(std::string(words[at])));
        if (!rule.condition)
            rule.condition = words[at];
    }
    return rule;
}

} // namespace

void readNetlify(std::string_view text, MapReading& into) {
    forEachLine(text, [&](std::string_view line, std::int64_t number) {
        if (isQuiet(line))
            return;
        const NetlifyRule rule = netlifyRule(line, number, into);
        if (rule.queries)
            return into.leaveOut(number, messages::leftOutQueryCondition());
        if (rule.condition)
            return into.leaveOut(number,
                                 messages::leftOutVisitorCondition(std::string(*rule.condition)));
        if (rule.status == "200")
            return into.leaveOut(number, messages::leftOutRewrite());
        if (!isRedirectStatus(rule.status))
            return into.leaveOut(number, messages::leftOutStatus(std::string(rule.status)));
        if (auto prefix = splatPrefix(rule.from, rule.to))
            return into.take({std::move(prefix->first), number},
                             {std::move(prefix->second), number}, MapEntryKind::Prefix);
        if (hasNetlifyPlaceholder(rule.from) || hasNetlifyPlaceholder(rule.to))
            return into.leaveOut(number, messages::leftOutPlaceholders());
        into.take({std::string(rule.from), number}, {std::string(rule.to), number},
                  MapEntryKind::Exact);
    });
}

} // namespace wendrix
