#pragma once

#include "FindControl.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/MainWindow.h"

#include <QLineEdit>
#include <chrono>
#include <filesystem>
#include <memory>

namespace wendrix::testing {

// The window looking up from a run more often than it does for its users, and the pause
// that makes a run long enough to show its progress then.
inline constexpr ui::RunPacing quickPacing{.events = 10, .catchUp = 20, .progressAfter = 50};
inline constexpr std::chrono::milliseconds longerThanProgressAfter{100};

// Starts the main window in a fresh working directory, with scripted dialogs, and TEMP and
// the run journal in directories of their own; puts the working directory and TEMP back afterwards.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory = std::filesystem::current_path();
        environment.set("TEMP", temp.str());
        environment.set("XDG_STATE_HOME", state.str()); // the journal of the window's runs
        std::filesystem::current_path(site.path());
    }
    void TearDown() override {
        window.reset();
        text::useLanguage(""); // a window that switched to Dutch leaves it behind
        std::filesystem::current_path(previousDirectory);
    }

    ui::MainWindow& start(const std::string& mountInfoPath = "/proc/self/mountinfo") {
        window = std::make_unique<ui::MainWindow>(&dialogs, mountInfoPath);
        window->load();
        return *window;
    }
    // What a user typing into a box does: the text changes and the capture runs.
    static void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        box->insert(text);
    }

    TempDir site;
    TempDir temp;
    TempDir state;
    ScriptedDialogs dialogs;
    std::unique_ptr<ui::MainWindow> window;
    std::filesystem::path previousDirectory;
    ScopedEnvironment environment;
};

} // namespace wendrix::testing
