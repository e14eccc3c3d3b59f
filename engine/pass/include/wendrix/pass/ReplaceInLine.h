#pragma once

#include "wendrix/seam/MainState.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/WindowServices.h"

#include <string>
#include <string_view>

namespace wendrix {

// Replaces every occurrence of searchText in one line (its bytes up to, not including,
// its LF; a CR before the LF belongs to the line), asking first when confirmEach is on.
// Grows state.changeCount by one per replacement. Inserted text is never searched again.
// An answer that skips the page or stops leaves the line as it was, and counts nothing.
std::string ReplaceInLine(MainState& state, Questions& questions, MousePointers& pointer,
                          std::string_view line, const std::string& searchText,
                          const std::string& replaceText);

} // namespace wendrix
