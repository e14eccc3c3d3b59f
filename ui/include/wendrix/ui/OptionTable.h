#pragma once

#include "wendrix/seam/MainState.h"
#include "wendrix/text/Text.h"

#include <array>

namespace wendrix::ui {

// One checkable item of the Options menu. The menu, its clicks, its captions and the start
// marks all read this row, so an option is added here and nowhere else.
struct OptionRow {
    bool MainState::*flag; // what a click switches, always in step with the check mark
    const char* objectName;
    const char* english; // shown through the catalogue of the language in use
    bool startsChecked;
};

// In menu order: row 0 is instel(1).
inline constexpr auto optionTable = std::to_array<OptionRow>({
    {&MainState::caseSensitive, "caseSensitiveAction", text::N_("&Case sensitive"), false},
    {&MainState::includeSubdirectories, "subdirectoriesAction", text::N_("&Sub-directory"), false},
    {&MainState::confirmEach, "confirmEachAction", text::N_("&Confermation"), false},
    {&MainState::reportWhenDone, "reportWhenDoneAction", text::N_("&Message"), true},
    {&MainState::keepBackup, "keepBackupAction", text::N_("&Copy"), false},
    {&MainState::regex, "regexAction", text::N_("&Regular expression"), false},
    {&MainState::wholeWords, "wholeWordsAction", text::N_("&Whole words"), false},
});

} // namespace wendrix::ui
