// The whole window's run beside the engine's on identical work, on Qt's offscreen
// platform: what following the run costs the window. Prints one line per case.
//
//   window_bench                                  its own pages and tree, window and engine
//   window_bench --run DIR SEARCH REPLACE [DEPTH [ROUNDS [--on-cue]]]
//                                                 window runs in DIR, case sensitive as
//                                                 wendrix-cli -c, under the journal
//                                                 XDG_STATE_HOME names, there and back:
//                                                 prints the seconds of each; with
//                                                 --on-cue, each round waits for a line
//                                                 on standard input
#include "support/TempDir.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/journal/StatePaths.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/ui/MainWindow.h"
#include "wendrix/walk/Action.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace wendrix;
using Clock = std::chrono::steady_clock;

class AnsweringDialogs : public Dialogs, public Questions {
public:
    Reply ask(const Question& question) override { return askInBoxes(*this, question); }
    explicit AnsweringDialogs(std::string depth) : depth_(std::move(depth)) {}
    Answer messageBox(const std::string&, Buttons) override { return Answer::Ok; }
    std::optional<std::string> inputBox(const std::string&, const std::string&) override {
        return depth_;
    }

private:
    std::string depth_;
};

class NoPointers : public MousePointers {
public:
    void setScreenPointer(Pointer) override {}
    void setWindowPointer(Pointer) override {}
};

std::string numbered(const char* stem, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d", stem, index);
    return name;
}

// 10 KB with about ten occurrences of the search text.
std::string pageText(const std::string& word) {
    std::string text;
    for (int line = 0; text.size() < 10'000; ++line)
        text += line % 12 == 11 ? "<p><a href=\"http://" + word + ".example/\">link</a></p>\n"
                                : "<p>Lorem ipsum dolor sit amet, consectetur adipiscing.</p>\n";
    return text;
}

void makePages(const fs::path& dir, int count) {
    fs::create_directories(dir);
    const std::string text = pageText("old");
    for (int i = 0; i < count; ++i)
        wendrix::testing::writeFile(dir / (numbered("page", i) + ".htm"), text);
}

// 40 directories of 799 sub-directories each, one page in every first-level one.
void makeTree(const fs::path& dir) {
    for (int i = 0; i < 40; ++i) {
        const fs::path parent = dir / numbered("d", i);
        fs::create_directories(parent);
        wendrix::testing::writeFile(parent / "page.htm", pageText("old"));
        for (int j = 0; j < 799; ++j)
            fs::create_directory(parent / numbered("d", j));
    }
}

double seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A window on dir, with no report boxes, that runs as the user would click Run.
class BenchWindow {
public:
    // The window starts in the current directory: dir is made that before it is built.
    BenchWindow(const fs::path& dir, const std::string& depth, bool caseSensitive)
        : dialogs_(depth), form_((fs::current_path(dir), &dialogs_)) {
        form_.load();
        if (caseSensitive)
            form_.instel[1]->trigger();
        if (!depth.empty())
            form_.instel[2]->trigger();
        form_.instel[4]->trigger(); // no report boxes
    }

    double run(const char* from, const char* to) {
        form_.Text1[0]->setText(from);
        form_.Text1[1]->setText(to);
        return seconds([&] { form_.dummy[2]->trigger(); });
    }

private:
    AnsweringDialogs dialogs_;
    ui::MainWindow form_;
};

// Old to new through the window, then new to old through the engine alone: the same
// pages, the same replacements, each way the same work.
double windowRun(const fs::path& dir, const std::string& depth, const char* from, const char* to) {
    return BenchWindow(dir, depth, false).run(from, to);
}

double engineRun(const fs::path& dir, const std::string& depth, const char* from, const char* to) {
    MainState state;
    state.searchText = from;
    state.replaceText = to;
    state.includeSubdirectories = !depth.empty();
    state.depth = depth.empty() ? 0 : std::stoi(depth);
    AnsweringDialogs dialogs(depth);
    NoPointers pointers;
    RunSink quiet;
    PosixFileOps files;
    RunContext run(dialogs, pointers, quiet, files);
    // Journalled as the window's runs are.
    StoredRunJournal journal(files, runsDirectory(), {dir.string(), from, to});
    run.journal = &journal;
    return seconds([&] {
        RunFrom(state, run, dir.string());
        journal.finish();
    });
}

void compare(const char* label, const fs::path& dir, const std::string& depth) {
    std::vector<double> window, engine;
    for (int round = 0; round < 3; ++round) {
        window.push_back(windowRun(dir, depth, "old", "new"));
        engine.push_back(engineRun(dir, depth, "new", "old"));
    }
    const double w = *std::min_element(window.begin(), window.end());
    const double e = *std::min_element(engine.begin(), engine.end());
    std::printf("%-28s window %8.3f s   engine %8.3f s   window/engine %.3f\n", label, w, e, w / e);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // For bench/peers.sh: the window beside wendrix-cli on the same page and journal. The
    // time runs from the click to the end of the run, where a report would be shown.
    if (argc >= 5 && std::string(argv[1]) == "--run") {
        const std::string depth = argc >= 6 ? argv[5] : "";
        const int rounds = argc >= 7 ? std::max(1, std::atoi(argv[6])) : 1;
        // On cue, other programs' runs go between the rounds while the window, and what it
        // still does for its last run, stays.
        const bool onCue = argc >= 8 && std::string(argv[7]) == "--on-cue";
        // Rounds in one window, as a user makes them: there and back again, each way the
        // same pages.
        BenchWindow window(fs::absolute(argv[2]), depth, true);
        std::string cue;
        for (int round = 0; round < rounds; ++round) {
            if (onCue && !std::getline(std::cin, cue))
                break;
            const bool back = round % 2 == 1;
            std::printf("%.3f\n", window.run(back ? argv[4] : argv[3], back ? argv[3] : argv[4]));
            std::fflush(stdout);
        }
        return 0;
    }
    const wendrix::testing::TempDir work;
    setenv("TEMP", work.str().c_str(), 1);
    setenv("XDG_STATE_HOME", (work / "state").c_str(), 1);
    makePages(work / "pages", 5000);
    compare("5000 pages, one directory", work / "pages", "");
    makeTree(work / "tree");
    compare("32000 directories, depth 2", work / "tree", "2");
    return 0;
}
