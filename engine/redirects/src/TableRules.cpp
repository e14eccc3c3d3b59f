// A table of tabs or of commas holds prefixes alone; its first row names the columns.
#include "RuleWriters.h"
#include "wendrix/seam/MapMessages.h"

namespace wendrix {

namespace {

// RFC 4180's quotes where a field holds a comma (a map's addresses hold no quote).
void appendField(std::string& rules, const std::string& field, char separator) {
    const bool quoted = separator == ',' && field.find(',') != std::string::npos;
    if (quoted)
        rules.push_back('"');
    rules.append(field);
    if (quoted)
        rules.push_back('"');
}

} // namespace

std::string tableRules(const OrderedEntries& entries, char separator) {
    std::string rules;
    if (separator == ',')
        rules.append("old,new\n");
    for (const MapEntry* entry : entries) {
        if (entry->kind == MapEntryKind::Exact) {
            appendComment(rules, messages::ruleExactInTable(), *entry);
            continue;
        }
        appendField(rules, entry->from, separator);
        rules.push_back(separator);
        appendField(rules, entry->to, separator);
        rules.push_back('\n');
    }
    return rules;
}

} // namespace wendrix
