/*
 * Switches the main window between its languages and reads back what it shows, both on screen and
 * to a screen reader. Most tests compare widgets with the catalogue's texts, using the window's
 * own table of captions as the list of what to check. The language changes in two ways: a menu
 * action moves the check marks and the language code along with the captions, while SetLanguage
 * changes the captions alone. Other tests cover the room labels have, a German catalogue made
 * during the test, and the prompt that asks before a replacement.
 */
#include "WindowFixture.h"

#include "support/Catalogue.h"
#include "support/FakeWindow.h"
#include "support/ThirdLanguage.h"
#include "wendrix/pass/ReplaceInLine.h"
#include "wendrix/ui/LanguageTable.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <map>
#include <set>

namespace wendrix::testing {
namespace {

using ui::CaptionTarget;

// The caption that a row of the language table puts on the window, read back.
std::string captionShown(ui::MainWindow& form, CaptionTarget target) {
    // There is no default, so a compiler that warns about unhandled enumerators points at a target
    // added to the table but not here. Such a target would fall through to the empty string below
    // and fail its comparison.
    switch (target) {
    case CaptionTarget::SearchLabel:
        return findControl<QLabel>(form, "searchLabel")->text().toStdString();
    case CaptionTarget::ReplaceBoxLabel:
        return findControl<QLabel>(form, "replaceLabel")->text().toStdString();
    case CaptionTarget::DirectoryLabel:
        return findControl<QLabel>(form, "directoryLabel")->text().toStdString();
    case CaptionTarget::FileMenu:
        return findAction(form, "fileMenuAction")->text().toStdString();
    // The Action entry is the very action that starts a run, so its caption is read from
    // runAction.
    case CaptionTarget::ActionMenu:
        return findAction(form, "runAction")->text().toStdString();
    case CaptionTarget::OptionsMenu:
        return findAction(form, "optionsMenuAction")->text().toStdString();
    case CaptionTarget::CreditsMenu:
        return findAction(form, "creditsMenuAction")->text().toStdString();
    case CaptionTarget::DirectoryItem:
        return findAction(form, "directoryAction")->text().toStdString();
    case CaptionTarget::ExitItem:
        return findAction(form, "exitAction")->text().toStdString();
    case CaptionTarget::PreviewItem:
        return findAction(form, "previewAction")->text().toStdString();
    case CaptionTarget::UndoItem:
        return findAction(form, "undoAction")->text().toStdString();
    case CaptionTarget::UndoRunItem:
        return findAction(form, "undoRunAction")->text().toStdString();
    case CaptionTarget::LanguageMenu:
        return findAction(form, "languageMenuAction")->text().toStdString();
    case CaptionTarget::DutchItem:
        return findAction(form, "dutchAction")->text().toStdString();
    case CaptionTarget::EnglishItem:
        return findAction(form, "englishAction")->text().toStdString();
    case CaptionTarget::AboutItem:
        return findAction(form, "aboutAction")->text().toStdString();
    case CaptionTarget::UpgradeItem:
        return findAction(form, "upgradeAction")->text().toStdString();
    case CaptionTarget::HomePageItem:
        return findAction(form, "homePageAction")->text().toStdString();
    case CaptionTarget::MailItem:
        return findAction(form, "mailAction")->text().toStdString();
    // The two prompt labels have no widget; they are kept in the window's state, from which the
    // confirmation prompt takes them.
    case CaptionTarget::PromptLineLabel:
        return form.state().lineLabel;
    case CaptionTarget::PromptReplaceLabel:
        return form.state().replaceLabel;
    // The lists have no visible caption, so what is read back is the name given to assistive
    // tools.
    case CaptionTarget::DriveListName:
        return findControl<ui::DriveList>(form, "driveList")->accessibleName().toStdString();
    case CaptionTarget::DriveListDescription: // what a screen reader is given
        return QAccessible::queryAccessibleInterface(findControl<ui::DriveList>(form, "driveList"))
            ->text(QAccessible::Description)
            .toStdString();
    case CaptionTarget::DirectoryListName:
        return findControl<ui::DirectoryList>(form, "directoryList")
            ->accessibleName()
            .toStdString();
    case CaptionTarget::FileListName:
        return findControl<ui::FileList>(form, "fileList")->accessibleName().toStdString();
    }
    return {};
}

// Every row shows the catalogue's text of the language.
void expectColumn(ui::MainWindow& form, bool dutch) {
    const ShownTexts shown(dutch);
    // The English text of a row is the key for the lookup and also names the row in a failure. A
    // row added to the table is checked without a change here, once captionShown knows its target.
    for (const ui::CaptionRow& row : ui::captionTable)
        EXPECT_EQ(captionShown(form, row.target), shown(row.english)) << "row " << row.english;
}

// The names and the window's caption, which read the same in both languages.
std::vector<std::string> untranslated(ui::MainWindow& form) {
    // Returned in a fixed order, so that two calls can be compared as a whole, before and after a
    // switch.
    std::vector<std::string> captions;
    for (const char* name : {"creditsMenuAction", "aboutAction", "upgradeAction", "homePageAction",
                             "mailAction", "directoryAction"})
        captions.push_back(findAction(form, name)->text().toStdString());
    captions.push_back(form.windowTitle().toStdString());
    return captions;
}

using interface_language = WindowFixture;

TEST_F(interface_language, switches_every_caption_of_the_table_and_back) {
    ui::MainWindow& form = start();
    // Taken before the first switch; the comparison after the switch to Dutch needs the captions
    // of the untouched window.
    const std::vector<std::string> fixedCaptions = untranslated(form);
    QAction* dutch = findAction(form, "dutchAction");
    QAction* english = findAction(form, "englishAction");
    // The window has to start in English, before any action is triggered.
    expectColumn(form, false);
    EXPECT_EQ(form.state().languageCode, "E");

    dutch->trigger();
    expectColumn(form, true);
    EXPECT_EQ(form.state().languageCode, "NL");
    EXPECT_TRUE(dutch->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_EQ(untranslated(form), fixedCaptions);

    dutch->trigger(); // choosing the language in force keeps it
    EXPECT_TRUE(dutch->isChecked());
    expectColumn(form, true);

    // The way back is checked in full as well, since a caption set only on the way to Dutch would
    // stay Dutch here.
    english->trigger();
    expectColumn(form, false);
    EXPECT_EQ(form.state().languageCode, "E");
    EXPECT_FALSE(dutch->isChecked());
    EXPECT_TRUE(english->isChecked());
}

// The comparison is exact: lower case, mixed case and a trailing space all fall back to English.
// The captions follow SetLanguage, but the marks and the language code stay where the menu action
// put them.
TEST_F(interface_language, only_exactly_nl_gives_dutch_and_no_mark_moves) {
    ui::MainWindow& form = start();
    QAction* dutch = findAction(form, "dutchAction");
    // Sets the marks and the code to Dutch once; the loop then shows that no call moves them.
    dutch->trigger();
    for (const char* code : {"nl", "", "E", "NL ", "Nl"}) {
        // Back to Dutch before each code. Otherwise the window would still be English from the
        // round before, and a code that did nothing would pass.
        form.SetLanguage("NL");
        form.SetLanguage(code);
        expectColumn(form, false);
        EXPECT_TRUE(dutch->isChecked()) << code;
        EXPECT_FALSE(findAction(form, "englishAction")->isChecked()) << code;
        EXPECT_EQ(form.state().languageCode, "NL") << "not written by SetLanguage";
    }
}

// What a screen reader hears for each control: a name of its own, in the language in force.
TEST_F(interface_language, accessible_names_follow_the_language) {
    ui::MainWindow& form = start();
    std::vector<QWidget*> controls;
    for (const char* name :
         {"searchBox", "replaceBox", "directoryBox", "driveList", "directoryList", "fileList"})
        controls.push_back(findControl<QWidget>(form, name));
    // These boxes have a visible label, and their accessible name has to be that label's text; the
    // three lists have none to compare with.
    const std::vector<std::pair<const char*, const char*>> labelledBoxes{
        {"searchBox", "searchLabel"},
        {"replaceBox", "replaceLabel"},
        {"directoryBox", "directoryLabel"}};
    // Gathers the names of each control over both languages, whereas names below holds those of
    // all controls in one language.
    std::map<QWidget*, std::set<QString>> heard;
    // Dutch comes first, so that both rounds are real switches from the language before.
    for (QAction* language : {findAction(form, "dutchAction"), findAction(form, "englishAction")}) {
        language->trigger();
        std::set<QString> names;
        for (QWidget* control : controls) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            // Qt on Unix reports a combo box's current text as its name, so the drive
            // list's own name is read from the widget.
            const QString name = qobject_cast<ui::DriveList*>(control)
                                     ? control->accessibleName()
                                     : accessible->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
            names.insert(name);
            heard[control].insert(name);
        }
        // A set drops duplicates, so six controls with six different names leave six entries; two
        // controls with the same name would leave five.
        EXPECT_EQ(names.size(), controls.size()) << "two controls share a name";
        for (const auto& [box, label] : labelledBoxes)
            EXPECT_EQ(findBox(form, box)->accessibleName(),
                      findControl<QLabel>(form, label)->text())
                << box;
    }
    // Two entries mean that the name differed between the languages. A control whose name was set
    // once and never translated would have one.
    for (QWidget* control : controls)
        EXPECT_EQ(heard[control].size(), 2u)
            << control->objectName().toStdString() << " keeps its name in both languages";
}

// Each label holds its whole caption in the desktop's font, in either language, and ends
// before the box it names; no box moves.
TEST_F(interface_language, labels_fit_their_captions_and_move_no_box) {
    ui::MainWindow& form = start();
    const std::vector<std::pair<const char*, const char*>> labelled{
        {"searchLabel", "searchBox"},
        {"replaceLabel", "replaceBox"},
        {"directoryLabel", "directoryBox"}};
    // Measured before any SetLanguage, as the positions that both languages have to leave alone.
    std::vector<QRect> boxesAtStart;
    for (const auto& [label, box] : labelled)
        boxesAtStart.push_back(findBox(form, box)->geometry());
    for (const char* code : {"NL", "E"}) {
        form.SetLanguage(code);
        for (std::size_t i = 0; i < labelled.size(); ++i) {
            const QLabel* label = findControl<QLabel>(form, labelled[i].first);
            const QLineEdit* box = findBox(form, labelled[i].second);
            // The width needed depends on the font in use, so it is measured with the label's own
            // font and not compared with a fixed number.
            const QFontMetrics metrics(label->font());
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()))
                << labelled[i].first << " in " << code;
            EXPECT_GE(label->height(), metrics.height()) << labelled[i].first << " in " << code;
            // In Qt, right() is x + width - 1, the last column inside the label. A label at 10
            // that is 50 wide ends at 59, so a box at 60 passes and one at 59 overlaps.
            EXPECT_LT(label->geometry().right(), box->x()) << labelled[i].first;
            EXPECT_EQ(box->geometry(), boxesAtStart[i]) << labelled[i].second;
        }
    }
}

