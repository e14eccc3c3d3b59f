#pragma once
// The encoding a user names for every page (wendrix-cli's --encoding, a plan's "encoding"):
// a label browsers know, of an encoding Wendrix rewrites.

#include <string>
#include <string_view>

namespace wendrix {

// Why label cannot be every page's encoding, in the user's language; empty when it can.
std::string forcedEncodingRefusal(std::string_view label);

} // namespace wendrix
