#pragma once
// What keeps a map to addresses, whatever its format, so that no side of a rule read from one
// can break out of the server rules it is written into later.

#include <string_view>

namespace wendrix {

// Why side can be no address of a map (its text from the messages), or nullptr: empty; not
// UTF-8; white space or a control character; a quote, a backslash or an angle bracket; ";",
// "{", "}" or "$".
const char* sideFault(std::string_view side);

} // namespace wendrix
