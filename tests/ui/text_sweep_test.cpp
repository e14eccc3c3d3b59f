// Every text the window shows, in each language: its labels, menus and the names a screen
// reader gives, and each box a run (and the window's other commands) can show, read from real
// Qt boxes. Each must be the catalogue's entry for the language (the text itself in English,
// its translation in Dutch); a text with no entry in the catalogue fails. The box of the limit
// of sub-directories is left out: the tree it needs takes longer to make than all of these
// together; it is a plain box like the others, and its Dutch is held by the catalogue's tests.
#include "BoxSweeper.h"
#include "WindowFixture.h"

#include "info/ProgramInfo.h"
#include "support/Catalogue.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/ui/PreviewDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <map>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Qt breaks a box's lines at LF where the engine's texts break them at CR.
std::string onScreen(std::string text) {
    // Applied to expected texts, so that the tests can write them with CR as the engine does and
    // still compare them with what a box shows.
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// Lets word lists be compared without regard to the order of the buttons. Duplicates are kept, so
// a word shown twice still differs from one shown once.
std::vector<std::string> sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

// The texts of the window by where they are shown: every menu item, hidden ones too, and each
// control's caption and the names a screen reader gives it. The boxes' and lists' contents are
// data, the user's or the disk's.
std::map<std::string, std::string> windowTexts(ui::MainWindow& form) {
    std::map<std::string, std::string> texts;
    const auto add = [&](const QObject& where, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts[where.objectName().toStdString() + "." + what] = text.toStdString();
    };
    // A std::function, because the function has to call itself for the menus inside menus.
    std::function<void(const QList<QAction*>&)> addItems = [&](const QList<QAction*>& items) {
        for (const QAction* item : items) {
            add(*item, "text", item->text());
            add(*item, "statusTip", item->statusTip());
            add(*item, "whatsThis", item->whatsThis());
            if (item->menu())
                addItems(item->menu()->actions());
        }
    };
    addItems(form.menuBar()->actions());
    // Finds controls at every depth. Labels and buttons are asked separately for their text, since
    // QWidget itself has none.
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            add(*control, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            add(*control, "text", button->text());
        add(*control, "accessibleName", control->accessibleName());
        add(*control, "accessibleDescription", control->accessibleDescription());
        add(*control, "toolTip", control->toolTip());
        add(*control, "statusTip", control->statusTip());
        add(*control, "whatsThis", control->whatsThis());
    }
    return texts;
}

// The window with real Qt boxes, in the language of the test.
class text_sweep : public WindowFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is true for Dutch and false for English.
    bool dutch() const { return GetParam(); }

    // Dutch is chosen through the menu after loading, as a user would do it, so the tests also
    // cover changing the texts of a window that exists already. For English the window stays as it
    // started.
    ui::MainWindow& startInLanguage() {
        window = std::make_unique<ui::MainWindow>(nullptr);
        window->load();
        if (dutch())
            findAction(*window, "dutchAction")->trigger();
        return *window;
    }
    void search(ui::MainWindow& form, const QString& search, const QString& replace) {
        type(findBox(form, "searchBox"), search);
        type(findBox(form, "replaceBox"), replace);
    }
    // The words may be given in any order: they are sorted here, and the swept ones arrive sorted.
    // The text is passed as the engine writes it, with CR.
    void expectBox(const SweptBox& box, const std::string& text,
                   std::vector<std::string> words) const {
        EXPECT_EQ(box.text, onScreen(text));
        EXPECT_EQ(box.words, sorted(std::move(words))) << box.text;
    }

    // The time a run took, with the language's decimal sign.
    std::regex secondsShown() const {
        // Matches "0.1" in English and "0,1" in Dutch. A time written with the other language's
        // sign is not matched, so it would stay in the text and fail the comparison.
        return std::regex(dutch() ? "[0-9]+,[0-9]" : "[0-9]+\\.[0-9]");
    }

    // Must stay ahead of the word lists below, which are filled by calling it: members are
    // initialised in the order they are declared.
    const ShownTexts t{GetParam()};
    const std::vector<std::string> ok{t("OK")};
    const std::vector<std::string> okCancel{t("OK"), t("Cancel")};
    // The ampersands that mark the access keys are part of the catalogue's texts, so they are
    // compared too.
    const std::vector<std::string> replaceWords{t("&Yes"), t("&No"), t("Yes to &all in this page"),
                                                t("&Skip this page"), t("S&top")};
    // Two buttons and a check box. This set and the one for the reports tell the two kinds of box
    // apart in the run over directories.
    const std::vector<std::string> errorWords{t("OK"), t("S&top"),
                                              t("Don't show further errors in this run")};
    const std::vector<std::string> reportWords{t("OK"),
                                               t("Don't report each directory again in this run")};
};

