#pragma once
// What the terminal front end prints of names and page text. A terminal acts on control
// characters (a name holding ESC ] 0 ; retitles it, a CR lets the rest of a line overwrite
// its start), so text that holds any is quoted as GNU ls quotes such names in its
// shell-escape style: in single quotes, each of those bytes as $'\r' or $'\033' and the like,
// so that the text pasted into a shell is the text again. What counts as printable is read
// in the locale's encoding (LC_ALL, LC_CTYPE, LANG), as ls reads it: in a UTF-8 locale "é"
// is printed, in the C locale it is quoted. Unicode's direction overrides, which reorder
// what follows them on some terminals, are quoted as well. Other text comes as it is.

#include <string>
#include <string_view>

namespace wendrix::cli {

std::string terminalQuoted(std::string_view text);

// Each line of text quoted so, its line ends (LF, or CR LF) kept.
std::string terminalLines(std::string_view text);

} // namespace wendrix::cli
