#pragma once

#include "wendrix/redirects/RedirectMap.h"

#include <string>
#include <string_view>

namespace wendrix {

// The map in the format it is in: a table of tabs where every line holds a tab and reads so;
// otherwise the one format that reads every line. Throws MapRefused naming --map-format where
// none or several do.
ReadMap recognisedMap(std::string_view text, const std::string& origin);

} // namespace wendrix
