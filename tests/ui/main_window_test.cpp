/*
 * Checks the main window from the outside: its start values, menus, tab order and frame, the way
 * input reaches MainState, and what a run does to pages on disk. The tests look controls up by
 * name, act on them with keys or by triggering actions, and compare the widgets with form.state().
 * The expectedOptions table is shared by the tests that walk the Options menu. A message has to be
 * registered with dialogs before the action that raises it is triggered. Where each case needs a
 * fresh window, window.reset() ends the pass, so no text or option carries over.
 */
#include "WindowFixture.h"

#include "support/Catalogue.h"
#include "wendrix/seam/Messages.h"

#include "info/ProgramInfo.h"
#include "wendrix/ui/LanguageTable.h"
#include "wendrix/walk/Action.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace wendrix::testing {
namespace {

// The Options menu's check items as the user meets them, top to bottom.
struct ExpectedOption {
    const char* name;
    // A pointer to member, so that one loop can reach the flag of any row as state.*flag.
    bool MainState::*flag;
    // The caption with its & key mark. It is also what ShownTexts is given to find the text shown
    // in the chosen language.
    const char* english;
    bool checkedAtStart;
    const char* needs = nullptr; // the option without which it is greyed
};
// The order of the rows is part of the check: the menu's actions are compared with them one by
// one. A new option has to be entered here at its place in the menu, or that comparison fails.
const ExpectedOption expectedOptions[] = {
    {"caseSensitiveAction", &MainState::caseSensitive, "&Case sensitive", false},
    {"subdirectoriesAction", &MainState::includeSubdirectories, "&Sub-directory", false},
    {"confirmEachAction", &MainState::confirmEach, "&Confermation", false},
    {"reportWhenDoneAction", &MainState::reportWhenDone, "&Message", true},
    {"keepBackupAction", &MainState::keepBackup, "&Copy", false},
    {"regexAction", &MainState::regex, "&Regular expression", false},
    {"wholeWordsAction", &MainState::wholeWords, "&Whole words", false},
    {"addressAction", &MainState::address, "&Address", false},
    {"linksOnlyAction", &MainState::linksOnly, "In links &only", false},
    {"inScriptsAction", &MainState::inScripts, "Also &in scripts", false, "linksOnlyAction"},
};

// Lets a test name its actions only and still check the flag behind each of them. The names are
// compared through string_view because == on two const char pointers compares addresses, not
// letters.
bool MainState::*flagOf(const char* name) {
    for (const ExpectedOption& option : expectedOptions)
        if (std::string_view(option.name) == name)
            return option.flag;
    ADD_FAILURE() << name << " is no option";
    return nullptr;
}

using main_window_start = WindowFixture;
using main_window_capture = WindowFixture;
using main_window_action = WindowFixture;

TEST_F(main_window_start, shows_the_start_values) {
    ui::MainWindow& form = start();
    const MainState& state = form.state();

    QLineEdit* searchBox = findBox(form, "searchBox");
    EXPECT_EQ(searchBox->text(), ui::defaultSearchText);
    // With the whole text selected, the first key the user types replaces it.
    EXPECT_EQ(searchBox->selectedText(), ui::defaultSearchText) << "wholly selected";
    EXPECT_EQ(findBox(form, "replaceBox")->text(), ui::defaultReplaceText);
    EXPECT_EQ(findBox(form, "directoryBox")->text().toStdString(), site.str() + "/*.htm");
    // The action stays greyed until one of the three boxes is edited.
    EXPECT_FALSE(findAction(form, "runAction")->isEnabled());
    EXPECT_EQ(state.searchText, ui::defaultSearchText) << "as typed";
    EXPECT_EQ(state.replaceText, ui::defaultReplaceText);
    EXPECT_EQ(state.lineBreak, "\r");
    EXPECT_FALSE(state.atDriveRoot);
    EXPECT_EQ(findControl<ui::DirectoryList>(form, "directoryList")->path(), site.str());
    EXPECT_FALSE(findControl<ui::StatusText>(form, "statusBox")->isVisible());

    // The marks in the menu and the flags in the state are separate things that must agree, so the
    // marks are checked here and the flags below.
    for (const ExpectedOption& option : expectedOptions)
        EXPECT_EQ(findAction(form, option.name)->isChecked(), option.checkedAtStart) << option.name;
    EXPECT_FALSE(state.caseSensitive || state.includeSubdirectories || state.confirmEach ||
                 state.keepBackup);
    EXPECT_TRUE(state.reportWhenDone);
    EXPECT_FALSE(findAction(form, "dutchAction")->isChecked());
    EXPECT_TRUE(findAction(form, "englishAction")->isChecked());
    // A window that is not active holds no keyboard focus, so the focus is judged only when the
    // window is active.
    EXPECT_TRUE(searchBox->hasFocus() || !form.isActiveWindow());
}

TEST_F(main_window_start, caption_carries_the_start_date) {
    ui::MainWindow& form = start();
    const QString caption = form.windowTitle();
    const QString head = "Wendrix  v" + QString::fromUtf8(programVersion) + " ";
    EXPECT_TRUE(caption.startsWith(head)) << caption.toStdString();
    // What follows the head must be eight characters, with the day in the first two and the year
    // in the last two. The four between them, month included, are not compared.
    const QString date = caption.mid(head.size());
    ASSERT_EQ(date.size(), 8) << date.toStdString();
    EXPECT_EQ(date.left(2), QDate::currentDate().toString("dd"));
    EXPECT_EQ(date.right(2), QDate::currentDate().toString("yy"));
}

TEST_F(main_window_start, menu_tree_has_the_design_captions) {
    ui::MainWindow& form = start();
    // These captions are compared with their & marks, so a moved shortcut key fails here as well
    // as a changed word.
    const std::vector<std::pair<const char*, const char*>> fixed{
        {"directoryAction", "&Directory"},
        {"caseSensitiveAction", "&Case sensitive"},
        {"subdirectoriesAction", "&Sub-directory"},
        {"creditsMenuAction", "(c)"},
        {"aboutAction", "&TORVEL Dururavivo"},
        {"upgradeAction", "&Upgrade"},
        {"homePageAction", "&Http"},
        {"mailAction", "&Mail"}};
    for (const auto& [name, caption] : fixed)
        EXPECT_EQ(findAction(form, name)->text(), caption) << name;
    EXPECT_FALSE(findAction(form, "directoryAction")->isVisible());
    EXPECT_FALSE(findAction(form, "mailAction")->isVisible());
    EXPECT_TRUE(findAction(form, "optionsSeparator")->isSeparator());
    // Comparing the whole list of actions checks the order of the menu bar and also that nothing
    // else has been added to it.
    QList<QAction*> bar;
    for (const char* name :
         {"fileMenuAction", "runAction", "optionsMenuAction", "creditsMenuAction"})
        bar.append(findAction(form, name));
    EXPECT_EQ(form.menuBar()->actions(), bar);
    EXPECT_EQ(findAction(form, "runAction")->menu(), nullptr) << "the action has no sub-menu";
}

TEST_F(main_window_start, options_menu_lists_the_options_then_the_language_menu) {
    ui::MainWindow& form = start();
    QList<QAction*> expected;
    for (const ExpectedOption& option : expectedOptions)
        expected.append(findAction(form, option.name));
    // The separator and the language menu close the list, so an option added below them fails the
    // comparison too.
    expected.append(findAction(form, "optionsSeparator"));
    expected.append(findAction(form, "languageMenuAction"));
    EXPECT_EQ(findControl<QMenu>(form, "optionsMenu")->actions(), expected);

    // Dutch comes first because the window starts in English: each of the two turns is then a real
    // change of language, and the second shows that the captions come back.
    for (const bool dutch : {true, false}) {
        findAction(form, dutch ? "dutchAction" : "englishAction")->trigger();
        const ShownTexts shown(dutch);
        for (const ExpectedOption& option : expectedOptions) {
            QAction* item = findAction(form, option.name);
            EXPECT_EQ(item->text().toStdString(), shown(option.english)) << option.name;
            EXPECT_TRUE(item->isCheckable()) << option.name;
        }
    }
}

TEST_F(main_window_start, start_in_the_root_doubles_the_separator) {
    std::filesystem::current_path("/");
    ui::MainWindow& form = start();
    EXPECT_EQ(findBox(form, "directoryBox")->text(), "//*.htm");
    EXPECT_FALSE(form.state().atDriveRoot);
}

TEST_F(main_window_start, starts_in_the_directory_it_is_given_not_the_working_one) {
    TempDir other;
    writeFile(other / "given.htm", "x\n");
    writeFile(site / "working.htm", "x\n");
    // Built by hand instead of through start(), so that load() can be given a directory other than
    // the working one. Each directory holds one page, and the name in the file list tells which of
    // them was read.
    window = std::make_unique<ui::MainWindow>(&dialogs);
    window->load(other.str());
    EXPECT_EQ(findControl<ui::DirectoryList>(*window, "directoryList")->path(), other.str());
    EXPECT_EQ(findBox(*window, "directoryBox")->text().toStdString(), other.str() + "/*.htm");
    const ui::FileList* files = findControl<ui::FileList>(*window, "fileList");
    // Fatal, because list(0) below needs an entry to read.
    ASSERT_EQ(files->listCount(), 1u);
    EXPECT_EQ(files->list(0), "given.htm");
}

TEST_F(main_window_start, tab_moves_through_boxes_and_lists_in_design_order) {
    ui::MainWindow& form = start();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Begins at the search box and ends there too: six Tabs go once round the whole ring, so a
    // further control in the tab order would be noticed.
    findBox(form, "searchBox")->setFocus();
    for (const char* name :
         {"replaceBox", "directoryBox", "driveList", "directoryList", "fileList", "searchBox"}) {
        QWidget* expected = findControl<QWidget>(form, name);
        // The key goes to the widget that really has the focus, not to the one expected, so the
        // walk follows the window's own order even after a failed step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

// The frame is seen in a picture of the window: each edge a black line along its whole
// length, and the four around the three lists, meeting at the corners.
TEST_F(main_window_start, frame_shows_all_four_edges_around_the_lists) {
    ui::MainWindow& form = start();
    QWidget* controls = form.centralWidget();
    const QImage picture = controls->grab().toImage();
    // The checks below use widget coordinates as pixel positions. On a scaled screen the picture
    // would have more pixels than the widget has units, and they would look in the wrong places.
    ASSERT_EQ(picture.size(), controls->size());
    const auto blackAlong = [&](const QRect& line) {
        const bool across = line.width() >= line.height();
        const QPoint centre = line.center();
        int black = 0;
        for (int step = 0; step < (across ? line.width() : line.height()); ++step) {
            const QPoint at = across ? QPoint(line.left() + step, centre.y())
                                     : QPoint(centre.x(), line.top() + step);
            // The comparison yields true or false, which adds 1 or 0 to the count.
            black += picture.pixelColor(at) == QColor(Qt::black);
        }
        return black == (across ? line.width() : line.height());
    };
    const auto edge = [&](const char* name) { return findControl<QFrame>(form, name)->geometry(); };
    for (const char* name : {"frameBottomLine", "frameLeftLine", "frameRightLine", "frameTopLine"})
        EXPECT_TRUE(blackAlong(edge(name))) << name << " is not drawn whole";
    const QRect bottom = edge("frameBottomLine"), left = edge("frameLeftLine"),
                right = edge("frameRightLine"), top = edge("frameTopLine");

    // The rectangle the frame should fill, from the top line's upper left corner to the bottom
    // line's lower right one. The side lines must end exactly at its corners, so a gap of one
    // pixel fails.
    const QRect box(top.topLeft(), bottom.bottomRight());
    EXPECT_EQ(left.topLeft(), box.topLeft());
    EXPECT_EQ(right.topRight(), box.topRight());
    EXPECT_EQ(left.bottomLeft(), box.bottomLeft());
    EXPECT_EQ(right.bottomRight(), box.bottomRight());
    for (const char* list : {"driveList", "directoryList", "fileList"})
        EXPECT_TRUE(box.contains(findControl<QWidget>(form, list)->geometry())) << list;
}

TEST_F(main_window_capture, an_edit_of_any_box_enables_the_action) {
    for (const char* name : {"searchBox", "replaceBox", "directoryBox"}) {
        ui::MainWindow& form = start();
        // Checked in each fresh window, since an action that was already enabled would make the
        // check after the edit prove nothing.
        ASSERT_FALSE(findAction(form, "runAction")->isEnabled());
        type(findBox(form, name), "x");
        EXPECT_TRUE(findAction(form, "runAction")->isEnabled()) << name;
        window.reset();
    }
}

TEST_F(main_window_capture, texts_are_kept_as_typed) {
    ui::MainWindow& form = start();
    // A letter outside ASCII and markup signs would show any loss or escaping on the way from the
    // box to the state.
    type(findBox(form, "searchBox"), "Café <a href>");
    EXPECT_EQ(form.state().searchText, "Café <a href>");
    findAction(form, "caseSensitiveAction")->trigger();
    EXPECT_EQ(form.state().searchText, "Café <a href>") << "an option changes no text";
    type(findBox(form, "replaceBox"), "Repl");
    EXPECT_EQ(form.state().replaceText, "Repl");
}

// Case sensitive is applied as it stands when the run starts, whatever was set first.
struct CaseOrderCase {
    const char* name;
    bool optionFirst;   // set the option, then type the search text
    bool caseSensitive; // the option's state at the run
    std::string page;   // afterwards
    int replacements;
};

TEST_F(main_window_action, case_sensitive_holds_as_set_when_the_run_starts) {
    // The page holds the word in three spellings. With case sensitive on, only abc matches and the
    // result is X ABC Abc with 1 replacement; with it off, all three match and the report says 3.
    const std::vector<CaseOrderCase> cases{
        {"typed_then_checked", false, true, "X ABC Abc\n", 1},
        {"checked_then_typed", true, true, "X ABC Abc\n", 1},
        {"typed_then_checked_and_cleared", false, false, "X X X\n", 3},
        {"checked_then_typed_then_cleared", true, false, "X X X\n", 3},
    };
    for (const CaseOrderCase& c : cases) {
        // Written anew for each case, as the run before it has changed the page.
        writeFile(site / "a.htm", "abc ABC Abc\n");
        ui::MainWindow& form = start();
        QAction* caseSensitive = findAction(form, "caseSensitiveAction");
        if (c.optionFirst)
            caseSensitive->trigger();
        type(findBox(form, "searchBox"), "abc");
        type(findBox(form, "replaceBox"), "X");
        // Clicks only if the option does not yet stand as the case wants it. In the last row it
        // was switched on before the typing and goes off here; in the second it is already on and
        // is left alone.
        if (form.state().caseSensitive != c.caseSensitive)
            caseSensitive->trigger();
        ASSERT_EQ(caseSensitive->isChecked(), c.caseSensitive) << c.name;
        dialogs.expectMessage(messages::passReport(c.replacements), Buttons::Ok, Answer::Ok);

        findAction(form, "runAction")->trigger();

        EXPECT_EQ(readFile(site / "a.htm"), c.page) << c.name;
        window.reset();
    }
}

TEST_F(main_window_action, the_question_shows_the_search_text_as_typed) {
    writeFile(site / "a.htm", "see OLD\n");
    ui::MainWindow& form = start();
    type(findBox(form, "searchBox"), "old");
    type(findBox(form, "replaceBox"), "new");
    findAction(form, "confirmEachAction")->trigger(); // a question before each replacement
    // The quoted line keeps the page's own spelling, OLD, while the text between the arrows is the
    // typed old. That the two meet at all shows that case is ignored by default. Answering No must
    // leave the page as it was.
    dialogs.expectMessage("line:\rsee OLD\r\r=>old<=  replace by  =>new<=\r"
                          "a.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\r",
                          Buttons::YesNoQuestion, Answer::No);

    findAction(form, "runAction")->trigger();

    EXPECT_EQ(readFile(site / "a.htm"), "see OLD\n");
}

TEST_F(main_window_capture, options_toggle_flag_and_mark_together) {
    ui::MainWindow& form = start();
    MainState& state = form.state();
    for (const ExpectedOption& option : expectedOptions) {
        // An option that depends on another is greyed at first, and triggering it would change
        // nothing. Each earlier row has put its own option back, so this click switches the needed
        // one on.
        if (option.needs)
            findAction(form, option.needs)->trigger();
        QAction* item = findAction(form, option.name);
        // A reference into the window's live state, so each read below sees what the last trigger
        // wrote.
        bool& flag = state.*option.flag;
        const bool before = flag;
        item->trigger();
        EXPECT_EQ(flag, !before) << option.name;
        EXPECT_EQ(item->isChecked(), !before) << option.name;
        // The second click checks the way back and leaves the option as found, which lets all rows
        // share one window.
        item->trigger();
        EXPECT_EQ(flag, before) << option.name;
        EXPECT_EQ(item->isChecked(), before) << option.name;
    }
}

// Addresses go neither with a pattern nor with whole words: checking one unchecks the other,
// mark and flag. An address's case is its own, so Case sensitive is greyed while Address is
// on, and keeps its mark for when it is off again.
TEST_F(main_window_capture, address_unchecks_patterns_and_whole_words_and_greys_the_case) {
    // The clicks are made in order; the two lists name the actions that must then be on and off.
    // In the first row both patterns and whole words are on when Address clears them together, and
    // the fourth row shows that those two may stand side by side.
    struct Case {
        std::vector<const char*> clicks;
        std::vector<const char*> checked;
        std::vector<const char*> unchecked;
    } cases[] = {
        {{"regexAction", "wholeWordsAction", "addressAction"},
         {"addressAction"},
         {"regexAction", "wholeWordsAction"}},
        {{"addressAction", "regexAction"}, {"regexAction"}, {"addressAction"}},
        {{"addressAction", "wholeWordsAction"}, {"wholeWordsAction"}, {"addressAction"}},
        {{"wholeWordsAction", "regexAction"}, {"wholeWordsAction", "regexAction"}, {}},
        {{"addressAction", "addressAction"}, {}, {"addressAction"}},
    };
    for (const Case& c : cases) {
        ui::MainWindow& form = start();
        QAction* caseSensitive = findAction(form, "caseSensitiveAction");
        // Has to come before the clicks of the case: once Address is on this action is greyed and
        // would ignore the trigger.
        caseSensitive->trigger();
        for (const char* click : c.clicks)
            findAction(form, click)->trigger();
        // Names the case in failure messages by its first and last click. front() and back() need
        // at least one click, which each row has. The std::string in the middle is required, as
        // two char pointers cannot be added.
        const std::string clicked = c.clicks.front() + std::string(" ...") + c.clicks.back();
        // The same value picks the list and is the state expected of its actions.
        for (const bool on : {true, false})
            for (const char* name : on ? c.checked : c.unchecked) {
                EXPECT_EQ(findAction(form, name)->isChecked(), on) << clicked << ": " << name;
                EXPECT_EQ(form.state().*flagOf(name), on) << clicked << ": " << name;
            }
        EXPECT_EQ(caseSensitive->isEnabled(), !form.state().address) << clicked;
        EXPECT_TRUE(caseSensitive->isChecked()) << clicked;
        EXPECT_TRUE(form.state().caseSensitive) << clicked;
        window.reset();
    }
}

// Scripts are searched only as places of links: Also in scripts is greyed and unchecked, mark
// and flag, while In links only is off, and stays unchecked when that is checked again.
TEST_F(main_window_capture, scripts_are_greyed_and_unchecked_while_links_only_is_off) {
    // The two flags are those expected after the clicks. In the sixth row In links only goes on,
    // scripts go on, and the third click clears both; the fourth brings back only the first,
    // giving true and false. In the second row the click meets a greyed item and has no effect.
    // The last row shows that Address and the pattern option leave both alone.
    struct Case {
        std::vector<const char*> clicks;
        bool linksOnly;
        bool inScripts;
    } cases[] = {
        {{}, false, false},
        {{"inScriptsAction"}, false, false},
        {{"linksOnlyAction"}, true, false},
        {{"linksOnlyAction", "inScriptsAction"}, true, true},
        {{"linksOnlyAction", "inScriptsAction", "linksOnlyAction"}, false, false},
        {{"linksOnlyAction", "inScriptsAction", "linksOnlyAction", "linksOnlyAction"}, true, false},
        {{"linksOnlyAction", "addressAction", "inScriptsAction", "regexAction"}, true, true},
    };
    for (const Case& c : cases) {
        ui::MainWindow& form = start();
        std::string clicked;
        for (const char* click : c.clicks) {
            findAction(form, click)->trigger();
            // Collects the clicks for the failure message; the first case has none and leaves it
            // empty.
            clicked.append(" ").append(click);
        }
        QAction* links = findAction(form, "linksOnlyAction");
        QAction* scripts = findAction(form, "inScriptsAction");
        EXPECT_EQ(links->isChecked(), c.linksOnly) << clicked;
        EXPECT_EQ(form.state().linksOnly, c.linksOnly) << clicked;
        EXPECT_EQ(scripts->isChecked(), c.inScripts) << clicked;
        EXPECT_EQ(form.state().inScripts, c.inScripts) << clicked;
        EXPECT_TRUE(links->isEnabled()) << clicked;
        EXPECT_EQ(scripts->isEnabled(), c.linksOnly) << clicked;
        window.reset();
    }
}

// The key of each of the links options is its own in the Options menu, in each language, so
// that pressing it picks that option.
TEST_F(main_window_start, the_links_options_have_keys_of_their_own_in_the_options_menu) {
    // Gives the letter after the first & in lower case, so that "In links &only" and "&Options"
    // would both give o. A caption with no &, or with nothing after it, gives a null character.
    const auto keyOf = [](const QString& caption) {
        const qsizetype at = caption.indexOf('&');
        return at < 0 || at + 1 >= caption.size() ? QChar() : caption[at + 1].toLower();
    };
    ui::MainWindow& form = start();
    // Read once for both languages, because switching changes the texts of these actions and not
    // the actions themselves.
    const QList<QAction*> items = findControl<QMenu>(form, "optionsMenu")->actions();
    for (const bool dutch : {false, true}) {
        findAction(form, dutch ? "dutchAction" : "englishAction")->trigger();
        for (const char* name : {"linksOnlyAction", "inScriptsAction"}) {
            const QAction* option = findAction(form, name);
            const QChar key = keyOf(option->text());
            // Without this check an option lacking a key would pass, since a null character
            // differs from each real key it is compared with.
            ASSERT_FALSE(key.isNull()) << name << " has no key";
            for (const QAction* other : items) {
                // An option always shares its key with itself, and a separator has no key to
                // press.
                if (other == option || other->isSeparator())
                    continue;
                EXPECT_NE(keyOf(other->text()), key)
                    << name << " and " << other->objectName().toStdString()
                    << (dutch ? " in Dutch" : " in English");
            }
        }
    }
}

TEST_F(main_window_action, rewrites_the_pages_of_the_current_directory) {
    // The three expected replacements are one in a.htm and two in b.HTML. The page suffix is
    // matched in either case, the search text in capitals still finds the small letters, and the
    // \r\n line ends must survive the rewriting.
    writeFile(site / "a.htm", "<a href=\"http://old/\">\r\nplain\r\n");
    writeFile(site / "b.HTML", "http://old/ http://old/\n");
    writeFile(site / "c.txt", "http://old/\n");
    ui::MainWindow& form = start();
    type(findBox(form, "searchBox"), "http://OLD/");
    type(findBox(form, "replaceBox"), "https://new/");
    dialogs.expectMessage(messages::passReport(3), Buttons::Ok, Answer::Ok);

    findAction(form, "runAction")->trigger();

    EXPECT_EQ(readFile(site / "a.htm"), "<a href=\"https://new/\">\r\nplain\r\n");
    EXPECT_EQ(readFile(site / "b.HTML"), "https://new/ https://new/\n");
    EXPECT_EQ(readFile(site / "c.txt"), "http://old/\n") << "not a page";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(main_window_action, empty_search_text_touches_nothing) {
    writeFile(site / "a.htm", "abc\n");
    ui::MainWindow& form = start();
    // Emptying the box is an edit as well and so enables the action; greyed, it would ignore the
    // trigger below and no message would come.
    type(findBox(form, "searchBox"), "");
    dialogs.expectMessage(messages::emptySearchMessage(), Buttons::Ok, Answer::Ok);
    findAction(form, "runAction")->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), "abc\n");
}

TEST_F(main_window_action, exit_closes_the_window_at_once) {
    ui::MainWindow& form = start();
    // Makes sure the window was shown, as one that never appeared would pass the last check.
    ASSERT_TRUE(form.isVisible());
    findAction(form, "exitAction")->trigger();
    EXPECT_FALSE(form.isVisible());
}

// Alt with a letter that no menu takes does nothing, in either language; one that a menu
// takes still opens it.
TEST_F(main_window_capture, an_alt_key_without_a_menu_types_nothing) {
    ui::MainWindow& form = start();
    for (const char* language : {"dutchAction", "englishAction"}) {
        findAction(form, language)->trigger();
        QLineEdit* box = findBox(form, "searchBox");
        type(box, "abc");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
        // One look after both keys is enough, as a letter typed by either would still stand in the
        // box.
        EXPECT_EQ(box->text(), "abc") << language;
    }
}

// The window's runs match patterns and whole words as the engine does for both front ends.
TEST_F(main_window_action, runs_a_pattern_or_whole_words_when_checked) {
    struct Case {
        const char* option;
        const char* search;
        const char* replace;
        const char* page;
        const char* after;
        int replacements;
    };
    // The pattern finds hat, hot and the hat inside chat, and $1 puts the captured vowel back:
    // chat becomes c followed by cat, so ccat, and the count is 3. With whole words, the cat
    // inside concatenate is passed over and only 1 is replaced.
    for (const Case& c :
         {Case{"regexAction", "h(a|o)t", "c$1t", "hat hot chat\n", "cat cot ccat\n", 3},
          Case{"wholeWordsAction", "cat", "dog", "cat concatenate\n", "dog concatenate\n", 1}}) {
        writeFile(site / "a.htm", c.page);
        ui::MainWindow& form = start();
        findAction(form, c.option)->trigger();
        type(findBox(form, "searchBox"), c.search);
        type(findBox(form, "replaceBox"), c.replace);
        dialogs.expectMessage(messages::passReport(c.replacements), Buttons::Ok, Answer::Ok);

        findAction(form, "runAction")->trigger();

        EXPECT_EQ(readFile(site / "a.htm"), c.after) << c.option;
        window.reset();
    }
}

} // namespace
} // namespace wendrix::testing
