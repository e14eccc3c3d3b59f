// The question before a replacement as the window shows it: the real box, its text with the
// line that tells where the occurrence is, its five buttons in the language in use, and what
// each answer does to a run.
#include "BoxAnswerer.h"
#include "BoxSweeper.h"
#include "WindowFixture.h"
#include "support/Catalogue.h"
#include "wendrix/ui/QtDialogs.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// A button of the box: a standard one, or one of its own by object name.
struct Press {
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    const char* name = nullptr;
    bool escape = false; // the Esc key instead of a button
};

QAbstractButton* buttonOf(QMessageBox& box, const Press& press) {
    if (press.name)
        return box.findChild<QPushButton*>(press.name);
    return box.button(press.standard);
}

void answer(QWidget& widget, const Press& press) {
    auto* box = qobject_cast<QMessageBox*>(&widget);
    ASSERT_NE(box, nullptr);
    if (press.escape) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    QAbstractButton* button = buttonOf(*box, press);
    ASSERT_NE(button, nullptr) << (press.name ? press.name : "a standard button");
    button->click();
}

const Press yes{QMessageBox::Yes}, no{QMessageBox::No}, yesToPage{{}, "yesToPageButton"},
    skipPage{{}, "skipPageButton"}, stop{{}, "stopButton"}, escape{{}, nullptr, true};

struct ButtonCase {
    const char* name;
    Press press;
    Answer expected;
};

// Each button gives its own answer, and Esc answers No as in the box with Yes and No only;
// the words follow the language.
TEST(replace_box, each_button_answers_and_is_worded_in_the_language) {
    const ButtonCase cases[] = {{"yes", yes, Answer::Yes},
                                {"no", no, Answer::No},
                                {"yes_to_page", yesToPage, Answer::YesToPage},
                                {"skip_page", skipPage, Answer::SkipPage},
                                {"stop", stop, Answer::Stop},
                                {"escape", escape, Answer::No}};
    for (const bool dutch : {false, true}) {
        const ScopedLanguage language(dutch ? "nl" : "");
        const ShownTexts t(dutch);
        for (const ButtonCase& c : cases) {
            QWidget parent;
            ui::QtDialogs dialogs(&parent);
            std::vector<std::string> words;
            QString text;
            Answer given = Answer::Ok;
            {
                BoxAnswerer answerer([&](QWidget* widget) {
                    auto* box = qobject_cast<QMessageBox*>(widget);
                    ASSERT_NE(box, nullptr);
                    EXPECT_EQ(box->icon(), QMessageBox::Question);
                    EXPECT_EQ(box->textFormat(), Qt::PlainText);
                    EXPECT_TRUE(box->windowTitle().isEmpty());
                    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
                    text = box->text();
                    words = sweptBox(*box).words;
                    answer(*box, c.press);
                });
                given = dialogs.replaceBox("line:\rold\r\r=>old<=  replace by  =>new<=\r"
                                           "a.htm: occurrence 1 of 1 on line 1\r");
            }
            EXPECT_EQ(given, c.expected) << c.name << (dutch ? " in Dutch" : "");
            EXPECT_EQ(text.toStdString(), "line:\nold\n\n=>old<=  replace by  =>new<=\n"
                                          "a.htm: occurrence 1 of 1 on line 1\n");
            std::vector<std::string> expected{t("&Yes"), t("&No"), t("Yes to &all in this page"),
                                              t("&Skip this page"), t("S&top")};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(words, expected) << c.name;
        }
    }
}

// A run in the window with real boxes: the first question's answer, then No to every
// further question and OK to every other box.
struct RunCase {
    const char* name;
    Press first;
    std::string a, b;      // the pages afterwards
    std::size_t questions; // asked before replacements, the first included
    std::string lastBox;   // how the last box starts: the run's report, its summary when
                           // it was stopped, or the last question when there is neither
};

class replace_box_run : public WindowFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(replace_box_run, the_first_answer_decides_the_page_and_the_run) {
    const RunCase& c = GetParam();
    writeFile(site / "a.htm", "old old\n");
    writeFile(site / "b.htm", "old\n");
    window = std::make_unique<ui::MainWindow>(nullptr); // the window's own boxes
    window->load();
    type(findBox(*window, "searchBox"), "old");
    type(findBox(*window, "replaceBox"), "new");
    findAction(*window, "confirmEachAction")->trigger();
    std::vector<std::string> questions;
    std::string lastBox;
    {
        BoxSweeper sweeper([&](QWidget& box, std::size_t index, const SweptBox& swept) {
            lastBox = swept.text;
            const bool question = box.findChild<QPushButton*>("skipPageButton") != nullptr;
            if (question)
                questions.push_back(swept.text);
            if (index == 0)
                answer(box, c.first);
            else
                press(box, question ? QMessageBox::No : QMessageBox::Ok);
        });
        findAction(*window, "runAction")->trigger();
    }
    EXPECT_EQ(readFile(site / "a.htm"), c.a);
    EXPECT_EQ(readFile(site / "b.htm"), c.b);
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"a.htm", "b.htm"}));
    ASSERT_EQ(questions.size(), c.questions);
    EXPECT_TRUE(
        questions[0].ends_with("\na.htm: occurrence 1 of 2 in this page, 1 of 2 on line 1\n"))
        << questions[0];
    EXPECT_TRUE(lastBox.starts_with(c.lastBox)) << lastBox;
}

const std::string reportOf2 = "Done... (number of changes: 2)";
const std::string reportOf1 = "Done... (number of changes: 1)";
const std::string lastQuestionOfB = "line:\nold\n\n=>old<=  replace by  =>new<=\nb.htm: occurrence "
                                    "1 of 1 in this page, 1 of 1 on line 1\n";

INSTANTIATE_TEST_SUITE_P(
    answers, replace_box_run,
    ::testing::Values(
        // a's second occurrence asked, then b's
        RunCase{"yes", yes, "new old\n", "old\n", 3, reportOf1},
        RunCase{"no", no, "old old\n", "old\n", 3, lastQuestionOfB},
        RunCase{"escape_answers_no", escape, "old old\n", "old\n", 3, lastQuestionOfB},
        // a's second occurrence replaced unasked
        RunCase{"yes_to_all_in_the_page", yesToPage, "new new\n", "old\n", 2, reportOf2},
        // b still asked about
        RunCase{"skip_the_page", skipPage, "old old\n", "old\n", 2, lastQuestionOfB},
        // nothing more asked
        RunCase{"stop", stop, "old old\n", "old\n", 1,
                "The run was stopped: 0 replacements in 0 pages, 1 directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
