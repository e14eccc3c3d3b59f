#pragma once

#include <string>
#include <string_view>

namespace wendrix::web {

// The upgrade download and the home page on the maker's web server.
std::string downloadAddress();
std::string homePageAddress();

// The five lines of the About box joined by lineBreak, with none after the last, in the
// language in use.
std::string aboutText(std::string_view lineBreak);

} // namespace wendrix::web
