#pragma once
// The names of files and directories and the text of pages come from whoever made them. A
// message or question that shows them passes them through shownText, so that a front end can
// keep characters that would act on its display from reaching it raw: the terminal front end
// quotes them, the window shows them as they are.

#include <string>
#include <string_view>

namespace wendrix {

using TextStyle = std::string (*)(std::string_view text);

// Set once, before the first run; null (the default) shows text as it is.
void setShownTextStyle(TextStyle style);

std::string shownText(std::string_view text);

} // namespace wendrix
