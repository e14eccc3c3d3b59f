#pragma once
// The texts of address mode: why a search text or a replacement is no address it takes, and
// a map that names one old address twice.

#include "wendrix/seam/Messages.h"

namespace wendrix::messages {

// After place, as the other refusals before any page is opened; reason is one of those below.
inline std::string searchNotAnAddress(const std::string& place, const std::string& reason) {
    return aboutText(place, text::fill(text::tr("the search text is no web address: %1. "
                                                "Nothing was changed."),
                                       {reason}));
}
inline std::string replacementNotAnAddress(const std::string& place, const std::string& reason) {
    return aboutText(place, text::fill(text::tr("the replacement is no web address: %1. "
                                                "Nothing was changed."),
                                       {reason}));
}
inline std::string siteNotAnAddress(const std::string& reason) {
    return text::fill(text::tr("--site is no web address: %1. Nothing was changed."), {reason});
}
inline std::string sameOldAddress(const std::string& origin, std::int64_t first,
                                  std::int64_t second) {
    return text::fill(text::tr("%1, lines %2 and %3: the same old address twice. Nothing was "
                               "changed."),
                      {origin, std::to_string(first), std::to_string(second)});
}

// Why a text is no address.
inline const char* addressEmpty() {
    return text::tr("it is empty");
}
inline const char* addressWithSpace() {
    return text::tr("it holds white space or a control character");
}
inline const char* addressWithQuote() {
    return text::tr("it holds a quote, a backslash or an angle bracket");
}
inline std::string addressOtherScheme(const std::string& scheme) {
    return text::fill(text::tr("only http and https addresses are taken, not %1"), {scheme});
}
inline const char* addressPathAlone() {
    return text::tr("it is a path without a host, which only a run in links only takes");
}
inline const char* addressPathForHost() {
    return text::tr("a path alone replaces only a path");
}
inline const char* addressWithoutHost() {
    return text::tr("it has no host");
}
inline const char* addressWithQuery() {
    return text::tr("it holds a query or a fragment (\"?\" or \"#\")");
}
inline const char* addressWithUser() {
    return text::tr("it holds a user name (\"@\")");
}
inline const char* addressBadPort() {
    return text::tr("its port is not a number from 1 to 65535");
}
inline std::string addressBadHost(const std::string& why) {
    // TRANSLATORS: %1 is libidn2's own description of the fault, in English.
    return text::fill(text::tr("its host is not valid: %1"), {why});
}
inline const char* addressHostWithoutDot() {
    return text::tr("its host has no dot (give one such as old.example)");
}
inline const char* addressEmptySegment() {
    return text::tr("its path has an empty segment (\"//\")");
}

} // namespace wendrix::messages