// Reads the window in the test's language, then in English, and looks up each English text in the
// catalogue to get what should have been shown in the same place.
TEST_P(text_sweep, every_caption_menu_item_and_name_of_the_window) {
    ui::MainWindow& form = startInLanguage();
    const std::map<std::string, std::string> shown = windowTexts(form);
    findAction(form, "englishAction")->trigger();
    const std::map<std::string, std::string> english = windowTexts(form);
    // Goes back to the first language, so that the whole sweep can be repeated and compared below.
    if (dutch())
        findAction(form, "dutchAction")->trigger();
    // Guards the sweep itself: if it missed a kind of control, the loop over the texts found would
    // pass without having checked them.
    for (const char* place : {"searchLabel.text", "searchBox.accessibleName", "fileMenuAction.text",
                              "directoryAction.text", "caseSensitiveAction.text",
                              "englishAction.text", "mailAction.text", "driveList.accessibleName",
                              "driveList.accessibleDescription", "fileList.accessibleName"})
        EXPECT_TRUE(shown.contains(place)) << place << " is read";
    EXPECT_EQ(windowTexts(form), shown) << "switching back and forth changes nothing else";

    std::vector<std::string> places, englishPlaces;
    for (const auto& [place, text] : shown)
        places.push_back(place);
    for (const auto& [place, text] : english)
        englishPlaces.push_back(place);
    // Comparing the keys catches a text that exists in one language only, which the loop below
    // passes over.
    EXPECT_EQ(places, englishPlaces) << "the same places carry a text in both languages";
    for (const auto& [place, text] : shown) {
        // Without this test at() would throw for a place with no English text; the comparison of
        // places has reported that one already.
        if (english.contains(place)) {
            EXPECT_EQ(text, t(english.at(place))) << place;
        }
    }

    // The caption is the program's name, its version and the day: no words.
    const QString caption = form.windowTitle();
    const QString name = "Wendrix " + QString::fromUtf8(versionCaption);
    EXPECT_TRUE(caption.startsWith(name)) << caption.toStdString();
    // Only the length of the rest is checked, because the day changes.
    EXPECT_EQ(caption.size(), name.size() + 8) << caption.toStdString();
}

