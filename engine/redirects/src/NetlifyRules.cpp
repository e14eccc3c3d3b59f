// Netlify: "OLD NEW 301" for an exact path (Netlify takes its twin alike), and for a prefix the
// same with "OLD/* NEW/:splat 301" after it, for what lies below.
#include "AddressParts.h"
#include "RuleWriters.h"
#include "wendrix/seam/MapMessages.h"

namespace wendrix {

namespace {

void appendRule(std::string& rules, std::string_view from, std::string_view to) {
    rules.append(from).append(" ").append(to).append(" 301\n");
}

} // namespace

std::string netlifyRules(const OrderedEntries& entries) {
    std::string rules;
    for (const MapEntry* entry : entries) {
        if (hasNetlifyPlaceholder(entry->from) || hasNetlifyPlaceholder(entry->to)) {
            appendComment(rules, messages::ruleNetlifyPattern(), *entry);
            continue;
        }
        appendRule(rules, entry->from, entry->to);
        if (entry->kind == MapEntryKind::Prefix)
            appendRule(rules, std::string(withoutTrailingSlash(entry->from)).append("/*"),
                       std::string(withoutTrailingSlash(entry->to)).append("/:splat"));
    }
    return rules;
}

} // namespace wendrix