// A third language is one more catalogue: the language menu offers it under its own name,
// and choosing it puts its texts on the window; what it leaves untranslated stays English.
TEST_F(interface_language, a_further_catalogue_is_one_more_item_of_the_language_menu) {
    const std::string builtIn = QCoreApplication::applicationDirPath().toStdString();
    // The directory of catalogues is set for the whole program, so it has to be put back for the
    // tests that follow. A destructor does this even when an ASSERT leaves the test early.
    struct BackToTheBuilt {
        std::string directory;
        ~BackToTheBuilt() { text::findCatalogues(directory); }
    } backToTheBuilt{builtIn};
    // Declared after the guard and so destroyed before it: the temporary directory goes first,
    // then the lookup returns to the built catalogues.
    TempDir withGerman;
    // Copies the built catalogues and adds the German one. Dutch has to be among them, since the
    // test switches to it later.
    ASSERT_TRUE(addGerman(withGerman.path(), builtIn + "/locale"));
    // Comes before start(), so that the window finds the German catalogue when it sets up its
    // language menu.
    text::findCatalogues(withGerman.str());
    ui::MainWindow& form = start();
    QAction* dutch = findAction(form, "dutchAction");
    QAction* english = findAction(form, "englishAction");
    QAction* german = findAction(form, "deLanguageAction");
    // Compares the whole list, so the order counts too: the two built-in languages, then the added
    // one, with nothing in between.
    EXPECT_EQ(findControl<QMenu>(form, "languageMenu")->actions(),
              (QList<QAction*>{dutch, english, german}));
    // The catalogue supplies this name itself, as its translation of "&Language of this
    // catalogue".
    EXPECT_EQ(german->text(), "&Deutsch");
    EXPECT_FALSE(german->isChecked());

    german->trigger();
    EXPECT_EQ(findAction(form, "fileMenuAction")->text(), "&Datei");
    EXPECT_EQ(findAction(form, "runAction")->text(), "&Action") << "not in the catalogue";
    // The added language goes by its catalogue's directory name, de, while the built-in ones have
    // the codes E and NL.
    EXPECT_EQ(form.state().languageCode, "de");
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(dutch->isChecked() || english->isChecked());

    // Leaving the added language has to clear its mark too, so all three items act as one choice.
    dutch->trigger();
    EXPECT_EQ(findAction(form, "fileMenuAction")->text(), "&Beheer");
    EXPECT_FALSE(german->isChecked());
    EXPECT_EQ(german->text(), "&Deutsch") << "its own name in every language of the window";
    form.SetLanguage("nl");
    EXPECT_EQ(findAction(form, "fileMenuAction")->text(), "&File") << "only NL is Dutch";
}

TEST_F(interface_language, confirmation_prompt_follows_the_language) {
    ui::MainWindow& form = start();
    // A reference to the window's live state: the Dutch labels that the menu action writes later
    // reach the second call through it.
    MainState& state = form.state();
    // With confirmEach set, ReplaceInLine asks before it replaces, and the question carries the
    // labels under test.
    state.confirmEach = true;
    state.caseSensitive = true;
    RecordingPointers pointers;

    // The line brings its own \r into the message: the label and \r, then "see old\r", then two
    // more \r before the texts to swap.
    dialogs.expectMessage("line:\rsee old\r\r\r=>old<=  replace by  =>new<=\r",
                          Buttons::YesNoQuestion, Answer::Yes);
    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, "see old\r", "old", "new"), "see new\r");

    findAction(form, "dutchAction")->trigger();
    // Answered with No this time, so the line has to come back unchanged, its \r included.
    dialogs.expectMessage("tekstregel:\rsee old\r\r\r=>old<=  vervangen door  =>new<=\r",
                          Buttons::YesNoQuestion, Answer::No);
    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, "see old\r", "old", "new"), "see old\r");
}

} // namespace
} // namespace wendrix::testing