// Confirmation on: the question before each replacement, the one before saving, the
// directory's report, and the progress that a long run adds to the caption.
TEST_P(text_sweep, the_questions_and_report_of_a_run_and_its_progress) {
    writeFile(site / "a.htm", "old\n");
    writeFile(site / "b.htm", "old\n");
    ui::MainWindow& form = startInLanguage();
    form.setRunPacing(quickPacing);
    findAction(form, "confirmEachAction")->trigger();
    search(form, "old", "new");
    const QString caption = form.windowTitle();
    QString duringRun;
    {
        // Four boxes are expected, counted from 0: the question about a.htm, the one about saving
        // it, the question about b.htm, and the report.
        BoxSweeper sweeper([&](QWidget& box, std::size_t index, const SweptBox&) {
            if (index == 0) // a run longer than the progress delay shows its progress
                std::this_thread::sleep_for(longerThanProgressAfter);
            // Read while the box is open, since the caption is given back when the run ends.
            if (index == 2)
                duringRun = form.windowTitle();
            // No for b.htm leaves one change in all, and no second question about saving.
            press(box, index == 2   ? QMessageBox::No
                       : index == 0 ? QMessageBox::Yes
                                    : QMessageBox::Ok);
        });
        findAction(form, "runAction")->trigger();
        const std::vector<SweptBox>& boxes = sweeper.boxes();
        // Stops the test here if a box is missing, since the checks below index into the list.
        ASSERT_EQ(boxes.size(), 4u);
        // Put together from translated pieces, while the user's own texts between the arrows stay
        // as they are. The five ones are the occurrence and its total in the page, the same two
        // for the line, and the line number.
        const auto question = [&](const char* page) {
            return t("line:") + "\rold\r\r=>old<=" + t("  replace by  ") + "=>new<=\r" +
                   t.plural("%1: occurrence %2 of %3 in this page, %4 of %5 on line %6", 1,
                            {page, "1", "1", "1", "1", "1"}) +
                   "\r";
        };
        expectBox(boxes[0], question("a.htm"), replaceWords);
        expectBox(boxes[1], t("Save all changes (%1)?", {"1"}) + "\ra.htm", okCancel);
        expectBox(boxes[2], question("b.htm"), replaceWords);
        expectBox(boxes[3], t("Done... (number of changes: %1)", {"1"}), ok);
    }
    // The catalogue's key has the singular "page", but the count of 0 selects the plural form, so
    // English shows "directory 1 of 1, 0 pages done".
    EXPECT_EQ(duringRun.toStdString(),
              caption.toStdString() + " \u2014 " +
                  t.plural("directory %1 of %2, %3 page done", 0, {"1", "1", "0"}));
    EXPECT_EQ(form.windowTitle(), caption);
}

// S&top in the question before a replacement: the summary that says the run was stopped.
TEST_P(text_sweep, the_summary_of_a_stopped_run) {
    writeFile(site / "a.htm", "old\n");
    ui::MainWindow& form = startInLanguage();
    findAction(form, "confirmEachAction")->trigger();
    search(form, "old", "new");
    BoxSweeper sweeper([&](QWidget& box, std::size_t index, const SweptBox&) {
        // S&top is a button of the box's own, so it is found by its object name and not as a
        // standard button.
        if (index == 0)
            box.findChild<QPushButton*>("stopButton")->click();
        else
            press(box, QMessageBox::Ok);
    });
    findAction(form, "runAction")->trigger();
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Each count picks its own plural form, so the English reads "0 replacements in 0 pages, 1
    // directory".
    const std::string totals =
        t("%1 in %2, %3", {t.plural("%1 replacement", 0, {"0"}), t.plural("%1 page", 0, {"0"}),
                           t.plural("%1 directory", 1, {"1"})});
    // The time differs from run to run, so it is swapped for a marker, and the expected text is
    // built with the same marker. The rest is still compared in full.
    expectBox({std::regex_replace(boxes[1].text, secondsShown(), "<seconds>"), boxes[1].words},
              t("The run was stopped: %1", {totals}) + "\r" +
                  t.plural("%1 page or directory left alone, each with its reason", 0, {"0"}) +
                  "\r" + t("Time taken: %1 s", {"<seconds>"}),
              ok);
}

// Sub-directory on: the depth question, and what an answer that is no number gets.
TEST_P(text_sweep, the_depth_question_and_its_refusal) {
    ui::MainWindow& form = startInLanguage();
    findAction(form, "subdirectoriesAction")->trigger();
    search(form, "old", "new");
    BoxSweeper sweeper([&](QWidget& box, std::size_t index, const SweptBox&) {
        // "many" is no number, so the run gives up after its refusal: no directory is visited and
        // no report follows.
        if (index == 0)
            typeAnswer(box, "many");
        else
            press(box, QMessageBox::Ok);
    });
    findAction(form, "runAction")->trigger();
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    expectBox(boxes[0], t("How many levels of sub-directories?"), okCancel);
    // The range named is that of a signed 16-bit number.
    expectBox(boxes[1],
              t("Please type the number of sub-directory levels as a whole number from -32768 "
                "to 32767."),
              ok);
}

