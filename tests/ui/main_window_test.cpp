#include "WindowFixture.h"

#include "wendrix/seam/Messages.h"

#include "info/ProgramInfo.h"
#include "wendrix/ui/LanguageTable.h"
#include "wendrix/walk/Action.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <array>

namespace wendrix::testing {
namespace {

// The Options menu's check items as the user meets them, top to bottom.
struct ExpectedOption {
    const char* name;
    bool MainState::*flag;
    const char* english;
    const char* dutch;
    bool checkedAtStart;
};
const ExpectedOption expectedOptions[] = {
    {"caseSensitiveAction", &MainState::caseSensitive, "&Case sensitive", "&Case sensitive", false},
    {"subdirectoriesAction", &MainState::includeSubdirectories, "&Sub-directory", "&Sub-directory",
     false},
    {"confirmEachAction", &MainState::confirmEach, "&Confermation", "&Bevestiging", false},
    {"reportWhenDoneAction", &MainState::reportWhenDone, "&Message", "&Melding", true},
    {"keepBackupAction", &MainState::keepBackup, "&Copy", "&Kopie", false},
};

using MainWindowStart = WindowFixture;
using MainWindowCapture = WindowFixture;
using MainWindowAction = WindowFixture;

TEST_F(MainWindowStart, shows_the_start_values) {
    ui::MainWindow& form = start();
    const MainState& state = form.state();

    EXPECT_EQ(form.Text1[0]->text(), ui::defaultSearchText);
    EXPECT_EQ(form.Text1[0]->selectedText(), ui::defaultSearchText) << "wholly selected";
    EXPECT_EQ(form.Text1[1]->text(), ui::defaultReplaceText);
    EXPECT_EQ(form.Text1[2]->text().toStdString(), site.str() + "/*.htm");
    EXPECT_FALSE(form.dummy[2]->isEnabled());
    EXPECT_EQ(state.searchText, "\"HTTP://WWW.CS.VU.NL/~TORVEL/\"");
    EXPECT_EQ(state.replaceText, ui::defaultReplaceText);
    EXPECT_EQ(state.lineBreak, "\r");
    EXPECT_FALSE(state.atDriveRoot);
    EXPECT_EQ(form.Dir1->path(), site.str());
    EXPECT_FALSE(form.Text2->isVisible());

    const std::array<bool, 6> marks{false, false, false, false, true, false};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(form.instel[i]->isChecked(), marks[i]) << "option " << i;
    EXPECT_FALSE(state.caseSensitive || state.includeSubdirectories || state.confirmEach ||
                 state.keepBackup);
    EXPECT_TRUE(state.reportWhenDone);
    EXPECT_FALSE(form.taal[1]->isChecked());
    EXPECT_TRUE(form.taal[2]->isChecked());
    EXPECT_TRUE(form.Text1[0]->hasFocus() || !form.isActiveWindow());
}

TEST_F(MainWindowStart, caption_carries_the_start_date) {
    ui::MainWindow& form = start();
    const QString caption = form.windowTitle();
    const QString head = "Wendrix  v" + QString::fromUtf8(programVersion) + " ";
    EXPECT_TRUE(caption.startsWith(head)) << caption.toStdString();
    const QString date = caption.mid(head.size());
    ASSERT_EQ(date.size(), 8) << date.toStdString();
    EXPECT_EQ(date.left(2), QDate::currentDate().toString("dd"));
    EXPECT_EQ(date.right(2), QDate::currentDate().toString("yy"));
}

TEST_F(MainWindowStart, menu_tree_has_the_design_captions) {
    ui::MainWindow& form = start();
    const std::vector<std::pair<QAction*, const char*>> fixed{{form.beheer[1], "&Directory"},
                                                              {form.instel[1], "&Case sensitive"},
                                                              {form.instel[2], "&Sub-directory"},
                                                              {form.dummy[4], "(c)"},
                                                              {form.cr[1], "&TORVEL Dururavivo"},
                                                              {form.cr[2], "&Upgrade"},
                                                              {form.cr[3], "&Http"},
                                                              {form.cr[4], "&Mail"}};
    for (const auto& [item, caption] : fixed)
        EXPECT_EQ(item->text(), caption);
    EXPECT_FALSE(form.beheer[1]->isVisible());
    EXPECT_FALSE(form.cr[4]->isVisible());
    EXPECT_TRUE(form.instel[6]->isSeparator());
    EXPECT_EQ(form.menuBar()->actions(),
              (QList<QAction*>{form.dummy[1], form.dummy[2], form.dummy[3], form.dummy[4]}));
    EXPECT_EQ(form.dummy[2]->menu(), nullptr) << "the action has no sub-menu";
}

TEST_F(MainWindowStart, options_menu_lists_the_options_then_the_language_menu) {
    ui::MainWindow& form = start();
    QList<QAction*> expected;
    for (const ExpectedOption& option : expectedOptions)
        expected.append(findAction(form, option.name));
    expected.append(findAction(form, "optionsSeparator"));
    expected.append(findAction(form, "languageMenuAction"));
    EXPECT_EQ(findControl<QMenu>(form, "optionsMenu")->actions(), expected);
    EXPECT_TRUE(expected[expected.size() - 2]->isSeparator());

    for (QAction* language : {findAction(form, "dutchAction"), findAction(form, "englishAction")}) {
        language->trigger();
        const bool dutch = language->objectName() == "dutchAction";
        for (const ExpectedOption& option : expectedOptions) {
            QAction* item = findAction(form, option.name);
            EXPECT_EQ(item->text(), dutch ? option.dutch : option.english) << option.name;
            EXPECT_TRUE(item->isCheckable()) << option.name;
        }
    }
}

TEST_F(MainWindowStart, start_in_the_root_doubles_the_separator) {
    std::filesystem::current_path("/");
    ui::MainWindow& form = start();
    EXPECT_EQ(form.Text1[2]->text(), "//*.htm");
    EXPECT_FALSE(form.state().atDriveRoot);
}

TEST_F(MainWindowStart, starts_in_the_directory_it_is_given_not_the_working_one) {
    TempDir other;
    writeFile(other / "given.htm", "x\n");
    writeFile(site / "working.htm", "x\n");
    window = std::make_unique<ui::MainWindow>(&dialogs);
    window->load(other.str());
    EXPECT_EQ(window->Dir1->path(), other.str());
    EXPECT_EQ(window->Text1[2]->text().toStdString(), other.str() + "/*.htm");
    ASSERT_EQ(window->File1->listCount(), 1u);
    EXPECT_EQ(window->File1->list(0), "given.htm");
}

TEST_F(MainWindowStart, tab_moves_through_boxes_and_lists_in_design_order) {
    ui::MainWindow& form = start();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::vector<QWidget*> order{form.Text1[1], form.Text1[2], form.Drive1,
                                      form.Dir1,     form.File1,    form.Text1[0]};
    form.Text1[0]->setFocus();
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

// The frame is seen in a picture of the window: each edge a black line along its whole
// length, and the four around the three lists, meeting at the corners.
TEST_F(MainWindowStart, frame_shows_all_four_edges_around_the_lists) {
    ui::MainWindow& form = start();
    QWidget* controls = form.centralWidget();
    const QImage picture = controls->grab().toImage();
    ASSERT_EQ(picture.size(), controls->size());
    const auto blackAlong = [&](const QRect& line) {
        const bool across = line.width() >= line.height();
        const QPoint centre = line.center();
        int black = 0;
        for (int step = 0; step < (across ? line.width() : line.height()); ++step) {
            const QPoint at = across ? QPoint(line.left() + step, centre.y())
                                     : QPoint(centre.x(), line.top() + step);
            black += picture.pixelColor(at) == QColor(Qt::black);
        }
        return black == (across ? line.width() : line.height());
    };
    const QRect bottom = form.Line[1]->geometry(), left = form.Line[2]->geometry(),
                right = form.Line[3]->geometry(), top = form.Line[4]->geometry();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(blackAlong(form.Line[i]->geometry())) << "Line" << i << " is not drawn whole";

    const QRect box(top.topLeft(), bottom.bottomRight());
    EXPECT_EQ(left.topLeft(), box.topLeft());
    EXPECT_EQ(right.topRight(), box.topRight());
    EXPECT_EQ(left.bottomLeft(), box.bottomLeft());
    EXPECT_EQ(right.bottomRight(), box.bottomRight());
    for (QWidget* list : std::initializer_list<QWidget*>{form.Drive1, form.Dir1, form.File1})
        EXPECT_TRUE(box.contains(list->geometry())) << list->objectName().toStdString();
}

TEST_F(MainWindowCapture, an_edit_of_any_box_enables_the_action) {
    for (int index = 0; index < 3; ++index) {
        ui::MainWindow& form = start();
        ASSERT_FALSE(form.dummy[2]->isEnabled());
        type(form.Text1[index], "x");
        EXPECT_TRUE(form.dummy[2]->isEnabled()) << "box " << index;
        window.reset();
    }
}

TEST_F(MainWindowCapture, search_text_is_upper_cased_unless_case_sensitive) {
    ui::MainWindow& form = start();
    type(form.Text1[0], "Café <a href>");
    EXPECT_EQ(form.state().searchText, "CAFé <A HREF>") << "ASCII letters only";

    form.instel[1]->trigger();
    EXPECT_EQ(form.state().searchText, "CAFé <A HREF>") << "not captured again";
    type(form.Text1[0], "Mixed");
    EXPECT_EQ(form.state().searchText, "Mixed");
    type(form.Text1[1], "Repl");
    EXPECT_EQ(form.state().replaceText, "Repl");
}

TEST_F(MainWindowCapture, options_toggle_flag_and_mark_together) {
    ui::MainWindow& form = start();
    MainState& state = form.state();
    for (const ExpectedOption& option : expectedOptions) {
        QAction* item = findAction(form, option.name);
        bool& flag = state.*option.flag;
        const bool before = flag;
        item->trigger();
        EXPECT_EQ(flag, !before) << option.name;
        EXPECT_EQ(item->isChecked(), !before) << option.name;
        item->trigger();
        EXPECT_EQ(flag, before) << option.name;
        EXPECT_EQ(item->isChecked(), before) << option.name;
    }
}

TEST_F(MainWindowAction, rewrites_the_pages_of_the_current_directory) {
    writeFile(site / "a.htm", "<a href=\"http://old/\">\r\nplain\r\n");
    writeFile(site / "b.HTML", "http://old/ http://old/\n");
    writeFile(site / "c.txt", "http://old/\n");
    ui::MainWindow& form = start();
    type(form.Text1[0], "http://OLD/");
    type(form.Text1[1], "https://new/");
    dialogs.expectMessage(messages::passReport(3), Buttons::Ok, Answer::Ok);

    form.dummy[2]->trigger();

    EXPECT_EQ(readFile(site / "a.htm"), "<a href=\"https://new/\">\r\nplain\r\n");
    EXPECT_EQ(readFile(site / "b.HTML"), "https://new/ https://new/\n");
    EXPECT_EQ(readFile(site / "c.txt"), "http://old/\n") << "not a page";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(MainWindowAction, empty_search_text_touches_nothing) {
    writeFile(site / "a.htm", "abc\n");
    ui::MainWindow& form = start();
    type(form.Text1[0], "");
    dialogs.expectMessage(messages::emptySearchMessage, Buttons::Ok, Answer::Ok);
    form.dummy[2]->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), "abc\n");
}

TEST_F(MainWindowAction, exit_closes_the_window_at_once) {
    ui::MainWindow& form = start();
    ASSERT_TRUE(form.isVisible());
    form.beheer[2]->trigger();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace wendrix::testing
