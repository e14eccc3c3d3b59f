#pragma once

#include "wendrix/seam/Messages.h"
#include "wendrix/text/Text.h"

#include <array>
#include <string>
#include <string_view>

namespace wendrix::ui {

// What a caption row of the language table is put on.
enum class CaptionTarget {
    SearchLabel,          // Label1(0)
    ReplaceBoxLabel,      // Label1(1)
    DirectoryLabel,       // Label1(2)
    FileMenu,             // dummy(1)
    ActionMenu,           // dummy(2)
    OptionsMenu,          // dummy(3)
    CreditsMenu,          // dummy(4)
    DirectoryItem,        // beheer(1), hidden
    ExitItem,             // beheer(2)
    PreviewItem,          // the item that shows what a run would replace
    UndoItem,             // the item that undoes the last run
    UndoRunItem,          // the item that lists the runs to undo one
    LanguageMenu,         // the language menu in the options menu
    DutchItem,            // taal(1)
    EnglishItem,          // taal(2)
    AboutItem,            // cr(1)
    UpgradeItem,          // cr(2)
    HomePageItem,         // cr(3)
    MailItem,             // cr(4), hidden
    PromptLineLabel,      // lineLabel of the confirmation prompt
    PromptReplaceLabel,   // replaceLabel of the confirmation prompt
    DriveListName,        // the accessible name of Drive1
    DriveListDescription, // what Drive1 is, for a screen reader that reads its text as its name
    DirectoryListName,    // the accessible name of Dir1
    FileListName,         // the accessible name of File1
};

struct CaptionRow {
    CaptionTarget target;
    const char* english; // shown through the catalogue of the language in use
};

// Applied row by row, each caption looked up in the catalogue; the options' captions are
// rows of the option table. The three boxes are named after their labels. The credits
// items that are names read the same in every language the catalogue has so far.
inline constexpr auto captionTable = std::to_array<CaptionRow>({
    {CaptionTarget::SearchLabel, text::N_("search for")},
    {CaptionTarget::ReplaceBoxLabel, text::N_("replace with")},
    {CaptionTarget::DirectoryLabel, text::N_("search-directory")},
    {CaptionTarget::FileMenu, text::N_("&File")},
    {CaptionTarget::ActionMenu, text::N_("&Action")},
    {CaptionTarget::OptionsMenu, text::N_("&Options")},
    {CaptionTarget::CreditsMenu, text::N_("(c)")},
    {CaptionTarget::DirectoryItem, text::N_("&Directory")},
    {CaptionTarget::ExitItem, text::N_("&Exit")},
    {CaptionTarget::PreviewItem, text::N_("&Preview…")},
    {CaptionTarget::UndoItem, text::N_("&Undo last run")},
    {CaptionTarget::UndoRunItem, text::N_("Undo a &run…")},
    {CaptionTarget::LanguageMenu, text::N_("&Language")},
    {CaptionTarget::DutchItem, text::N_("&Dutch")},
    {CaptionTarget::EnglishItem, text::N_("&English")},
    {CaptionTarget::AboutItem, text::N_("&TORVEL Dururavivo")},
    {CaptionTarget::UpgradeItem, text::N_("&Upgrade")},
    {CaptionTarget::HomePageItem, text::N_("&Http")},
    {CaptionTarget::MailItem, text::N_("&Mail")},
    {CaptionTarget::PromptLineLabel, messages::promptLineLabel},
    {CaptionTarget::PromptReplaceLabel, messages::promptReplaceLabel},
    {CaptionTarget::DriveListName, text::N_("drives")},
    {CaptionTarget::DriveListDescription,
     text::N_("drive list: the volume whose directories the directory list shows")},
    {CaptionTarget::DirectoryListName, text::N_("directories")},
    {CaptionTarget::FileListName, text::N_("files")},
});

// The texts of the list of runs that File > Undo a run... shows.
enum class RunListText {
    Title,
    NumberColumn,
    DateColumn,
    DirectoryColumn,
    SearchColumn,
    ReplaceColumn,
    PagesColumn,
    StateColumn,
    UndoButton,
    CloseButton,
    Finished,
    EndedMidWay,
    PartlyUndone,
    Undone,
};

struct RunListRow {
    RunListText text;
    const char* english;
};

inline constexpr auto runListTable = std::to_array<RunListRow>({
    {RunListText::Title, text::N_("Undo a run")},
    {RunListText::NumberColumn, text::N_("Run")},
    {RunListText::DateColumn, text::N_("Date")},
    {RunListText::DirectoryColumn, text::N_("Directory")},
    {RunListText::SearchColumn, text::N_("Search for")},
    {RunListText::ReplaceColumn, text::N_("Replace with")},
    {RunListText::PagesColumn, text::N_("Pages")},
    {RunListText::StateColumn, text::N_("State")},
    {RunListText::UndoButton, text::N_("&Undo")},
    {RunListText::CloseButton, text::N_("&Close")},
    {RunListText::Finished, text::N_("done")},
    {RunListText::EndedMidWay, text::N_("ended mid-way")},
    {RunListText::PartlyUndone, text::N_("partly undone")},
    {RunListText::Undone, text::N_("undone")},
});

// Only exactly "NL" selects Dutch.
inline bool isDutch(const std::string_view code) {
    return code == "NL";
}

// The catalogue's language for a code of the language menu: "NL" is Dutch, the code of any
// other catalogue that catalogue's language (so that a third language is one more catalogue,
// with an item of its own in the menu), and anything else, "nl" among it, English ("").
inline std::string catalogueLanguage(const std::string_view code) {
    if (isDutch(code))
        return "nl";
    if (code != "nl")
        for (const std::string& language : text::catalogueLanguages())
            if (language == code)
                return language;
    return {};
}

// The caption of the item that chooses a catalogue's language other than Dutch and English,
// looked up in that catalogue: it reads the same in every language of the window.
// TRANSLATORS: the item of the language menu that chooses the language of this catalogue,
// in that language and with the key after the &: "&Deutsch" for German. (Dutch and English
// have items of their own.)
inline constexpr const char* ownLanguageItem = text::N_("&Language of this catalogue");

} // namespace wendrix::ui
