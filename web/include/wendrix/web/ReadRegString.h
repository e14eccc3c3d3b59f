#pragma once

#include "wendrix/web/BrowserServices.h"

#include <string>
#include <string_view>

namespace wendrix::web {

// The text of a string value (type regSz) read through a buffer of 256 bytes, so a
// value of at most 255 characters. A missing key or value, another type, or a longer
// value gives the empty text. A string value that reports 0 bytes throws
// errorInvalidArgument. The key is opened for reading only.
std::string ReadRegString(Registry& registry, RootHandle root, std::string_view keyPath,
                          std::string_view valueName);

} // namespace wendrix::web
