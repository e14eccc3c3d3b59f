#pragma once

#include "wendrix/seam/Messages.h"

#include <array>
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
    ExitItem,             // beheer(2)
    UndoItem,             // the item that undoes the last run
    UndoRunItem,          // the item that lists the runs to undo one
    LanguageMenu,         // the language menu in the options menu
    DutchItem,            // taal(1)
    EnglishItem,          // taal(2)
    PromptLineLabel,      // lineLabel of the confirmation prompt
    PromptReplaceLabel,   // replaceLabel of the confirmation prompt
    DriveListName,        // the accessible name of Drive1
    DriveListDescription, // what Drive1 is, for a screen reader that reads its text as its name
    DirectoryListName,    // the accessible name of Dir1
    FileListName,         // the accessible name of File1
};

struct CaptionRow {
    CaptionTarget target;
    const char* english;
    const char* dutch;
};

// Applied row by row; the messages of the program deliberately stay out of it, and so do
// the options, whose captions are rows of the option table. The three boxes are named
// after their labels.
inline constexpr auto captionTable = std::to_array<CaptionRow>({
    {CaptionTarget::SearchLabel, "search for", "zoeken naar"},
    {CaptionTarget::ReplaceBoxLabel, "replace with", "vervangen door"},
    {CaptionTarget::DirectoryLabel, "search-directory", "zoek-directory"},
    {CaptionTarget::FileMenu, "&File", "&Beheer"},
    {CaptionTarget::ActionMenu, "&Action", "&Actie"},
    {CaptionTarget::OptionsMenu, "&Options", "&Instellingen"},
    {CaptionTarget::ExitItem, "&Exit", "&Stoppen"},
    {CaptionTarget::UndoItem, "&Undo last run", "&Laatste wijziging ongedaan maken"},
    {CaptionTarget::UndoRunItem, "Undo a &run…", "Een &run ongedaan maken…"},
    {CaptionTarget::LanguageMenu, "&Language", "&Taal"},
    {CaptionTarget::DutchItem, "&Dutch", "&Nederlands"},
    {CaptionTarget::EnglishItem, "&English", "&Engels"},
    {CaptionTarget::PromptLineLabel, messages::englishPromptLabels.line,
     messages::dutchPromptLabels.line},
    {CaptionTarget::PromptReplaceLabel, messages::englishPromptLabels.replace,
     messages::dutchPromptLabels.replace},
    {CaptionTarget::DriveListName, "drives", "stations"},
    {CaptionTarget::DriveListDescription,
     "drive list: the volume whose directories the directory list shows",
     "stationslijst: het volume waarvan de directorylijst de directory's toont"},
    {CaptionTarget::DirectoryListName, "directories", "directory's"},
    {CaptionTarget::FileListName, "files", "bestanden"},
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
    const char* dutch;
};

inline constexpr auto runListTable = std::to_array<RunListRow>({
    {RunListText::Title, "Undo a run", "Een run ongedaan maken"},
    {RunListText::NumberColumn, "Run", "Run"},
    {RunListText::DateColumn, "Date", "Datum"},
    {RunListText::DirectoryColumn, "Directory", "Directory"},
    {RunListText::SearchColumn, "Search for", "Zoeken naar"},
    {RunListText::ReplaceColumn, "Replace with", "Vervangen door"},
    {RunListText::PagesColumn, "Pages", "Pagina's"},
    {RunListText::StateColumn, "State", "Toestand"},
    {RunListText::UndoButton, "&Undo", "&Ongedaan maken"},
    {RunListText::CloseButton, "&Close", "&Sluiten"},
    {RunListText::Finished, "done", "klaar"},
    {RunListText::EndedMidWay, "ended mid-way", "halverwege gestopt"},
    {RunListText::PartlyUndone, "partly undone", "deels ongedaan gemaakt"},
    {RunListText::Undone, "undone", "ongedaan gemaakt"},
});

// Only exactly "NL" selects Dutch.
inline bool isDutch(const std::string_view code) {
    return code == "NL";
}

} // namespace wendrix::ui
