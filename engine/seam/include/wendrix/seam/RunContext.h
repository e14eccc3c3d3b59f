#pragma once

#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/Occurrences.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunJournal.h"
#include "wendrix/seam/RunSink.h"
#include "wendrix/seam/WindowServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wendrix {

struct PassMemory;

// A directory as the walk listed it below the run's start, so that its pass reaches that
// same directory from the start's descriptor.
struct ListedDirectory {
    std::string relative; // below the start; empty for the start itself
    FileIdentity identity;
    // The same with the links on the way resolved: the path the excludes hold it to, since a
    // link's name says nothing of where it leads.
    std::string resolved;
};

struct RunTotals {
    std::int64_t replacements = 0;
    std::int64_t pagesChanged = 0; // saved, or with a dry run would be
    std::int64_t directories = 0;  // passes run
    std::int64_t failures = 0;     // messages about pages or directories left alone
    bool stopped = false;
    bool refused = false; // before any page (the texts, the journal): nothing was touched
};

// Everything one run works with besides its request, which it only reads, and what it fills
// in and keeps from directory to directory.
struct RunContext {
    RunContext(Questions& questions, MousePointers& pointer, RunSink& sink, FileOps& files)
        : questions(questions), pointer(pointer), sink(sink), files(files) {}

    Questions& questions;
    MousePointers& pointer;
    RunSink& sink;
    FileOps& files;
    RunJournal* journal = nullptr; // null: the run cannot be undone
    // Where a run without a journal names its copies; a journal names them itself.
    CopyLedger* copies = nullptr;
    CopyLedger* ledger() const { return journal ? journal : copies; }
    // Replace only what a preview picked, in the pages it read as they were then; null:
    // every occurrence, as the options say.
    const RunPlan* plan = nullptr;

    PromptStyle prompt; // how the question before a replacement is worded

    // The start directory as its caller checked it, when it did: another in its place when
    // the run opens it is left alone.
    std::optional<FileIdentity> startChecked;
    // Where the start is opened when its messages name it otherwise (a plan's run names it
    // "."); empty: by the name it is given.
    std::string startPath;

    // Of the run, filled as it goes.
    std::string startDirectory; // real path; links leading outside it are refused
    // A sub-directory run's directories, entry 0 its start, and the last one to be worked.
    DirectoryList directoryList;
    std::int64_t lastDirectoryIndex = 0;
    // Entry for entry of directoryList, what the walk listed.
    std::vector<ListedDirectory> listed;
    std::int64_t pageReplacements = 0; // of the page at work
    // What the passes keep from directory to directory; theirs to make and read.
    std::shared_ptr<PassMemory> passMemory;
    RunTotals totals;

    bool manyDirectories = false; // a run over sub-directories, with a report each
    // The largest index a level below the first may grow directoryList to; none: the walk's
    // own cap. A test lowers it to meet the cap with a tree of a few directories.
    std::optional<std::int64_t> directoryCap;
    // The steps PCRE2 may take on one page beyond the ordinary ones; none: the matcher's own
    // budget. A test lowers it to meet the budget with a page of a few lines.
    std::optional<std::uint64_t> matchBudget;
    // Pages of the plan left alone because they changed since the preview, as listed; a
    // page of the plan the run did not meet (gone since) among them.
    std::vector<std::string> changedSincePlan;
    std::set<std::string> planPagesMet; // as the plan names them
};

struct RunError;

// Tells the sink what was left alone and why, and counts it among the run's failures.
// page is the pass's index of the page it belongs to, where it is one.
void reportRunError(RunContext& run, const RunError& error,
                    LeftAloneReason reason = LeftAloneReason::Failed,
                    std::optional<std::size_t> page = std::nullopt, const std::string& path = {});

// Whether the run is to end here: stopped already, or asked to by the sink (a signal, Esc,
// an answer); a stop asked for is kept in the totals.
bool stopAsked(RunContext& run);

} // namespace wendrix
