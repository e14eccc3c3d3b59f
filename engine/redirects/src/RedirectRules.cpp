/*
 * Writes a list of entries as the rules of one format. Both sides of each entry are checked before
 * anything is written, then the entries are put in rule order and the format's writer makes the
 * text.
 */
#include "RuleWriters.h"
#include "SideCheck.h"
#include "wendrix/redirects/RedirectMap.h"
#include "wendrix/seam/MapMessages.h"

namespace wendrix {

namespace {

// Entries may come from elsewhere than a map: none breaks out of the rules written.
void checkSides(const std::vector<MapEntry>& entries) {
    // The first faulty side, old before new, throws with its entry's line, so no partial rules
    // come back.
    for (const MapEntry& entry : entries)
        for (const std::string* side : {&entry.from, &entry.to})
            if (const char* fault = sideFault(*side))
                throw MapRefused(messages::ruleSideRefused(*side, fault), entry.line);
}

} // namespace

std::string redirectRules(const std::vector<MapEntry>& entries, MapFormat format) {
    checkSides(entries);
    const OrderedEntries ordered = inRuleOrder(entries);
    switch (format) {
    case MapFormat::Tsv:
        return tableRules(ordered, '\t');
    case MapFormat::Csv:
        return tableRules(ordered, ',');
    case MapFormat::Apache:
        return apacheRules(ordered);
    case MapFormat::Nginx:
        return nginxRules(ordered);
    case MapFormat::Netlify:
        return netlifyRules(ordered);
    }
    return {};
}

} // namespace wendrix