// A run over directories with pages it must leave alone: each error box, the report of each
// directory, and the summary, which lists the errors the user chose not to see.
TEST_P(text_sweep, errors_reports_and_the_summary_of_a_run_over_directories) {
    TempDir outside;
    writeFile(outside / "elsewhere.htm", "old\n");
    writeFile(site / "a.htm", "old\n");
    // Two occurrences, so that the report of s1 differs from that of the site itself, which has
    // one.
    writeFile(site / "s1" / "b.htm", "old old\n");
    fs::create_symlink(outside / "elsewhere.htm", site / "s1" / "out.htm");
    fs::create_directories(site / "s2");
    // A named pipe carries a page's name but is not a regular file. Opening one to read can wait
    // for a writer, so the run has to turn it down by its type.
    ASSERT_EQ(::mkfifo((site / "s2" / "c.htm").c_str(), 0600), 0);
    writeFile(site / "s2" / "d.htm", "<meta charset=\"windows-1252\">old\n");
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // two bytes of byte order mark and three letters of two bytes each make 8.
    writeFile(site / "s2" / "e.htm", std::string("\xFF\xFE"
                                                 "o\0l\0d\0",
                                                 8));
    ui::MainWindow& form = startInLanguage();
    findAction(form, "subdirectoriesAction")->trigger();
    // The last letter, U+0142, is not in windows-1252, so d.htm cannot take the replacement. The
    // plain pages a.htm and b.htm can.
    search(form, "old", QString::fromUtf8("new \u0142"));

    // One error for each page that is left alone: a link, a pipe, a page whose encoding lacks the
    // letter, and a UTF-16 page. They are brought to LF here, since they are compared with swept
    // texts directly.
    const std::vector<std::string> errors{
        onScreen("75 " + (site / "s1" / "out.htm").string() + ": " +
                 t("the link leads outside the directory where the run started, so it was left "
                   "alone")),
        onScreen("75 " + (site / "s2" / "c.htm").string() + ": " +
                 t("not a regular file, so it was left alone")),
        onScreen(t("The page was left as it was: %1 is in %2, which has no character \"%3\" "
                   "(%4).",
                   {(site / "s2" / "d.htm").string(), "windows-1252", "\u0142", "U+0142"})),
        onScreen(t("The page was left as it was: %1 is in %2, which Wendrix does not rewrite.",
                   {(site / "s2" / "e.htm").string(), "UTF-16LE"})),
    };
    BoxSweeper sweeper([&](QWidget& box, std::size_t index, const SweptBox&) {
        // A depth of 1 reaches s1 and s2, which lie directly below the site.
        if (index == 0)
            return typeAnswer(box, "1");
        // Only error boxes have this check box; for the reports the search gives null and just OK
        // is pressed.
        if (auto* quiet = box.findChild<QCheckBox*>("noMoreErrorsCheck"))
            quiet->setChecked(true); // the first error only; the rest go to the summary
        press(box, QMessageBox::Ok);
    });
    findAction(form, "runAction")->trigger();

    const std::vector<SweptBox>& boxes = sweeper.boxes();
    // At least the depth question, one error, two reports and the summary.
    ASSERT_GE(boxes.size(), 5u);
    expectBox(boxes[0], t("How many levels of sub-directories?"), okCancel);
    std::vector<std::string> reports, shownErrors;
    // Leaves out the depth question at the front and the summary at the end. Errors and reports
    // may come in any order between them, so each box is told by its words.
    for (std::size_t i = 1; i + 1 < boxes.size(); ++i) {
        if (boxes[i].words == sorted(errorWords)) {
            shownErrors.push_back(boxes[i].text);
        } else {
            EXPECT_EQ(boxes[i].words, sorted(reportWords)) << boxes[i].text;
            reports.push_back(boxes[i].text);
        }
    }
    // One change in the site and two in s1. In s2 no page could be changed, and a directory
    // without changes gives no report.
    EXPECT_EQ(sorted(reports), sorted({t("Done... (number of changes: %1)", {"1"}),
                                       t("Done... (number of changes: %1)", {"2"})}));
    ASSERT_EQ(shownErrors.size(), 1u);
    std::vector<std::string> unshown;
    // Which error comes first depends on the order of the walk, so the test takes whichever was
    // shown and expects the others in the summary.
    for (const std::string& error : errors)
        if (error != shownErrors.front())
            unshown.push_back(error);
    // If the box shown matched none of the expected errors, all four would be left here instead of
    // three.
    EXPECT_EQ(unshown.size(), errors.size() - 1)
        << "the error shown is one of them: " << shownErrors.front();

    const SweptBox& summary = boxes.back();
    EXPECT_EQ(summary.words, ok);
    // One change in a.htm and two in b.htm give 3 replacements in 2 pages; the site, s1 and s2 are
    // 3 directories, and each of the 4 errors stands for one page left alone.
    const std::string head =
        t("%1 in %2, %3", {t.plural("%1 replacement", 3, {"3"}), t.plural("%1 page", 2, {"2"}),
                           t.plural("%1 directory", 3, {"3"})}) +
        "\n" + t.plural("%1 page or directory left alone, each with its reason", 4, {"4"}) + "\n" +
        t("Time taken: %1 s", {"<seconds>"}) + "\n\n" + t("Errors not shown:") + "\n";
    // Only the first match is replaced. The time comes before the list of errors, whose paths
    // could hold digits that look like a time and must stay as they are.
    const std::string shown = std::regex_replace(summary.text, secondsShown(), "<seconds>",
                                                 std::regex_constants::format_first_only);
    ASSERT_TRUE(shown.starts_with(head)) << shown << "\ndoes not start with\n" << head;
    std::vector<std::string> listed;
    // What follows the heading is read as one error a line, and compared regardless of order.
    std::istringstream lines(shown.substr(head.size()));
    for (std::string line; std::getline(lines, line);)
        listed.push_back(line);
    EXPECT_EQ(sorted(listed), sorted(unshown));
}

