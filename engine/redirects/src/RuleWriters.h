#pragma once
// One writer of server rules a format, each given the entries in the order of their rules.

#include "wendrix/redirects/RedirectMap.h"

#include <string>
#include <vector>

namespace wendrix {

using OrderedEntries = std::vector<const MapEntry*>;

// The most segments first, an exact entry before a prefix of as many, otherwise as given:
// in servers that take the first rule that matches, the most specific one wins.
OrderedEntries inRuleOrder(const std::vector<MapEntry>& entries);

// "# WHY: OLD NEW", in place of an entry the format cannot hold.
void appendComment(std::string& rules, const char* why, const MapEntry& entry);

std::string tableRules(const OrderedEntries& entries, char separator);
std::string apacheRules(const OrderedEntries& entries);
std::string nginxRules(const OrderedEntries& entries);
std::string netlifyRules(const OrderedEntries& entries);

} // namespace wendrix
