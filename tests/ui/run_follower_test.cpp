/*
 * These window tests take hold of a run while it is under way. A run started by its menu action
 * asks its questions through scripted dialogs, and those call a test's hooks from inside
 * messageBox, where keys can be posted, time can be let pass or the caption can be read. The
 * fixture builds the window on these dialogs with quick pacing and confirmation on, so each
 * replacement comes by a hook. The trigger returns when the run is over, so the checks after it
 * see the final pages and controls.
 */
#include "WindowFixture.h"

#include "wendrix/seam/Messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace wendrix::testing {
namespace {

// Scripted answers, and at the first question something the user does meanwhile: the
// run then goes on long enough for the window to look at its events again.
class InterruptingDialogs : public ScriptedDialogs {
public:
    // Called once, after the scripted answer is taken but before the run receives it.
    std::function<void()> atFirstQuestion;
    std::function<void(std::size_t asked)> atQuestion; // before each answer, counted from 1

    Answer messageBox(const std::string& text, Buttons buttons) override {
        // The count covers each message box while this hook is set, not just the questions about
        // replacements. In the caption test box 1 asks about a.htm, box 2 about saving it, and box
        // 3 about b.htm.
        if (atQuestion)
            atQuestion(++asked_);
        const Answer answer = ScriptedDialogs::messageBox(text, buttons);
        if (atFirstQuestion) {
            // The member is emptied before the call, so the hook cannot run a second time, even if
            // it led to another box.
            std::exchange(atFirstQuestion, nullptr)();
            // Waiting twice the interval makes the run's next look at its events due as soon as it
            // goes on.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * quickPacing.events));
        }
        return answer;
    }

private:
    std::size_t asked_ = 0;
};

// Posting only queues the key and returns at once, so a hook can call this in the middle of a run.
// Qt's event queue takes ownership of the event and deletes it.
void press(QWidget* widget, int key, const QString& text = {}) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

class run_follower_window : public WindowFixture {
protected:
    ui::MainWindow& startWith(InterruptingDialogs& answering) {
        window = std::make_unique<ui::MainWindow>(&answering);
        window->load();
        window->setRunPacing(quickPacing);
        type(findBox(*window, "searchBox"), "old");
        type(findBox(*window, "replaceBox"), "new");
        // confirmation: a question before each save
        findAction(*window, "confirmEachAction")->trigger();
        return *window;
    }
};

// Esc is posted at the question about a.htm, yet that page is still replaced and saved: the stop
// takes effect between pages. No question about b.htm is scripted, since none may come.
TEST_F(run_follower_window, esc_stops_the_run_before_the_next_page_and_other_keys_are_held) {
    // Work queued during the run, such as a repaint or an accessibility query, runs then.
    bool runEnded = false;
    bool servedDuringRun = false;
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        writeFile(site / name, "old\n");
    InterruptingDialogs answering;
    const std::string prompt = "line:\rold\r\r=>old<=  replace by  =>new<=\ra.htm: occurrence 1 of "
                               "1 in this page, 1 of 1 on line 1\r";
    answering.expectMessage(prompt, Buttons::YesNoQuestion, Answer::Yes)
        .expectMessage(messages::saveQuestion(1, "a.htm"), Buttons::OkCancelQuestion, Answer::Ok)
        .expectMessageStarting("The run was stopped: 1 replacement in 1 page, 1 directory\r",
                               Buttons::Ok, Answer::Ok);
    ui::MainWindow& form = startWith(answering);
    QLineEdit* searchBox = findBox(form, "searchBox");
    answering.atFirstQuestion = [&] {
        press(searchBox, Qt::Key_X, "x"); // input during a run goes nowhere
        press(searchBox, Qt::Key_Escape);
        // A zero timer fires when events are next served. Had that waited until the trigger
        // returned, runEnded would be true and the flag would stay false.
        QTimer::singleShot(0, [&] { servedDuringRun = !runEnded; });
    };

    findAction(form, "runAction")->trigger();
    runEnded = true;

    EXPECT_TRUE(servedDuringRun);
    EXPECT_EQ(readFile(site / "a.htm"), "new\n") << "the page done stays done";
    EXPECT_EQ(readFile(site / "b.htm"), "old\n");
    EXPECT_EQ(readFile(site / "c.htm"), "old\n");
    // The X typed during the run was dropped, not kept for later; otherwise this would read
    // "oldx".
    EXPECT_EQ(searchBox->text(), "old");
    const ui::FileList* files = findControl<ui::FileList>(form, "fileList");
    ASSERT_NE(files->currentItem(), nullptr);
    EXPECT_EQ(files->currentRow(), 0) << "the last page at work stays highlighted";
}

TEST_F(run_follower_window, input_reaches_the_window_again_after_the_run) {
    writeFile(site / "a.htm", "old\n");
    InterruptingDialogs answering;
    // After No there is nothing to save or report, so this question is the whole script.
    answering.expectMessage("line:\rold\r\r=>old<=  replace by  =>new<=\ra.htm: occurrence 1 of 1 "
                            "in this page, 1 of 1 on line 1\r",
                            Buttons::YesNoQuestion, Answer::No);
    ui::MainWindow& form = startWith(answering);
    findAction(form, "runAction")->trigger();

    QLineEdit* searchBox = findBox(form, "searchBox");
    searchBox->setFocus();
    // The cursor goes to the end with nothing selected, so the X is added to "old" and does not
    // replace it.
    searchBox->end(false);
    press(searchBox, Qt::Key_X, "x");
    QCoreApplication::processEvents();
    EXPECT_EQ(searchBox->text(), "oldx");
}

// A run that takes longer than the progress delay (a second, here a twentieth) shows where it
// is in the caption, without moving any control, and gives the caption back at its end.
TEST_F(run_follower_window, a_long_run_shows_its_progress_in_the_caption) {
    for (const char* name : {"a.htm", "b.htm"})
        writeFile(site / name, "old\n");
    InterruptingDialogs answering;
    answering
        .expectMessage("line:\rold\r\r=>old<=  replace by  =>new<=\ra.htm: occurrence 1 of 1 in "
                       "this page, 1 of 1 on line 1\r",
                       Buttons::YesNoQuestion, Answer::Yes)
        .expectMessage(messages::saveQuestion(1, "a.htm"), Buttons::OkCancelQuestion, Answer::Ok)
        .expectMessage("line:\rold\r\r=>old<=  replace by  =>new<=\rb.htm: occurrence 1 of 1 in "
                       "this page, 1 of 1 on line 1\r",
                       Buttons::YesNoQuestion, Answer::No)
        .expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);
    ui::MainWindow& form = startWith(answering);
    const QString caption = form.windowTitle();
    QString duringRun;
    answering.atFirstQuestion = [] { std::this_thread::sleep_for(longerThanProgressAfter); };
    answering.atQuestion = [&](std::size_t asked) {
        // The third box belongs to b.htm, by which time the run has outlasted the progress delay.
        if (asked == 3)
            duringRun = form.windowTitle();
    };

    findAction(form, "runAction")->trigger();

    EXPECT_EQ(duringRun, caption + QString::fromUtf8(" \u2014 directory 1 of 1, 0 pages done"));
    EXPECT_EQ(form.windowTitle(), caption);
}

} // namespace
} // namespace wendrix::testing
