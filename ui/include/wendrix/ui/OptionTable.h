#pragma once

#include "wendrix/seam/MainState.h"
#include "wendrix/text/Text.h"

#include <algorithm>
#include <array>

namespace wendrix::ui {

// One checkable item of the Options menu. The menu, its clicks, its captions and the start
// marks all read this row, so an option is added here and nowhere else.
struct OptionRow {
    bool MainState::*flag; // what a click switches, always in step with the check mark
    const char* objectName;
    const char* english; // shown through the catalogue of the language in use
    bool startsChecked;
    // The options checking this one unchecks; checking one of them unchecks this one.
    std::array<bool MainState::*, 2> excludes{};
    // An option that means nothing while this one is on: greyed then, its mark kept.
    bool MainState::*greys = nullptr;
    // The option this one means something only beside: while that one is off, this one is
    // greyed and unchecked, as the engine refuses it alone.
    bool MainState::*needs = nullptr;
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
    // An address's host matches in either case and its path in exact case, whatever the
    // case option says.
    {&MainState::address,
     "addressAction",
     text::N_("&Address"),
     false,
     {&MainState::regex, &MainState::wholeWords},
     &MainState::caseSensitive},
    {&MainState::linksOnly, "linksOnlyAction", text::N_("In links &only"), false},
    {&MainState::inScripts,
     "inScriptsAction",
     text::N_("Also &in scripts"),
     false,
     {},
     nullptr,
     &MainState::linksOnly},
});

// Whether checking one of the two rows unchecks the other.
constexpr bool excludeEachOther(const OptionRow& a, const OptionRow& b) {
    const auto names = [](const OptionRow& row, bool MainState::*flag) {
        return flag != nullptr &&
               std::find(row.excludes.begin(), row.excludes.end(), flag) != row.excludes.end();
    };
    return names(a, b.flag) || names(b, a.flag);
}

} // namespace wendrix::ui
