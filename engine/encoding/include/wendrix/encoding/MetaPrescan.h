#pragma once

#include "wendrix/encoding/EncodingSniffing.h"

#include <optional>
#include <string_view>

namespace wendrix {

// The HTML standard's prescan of a page's first bytes for the encoding it declares: a
// <meta> outside comments, read with the standard's attribute rules, else an XML
// declaration at the very start. Bytes past the end of head count as missing, so a
// declaration cut by the end is not taken. As browsers do, a <meta> that names UTF-16
// means UTF-8 (the bytes it was read from are ASCII), and x-user-defined means windows-1252.
std::optional<SniffedEncoding> prescanEncoding(std::string_view head);

} // namespace wendrix
