#include "WindowFixture.h"

#include "support/FakeWindow.h"
#include "wendrix/match/ReplaceInLine.h"
#include "wendrix/ui/LanguageTable.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <map>
#include <set>

namespace wendrix::testing {
namespace {

using ui::CaptionTarget;

// The caption that a row of the language table puts on the window, read back.
std::string captionShown(ui::MainWindow& form, CaptionTarget target) {
    switch (target) {
    case CaptionTarget::SearchLabel:
        return form.Label1[0]->text().toStdString();
    case CaptionTarget::ReplaceBoxLabel:
        return form.Label1[1]->text().toStdString();
    case CaptionTarget::DirectoryLabel:
        return form.Label1[2]->text().toStdString();
    case CaptionTarget::FileMenu:
        return form.dummy[1]->text().toStdString();
    case CaptionTarget::ActionMenu:
        return form.dummy[2]->text().toStdString();
    case CaptionTarget::OptionsMenu:
        return form.dummy[3]->text().toStdString();
    case CaptionTarget::ExitItem:
        return form.beheer[2]->text().toStdString();
    case CaptionTarget::UndoItem:
        return form.undoItem->text().toStdString();
    case CaptionTarget::LanguageMenu:
        return form.instel[7]->text().toStdString();
    case CaptionTarget::DutchItem:
        return form.taal[1]->text().toStdString();
    case CaptionTarget::EnglishItem:
        return form.taal[2]->text().toStdString();
    case CaptionTarget::PromptLineLabel:
        return form.state().lineLabel;
    case CaptionTarget::PromptReplaceLabel:
        return form.state().replaceLabel;
    case CaptionTarget::DriveListName:
        return form.Drive1->accessibleName().toStdString();
    case CaptionTarget::DirectoryListName:
        return form.Dir1->accessibleName().toStdString();
    case CaptionTarget::FileListName:
        return form.File1->accessibleName().toStdString();
    }
    return {};
}

void expectColumn(ui::MainWindow& form, bool dutch) {
    for (const ui::CaptionRow& row : ui::captionTable)
        EXPECT_EQ(captionShown(form, row.target), dutch ? row.dutch : row.english)
            << "row " << row.english;
}

// The captions that no language changes.
std::vector<std::string> untranslated(ui::MainWindow& form) {
    std::vector<std::string> captions;
    for (QAction* item : {form.dummy[4], form.instel[1], form.instel[2], form.cr[1], form.cr[2],
                          form.cr[3], form.cr[4], form.beheer[1]})
        captions.push_back(item->text().toStdString());
    captions.push_back(form.windowTitle().toStdString());
    return captions;
}

using InterfaceLanguage = WindowFixture;

TEST_F(InterfaceLanguage, switches_every_caption_of_the_table_and_back) {
    ui::MainWindow& form = start();
    const std::vector<std::string> fixedCaptions = untranslated(form);
    expectColumn(form, false);
    EXPECT_EQ(form.state().languageCode, "E");

    form.taal[1]->trigger();
    expectColumn(form, true);
    EXPECT_EQ(form.state().languageCode, "NL");
    EXPECT_TRUE(form.taal[1]->isChecked());
    EXPECT_FALSE(form.taal[2]->isChecked());
    EXPECT_EQ(untranslated(form), fixedCaptions);

    form.taal[1]->trigger(); // choosing the language in force keeps it
    EXPECT_TRUE(form.taal[1]->isChecked());
    expectColumn(form, true);

    form.taal[2]->trigger();
    expectColumn(form, false);
    EXPECT_EQ(form.state().languageCode, "E");
    EXPECT_FALSE(form.taal[1]->isChecked());
    EXPECT_TRUE(form.taal[2]->isChecked());
}

TEST_F(InterfaceLanguage, only_exactly_NL_gives_dutch_and_no_mark_moves) {
    ui::MainWindow& form = start();
    form.taal[1]->trigger();
    for (const char* code : {"nl", "", "E", "NL ", "Nl"}) {
        form.SetLanguage("NL");
        form.SetLanguage(code);
        expectColumn(form, false);
        EXPECT_TRUE(form.taal[1]->isChecked()) << code;
        EXPECT_FALSE(form.taal[2]->isChecked()) << code;
        EXPECT_EQ(form.state().languageCode, "NL") << "not written by SetLanguage";
    }
}

// What a screen reader hears for each control: a name of its own, in the language in force.
TEST_F(InterfaceLanguage, accessible_names_follow_the_language) {
    ui::MainWindow& form = start();
    const std::vector<QWidget*> controls{form.Text1[0], form.Text1[1], form.Text1[2],
                                         form.Drive1,   form.Dir1,     form.File1};
    std::map<QWidget*, std::set<QString>> heard;
    for (QAction* language : {form.taal[1], form.taal[2]}) {
        language->trigger();
        std::set<QString> names;
        for (QWidget* control : controls) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            // Qt on Unix reports a combo box's current text as its name, so the drive
            // list's own name is read from the widget.
            const QString name = control == form.Drive1 ? control->accessibleName()
                                                        : accessible->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
            names.insert(name);
            heard[control].insert(name);
        }
        EXPECT_EQ(names.size(), controls.size()) << "two controls share a name";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(form.Text1[i]->accessibleName(), form.Label1[i]->text()) << "box " << i;
    }
    for (QWidget* control : controls)
        EXPECT_EQ(heard[control].size(), 2u)
            << control->objectName().toStdString() << " keeps its name in both languages";
}

TEST_F(InterfaceLanguage, two_labels_size_themselves_and_the_first_keeps_its_size) {
    ui::MainWindow& form = start();
    const QSize searchLabelSize = form.Label1[0]->size();
    for (const char* code : {"NL", "E"}) {
        form.SetLanguage(code);
        EXPECT_EQ(form.Label1[0]->size(), searchLabelSize);
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(form.Label1[i]->width(), form.Label1[i]->sizeHint().width()) << code;
    }
}

TEST_F(InterfaceLanguage, confirmation_prompt_follows_the_language) {
    ui::MainWindow& form = start();
    MainState& state = form.state();
    state.confirmEach = true;
    state.caseSensitive = true;
    RecordingPointers pointers;

    dialogs.expectMessage("line:\rsee old\r\r\r=>old<=  replace by  =>new<=\r",
                          Buttons::YesNoQuestion, Answer::Yes);
    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, "see old\r", "old", "new"), "see new\r");

    form.taal[1]->trigger();
    dialogs.expectMessage("tekstregel:\rsee old\r\r\r=>old<=  vervangen door  =>new<=\r",
                          Buttons::YesNoQuestion, Answer::No);
    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, "see old\r", "old", "new"), "see old\r");
}

} // namespace
} // namespace wendrix::testing
