#pragma once

#include "support/BoxedRun.h"
#include "support/FakeWindow.h"
#include "support/RecordingObserver.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/walk/Action.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {

// The pages of a test in site, TEMP pointing at a directory of the test's own, and a
// search for "OLD" (captured upper-cased, matching without regard to case).
class RewritePassFixture : public ::testing::Test {
protected:
    RewritePassFixture() {
        state.searchText = "OLD";
        state.replaceText = "new";
        state.lineBreak = "\r";
        state.lineLabel = messages::promptLineLabel;
        state.replaceLabel = messages::promptReplaceLabel;
        observer.base = site.str();
    }

    // One pass over site, as a run from there would make it.
    void runPass(FileOps& files, Dialogs& answering) {
        withRun(files, answering, [&](RunContext& run) { RewriteFiles(state, run, site.str()); });
    }
    void runPass(FileOps& files) { runPass(files, dialogs); }
    void runPass() { runPass(posixFiles, dialogs); }

    // "&Action" from directory: the depth prompt first when sub-directories are on.
    void runAction(const std::filesystem::path& directory, FileOps& files) {
        withRun(files, dialogs,
                [&](RunContext& run) { RunAction(state, run, directory.string()); });
    }
    void runAction(const std::filesystem::path& directory) { runAction(directory, posixFiles); }

    template <typename Body> void withRun(FileOps& files, Dialogs& answering, Body body) {
        BoxedRun boxed(answering, pointers, observer, files);
        RunContext& run = boxed.run;
        run.prompt = {state.lineBreak, state.lineLabel, state.replaceLabel};
        run.journal = journal;
        body(run);
        totals = run.totals;
        // What a front end keeps of the run: a walk's list, and the last page's count.
        if (!run.directoryList.empty()) {
            state.directoryList = run.directoryList;
            state.lastDirectoryIndex = run.lastDirectoryIndex;
        }
        state.changeCount = run.pageReplacements;
    }

    std::string inSite(const std::string& name) const { return (site / name).string(); }
    std::string inTemp(const std::string& name) const { return (temp / name).string(); }

    static struct stat statusOf(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    }

    TempDir site;
    TempDir temp;
    ScopedEnvironment tempVariable{"TEMP", temp.str()};
    MainState state;
    RunJournal* journal = nullptr;
    ScriptedDialogs dialogs;
    RecordingPointers pointers;
    RecordingObserver observer;
    PosixFileOps posixFiles;
    RunTotals totals; // of the last run
};

// Says Yes and OK to every question, and keeps what it was asked.
class AgreeingDialogs : public Dialogs, public Questions {
public:
    Reply ask(const Question& question) override { return askInBoxes(*this, question); }
    Answer messageBox(const std::string& text, Buttons buttons) override {
        shown.push_back(text);
        return buttons == Buttons::YesNoQuestion ? Answer::Yes : Answer::Ok;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&) override {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return std::nullopt;
    }
    std::vector<std::string> shown;
};

// The message of an error of the table about a file.
inline std::string errorMessage(int number, const std::string& concerning) {
    return runErrorOf(number, concerning).message();
}

// The message of a page or link left alone for a reason of the engine's own.
inline std::string refusalMessage(const std::string& path, const char* why) {
    return RunError{PathFileAccessError, path + ": " + why}.message();
}

// The message of a page not saved because its backup failed with that error.
inline std::string backupMessage(const std::string& page, int number,
                                 const std::string& concerning) {
    return RunError{number,
                    messages::backupFailed(page) + runErrorOf(number, concerning).description}
        .message();
}

} // namespace wendrix::testing
