#pragma once

#include "wendrix/seam/MainState.h"

#include <array>

namespace wendrix::ui {

// One checkable item of the Options menu. The menu, its clicks, its captions and the start
// marks all read this row, so an option is added here and nowhere else.
struct OptionRow {
    bool MainState::*flag; // what a click switches, always in step with the check mark
    const char* objectName;
    const char* english;
    const char* dutch;
    bool startsChecked;
};

// In menu order: row 0 is instel(1). The first two keep their English caption in Dutch.
inline constexpr auto optionTable = std::to_array<OptionRow>({
    {&MainState::caseSensitive, "caseSensitiveAction", "&Case sensitive", "&Case sensitive", false},
    {&MainState::includeSubdirectories, "subdirectoriesAction", "&Sub-directory", "&Sub-directory",
     false},
    {&MainState::confirmEach, "confirmEachAction", "&Confermation", "&Bevestiging", false},
    {&MainState::reportWhenDone, "reportWhenDoneAction", "&Message", "&Melding", true},
    {&MainState::keepBackup, "keepBackupAction", "&Copy", "&Kopie", false},
    {&MainState::regex, "regexAction", "&Regular expression", "&Reguliere expressie", false},
    {&MainState::wholeWords, "wholeWordsAction", "&Whole words", "&Hele woorden", false},
});

} // namespace wendrix::ui