// A numbered error: its description is the catalogue's too.
TEST_P(text_sweep, an_error_with_its_number_and_description) {
    writeFile(site / "a.htm", "old\n");
    // Set before the window is made, to a path that does not exist, so the run fails at its
    // temporary folder before it touches a page.
    environment.set("TEMP", "/nonexistent-temp");
    ui::MainWindow& form = startInLanguage();
    search(form, "old", "new");
    BoxSweeper sweeper(
        [&](QWidget& box, std::size_t, const SweptBox&) { press(box, QMessageBox::Ok); });
    findAction(form, "runAction")->trigger();
    // The error ends the run: neither a report nor a summary comes after it.
    ASSERT_EQ(sweeper.boxes().size(), 1u);
    expectBox(sweeper.boxes()[0], "76 " + t("Path not found") + ": /nonexistent-temp", errorWords);
}

// What the window says about an empty search text and a typed directory it cannot use.
TEST_P(text_sweep, the_boxes_of_the_search_text_and_the_directory_box) {
    fs::create_directories(site / "sub");
    ui::MainWindow& form = startInLanguage();
    BoxSweeper sweeper(
        [&](QWidget& box, std::size_t, const SweptBox&) { press(box, QMessageBox::Ok); });
    search(form, "", "new");
    findAction(form, "runAction")->trigger();
    // The search text is still empty during these three runs, yet each shows only a message about
    // the directory. The directory box is therefore checked before the search text.
    for (const QString& typed :
         {QString("sub/deeper"), QString("/nowhere/at/all"), QString("nothing")}) {
        type(findBox(form, "directoryBox"), typed);
        findAction(form, "runAction")->trigger();
    }
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    expectBox(boxes[0], t("There is nothing to search for: type a search text first."), errorWords);
    // A relative path with a slash is answered with the demand for a full path, although "sub"
    // exists. The bare word "nothing" gets the last message instead.
    expectBox(boxes[1],
              t("Please type the directory as a full path, starting with / (or ~/ for your home "
                "directory)."),
              ok);
    expectBox(boxes[2], t("This directory does not exist: %1", {"/nowhere/at/all"}), ok);
    expectBox(boxes[3], t("The directory box does not name a directory to work in."), ok);
}

