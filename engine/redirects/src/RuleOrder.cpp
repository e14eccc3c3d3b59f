/*
 * Sorts entries into the order their rules are written in, and writes the comment line that stands
 * in for an entry without a rule.
 */
#include "AddressParts.h"
#include "RuleWriters.h"

#include <algorithm>

namespace wendrix {

OrderedEntries inRuleOrder(const std::vector<MapEntry>& entries) {
    OrderedEntries ordered;
    ordered.reserve(entries.size());
    // The pointers lead into the caller's vector, which must outlive the result and not reallocate
    // meanwhile.
    for (const MapEntry& entry : entries)
        ordered.push_back(&entry);
    std::ranges::stable_sort(ordered, [](const MapEntry* a, const MapEntry* b) {
        const std::size_t aSegments = segmentCount(a->from);
        const std::size_t bSegments = segmentCount(b->from);
        if (aSegments != bSegments)
            return aSegments > bSegments;
        return a->kind == MapEntryKind::Exact && b->kind == MapEntryKind::Prefix;
    });
    return ordered;
}

// Stays one line only while neither side holds a line end, which redirectRules checks before it
// calls a writer.
void appendComment(std::string& rules, const char* why, const MapEntry& entry) {
    rules.append("# ").append(why).append(": ").append(entry.from).append(" ").append(entry.to);
    rules.push_back('\n');
}

} // namespace wendrix
