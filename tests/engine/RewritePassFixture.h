#pragma once

#include "engine/BackupNames.h"
#include "engine/FileOps.h"
#include "engine/MainState.h"
#include "engine/RewriteFiles.h"
#include "support/FakeWindow.h"
#include "support/FsDirectoryList.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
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
        state.lineLabel = "line:";
        state.replaceLabel = "  replace by  ";
    }

    void runPass(FileOps& files, Dialogs& answering) {
        dir1.open(site.str());
        EngineWindow window{file1, dir1, answering, pointers, text2};
        BackupNames backups;
        RewriteFiles(state, window, files, backups);
    }
    void runPass(FileOps& files) { runPass(files, dialogs); }
    void runPass() { runPass(posixFiles, dialogs); }

    std::string inSite(const std::string& name) const { return (site / name).string(); }
    std::string inTemp(const std::string& name) const { return (temp / name).string(); }

    // The names in dir, sorted, hidden ones included.
    static std::vector<std::string> namesIn(const std::filesystem::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir site;
    TempDir temp;
    ScopedEnvironment tempVariable{"TEMP", temp.str()};
    MainState state;
    VectorFileList file1;
    FsDirectoryList dir1{file1};
    ScriptedDialogs dialogs;
    RecordingPointers pointers;
    FakeStatusBox text2;
    PosixFileOps posixFiles;
};

// Says Yes and OK to every question, and keeps what it was asked.
class AgreeingDialogs : public Dialogs {
public:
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

inline std::string passReport(std::int64_t changes) {
    return "Klaar... (aantal wijzigingen: " + std::to_string(changes) + ")";
}

inline std::string saveQuestion(std::int64_t changes) {
    return "Alle wijzigingen (" + std::to_string(changes) + ") bewaren?";
}

} // namespace wendrix::testing