// A journal folder others may change stops the run and both undo items with one message.
TEST_P(text_sweep, the_refusal_of_a_journal_folder_open_to_others) {
    writeFile(site / "a.htm", "old\n");
    const fs::path folder = state / "wendrix";
    fs::create_directories(folder / "runs");
    // Gives the mode exactly, whatever the umask; reading by others is enough for the refusal.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ui::MainWindow& form = startInLanguage();
    search(form, "old", "new");
    BoxSweeper sweeper(
        [&](QWidget& box, std::size_t, const SweptBox&) { press(box, QMessageBox::Ok); });
    findAction(form, "runAction")->trigger();
    findAction(form, "undoAction")->trigger();
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    const std::string refused =
        t("The journal folder %1 (owner: %2) %3, so Wendrix does not use it and changes "
          "nothing. Run with --no-journal (the run cannot be undone then), or set "
          "XDG_STATE_HOME to a folder of your own.",
          {folder.string(), userName(::geteuid()), t("may be read or changed by other users")});
    // The text is the same both times but the boxes differ: the run shows it as an error, with
    // S&top and the check box, while undo shows a plain box with OK.
    expectBox(boxes[0], refused, errorWords);
    expectBox(boxes[1], refused, ok);
}

// Undo: with nothing to undo, its question, its report, a run undone already, and the list
// of runs.
TEST_P(text_sweep, the_boxes_of_undo_and_the_list_of_runs) {
    writeFile(site / "a.htm", "old\n");
    ui::MainWindow& form = startInLanguage();
    search(form, "old", "new");
    BoxSweeper sweeper([&](QWidget& box, std::size_t, const SweptBox&) {
        // The list of runs has no OK button to press, so it is closed by its own.
        if (auto* list = qobject_cast<ui::RunListDialog*>(&box))
            list->closeButton()->click();
        else
            press(box, QMessageBox::Ok);
    });
    // These five commands give six boxes, because the undo that has something to undo shows two,
    // its question and its report. The order matters: the first undo needs an empty journal and
    // the third a run undone already.
    findAction(form, "undoAction")->trigger();
    findAction(form, "runAction")->trigger();
    findAction(form, "undoAction")->trigger();
    findAction(form, "undoAction")->trigger();
    findAction(form, "undoRunAction")->trigger();
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 6u);
    expectBox(boxes[0], t("There is no run to undo."), ok);
    expectBox(boxes[1], t("Done... (number of changes: %1)", {"1"}), ok);
    expectBox(boxes[2],
              t.plural("Run %1 changed %2 page in %3. Put it back as it was before it?", 1,
                       {"1", "1", site.str()}),
              okCancel);
    expectBox(boxes[3], t.plural("Undone: %1 page put back as it was.", 1, {"1"}), ok);
    // Not the message of the first undo: the journal now holds a run, but one that has been
    // undone.
    expectBox(boxes[4],
              t("No run is left to undo: each run in the journal has been undone, or put no "
                "page back when it was last undone."),
              ok);
    // The list has no message text. Its words are the title, the seven column headings, the state
    // of the one run and the two buttons; the run's own data, such as its date and directory, is
    // not among them.
    expectBox(boxes[5], "",
              {t("Undo a run"), t("Run"), t("Date"), t("Directory"), t("Search for"),
               t("Replace with"), t("Pages"), t("State"), t("undone"), t("&Undo"), t("&Close")});
}

// The credits: the About box, and the failure of a hand-off with no browser to be had; the
// manual with no program to show it.
TEST_P(text_sweep, the_about_box_and_the_failures_of_the_browser_and_the_manual) {
    // An empty folder takes the place of the program path and of the desktop's settings, so no
    // browser and no xdg-open can be found, whatever the machine has installed. All of it is set
    // before the window is made.
    TempDir emptyPath;
    environment.unset("BROWSER");
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        environment.set(name, emptyPath.str());
    environment.set("PATH", emptyPath.str());
    ui::MainWindow& form = startInLanguage();
    BoxSweeper sweeper(
        [&](QWidget& box, std::size_t, const SweptBox&) { press(box, QMessageBox::Ok); });
    findAction(form, "aboutAction")->trigger();
    findAction(form, "homePageAction")->trigger();
    // The signal is emitted directly, so the test does not depend on the window having the
    // keyboard focus.
    emit findControl<QShortcut>(form, "helpShortcut")->activated();
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    expectBox(boxes[0],
              "TORVEL Dururavivo\r" + t("Copyright (c) TORVEL Dururavivo") + "\r" +
                  t("version: %1", {versionCaption}) + "\r\r" + t("* free software *"),
              ok);
    expectBox(boxes[1], t("Fatal error while communicating to browser"), ok);
    // The box names the manual beside the program, so the expected path is worked out from the
    // running test program's own folder.
    const std::string manual =
        (QCoreApplication::applicationDirPath() + '/' + QString::fromUtf8(helpFileName))
            .toStdString();
    expectBox(boxes[2],
              t("No program to show the manual was found (xdg-open, of xdg-utils, is not "
                "installed). Open it in a web browser: %1",
                {manual}),
              ok);
}

// File > Preview…: the list of what a run would replace, and what it says once the picks
// are replaced.
TEST_P(text_sweep, the_preview_and_the_replacement_of_its_picks) {
    writeFile(site / "a.htm", "old\n");
    writeFile(site / "b.htm", "old old\n");
    ui::MainWindow& form = startInLanguage();
    search(form, "old", "new");
    std::vector<std::string> previewWords;
    std::string done;
    BoxSweeper sweeper([&](QWidget& box, std::size_t, const SweptBox&) {
        auto* preview = qobject_cast<ui::PreviewDialog*>(&box);
        // The report that follows the replacement comes through this same function and is not a
        // preview, so it just gets OK.
        if (!preview)
            return press(box, QMessageBox::Ok);
        // The filter's hint, the headings and the rows are collected here because the swept words
        // of the preview do not include them.
        previewWords.push_back(preview->filter()->placeholderText().toStdString());
        const QAbstractItemModel& rows = *preview->tree()->model();
        for (int column = 0; column < rows.columnCount(); ++column)
            previewWords.push_back(
                rows.headerData(column, Qt::Horizontal).toString().toStdString());
        const QModelIndex page = rows.index(0, 0);
        for (int row = 0; row < rows.rowCount(page); ++row)
            previewWords.push_back(rows.index(row, 0, page).data().toString().toStdString());
        // Replacing asks its own boxes, which the sweeper answers in turn.
        QTimer::singleShot(0, preview, [&, preview] {
            // The click returns after the replacement and its report are over, so the next line
            // reads the finished text. This runs from a timer, once the handler for the preview
            // itself has returned.
            preview->replaceButton()->click();
            done = preview->findChild<QLabel*>("previewDone")->text().toStdString();
            preview->closeButton()->click();
        });
    });
    findAction(form, "previewAction")->trigger();
    const std::vector<SweptBox>& boxes = sweeper.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // One occurrence in a.htm and two in b.htm, all 3 checked without a click: picks start out
    // checked.
    const std::string totals = t("%1, %2, %3 checked", {t.plural("%1 page", 2, {"2"}),
                                                        t.plural("%1 occurrence", 3, {"3"}), "3"});
    expectBox(boxes[0], "", {t("Preview"), t("&Replace checked"), t("&Close"), totals});
    // Compared in the order of collection, not sorted: the hint, three headings, then the line.
    EXPECT_EQ(previewWords,
              (std::vector<std::string>{t("Filter by page or line"), t("Page / line"),
                                        t("Occurrences / line as found"),
                                        t("Encoding / line as it will be"), t("line %1", {"1"})}));
    expectBox(boxes[1], t("Done... (number of changes: %1)", {"3"}), ok);
    EXPECT_EQ(done, t("Done: ") + t("%1 in %2, %3", {t.plural("%1 replacement", 3, {"3"}),
                                                     t.plural("%1 page", 2, {"2"}),
                                                     t.plural("%1 directory", 1, {"1"})}));
}

INSTANTIATE_TEST_SUITE_P(languages, text_sweep, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "dutch" : "english"; });

} // namespace
} // namespace wendrix::testing
