// The few tests that show real Qt boxes: a helper answers the box once it is up and
// fails the test when no box came.
#include "BoxAnswerer.h"
#include "support/Catalogue.h"
#include "wendrix/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// One row of the table: the button set asked for, the button pressed, and the answer and icon that
// must result. A bare Ok is a notice and carries no icon; both question sets carry the Question
// icon.
struct BoxCase {
    Buttons buttons;
    QMessageBox::StandardButton pressed;
    Answer expected;
    QMessageBox::Icon icon;
};

TEST(qt_dialogs, message_box_buttons_icons_and_answers) {
    const std::vector<BoxCase> cases{
        {Buttons::Ok, QMessageBox::Ok, Answer::Ok, QMessageBox::NoIcon},
        {Buttons::YesNoQuestion, QMessageBox::Yes, Answer::Yes, QMessageBox::Question},
        {Buttons::YesNoQuestion, QMessageBox::No, Answer::No, QMessageBox::Question},
        {Buttons::OkCancelQuestion, QMessageBox::Ok, Answer::Ok, QMessageBox::Question},
        {Buttons::OkCancelQuestion, QMessageBox::Cancel, Answer::Cancel, QMessageBox::Question},
    };
    for (const BoxCase& c : cases) {
        // Parent and dialogs are made anew for every row, so no row can lean on a box that an
        // earlier one left behind.
        QWidget parent;
        ui::QtDialogs dialogs(&parent);
        QString shownText;
        Answer answer;
        {
            // The answerer has to exist before messageBox is called, because that call returns
            // only once the box has been answered. The braces end its life straight after the
            // call.
            BoxAnswerer answerer([&](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // A failing ASSERT leaves just the lambda, not the test, but it does keep the null
                // pointer from being used below.
                ASSERT_NE(box, nullptr);
                shownText = box->text();
                // The text holds tags on purpose: as plain text they are shown letter for letter,
                // where Qt's automatic format could take them for markup.
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_TRUE(box->windowTitle().isEmpty());
                box->button(c.pressed)->click();
            });
            // The text has both kinds of line end: the lone CR after "line:" and the CR LF at the
            // end each become one LF, so the CR LF must not turn into two line breaks.
            answer = dialogs.messageBox("line:\r<b>x</b>\r\n", c.buttons);
        }
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(shownText, "line:\n<b>x</b>\n") << "a lone CR starts a new line";
    }
}

TEST(qt_dialogs, input_box_tells_cancel_from_an_emptied_answer) {
    QWidget parent;
    ui::QtDialogs dialogs(&parent);
    std::optional<std::string> typed;
    {
        BoxAnswerer answerer([](QWidget* widget) {
            auto* box = qobject_cast<QInputDialog*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->labelText(), "hoeveel sub-directories??");
            EXPECT_EQ(box->textValue(), "1");
            // The default "1" is wiped and the box accepted, which is an answer of no characters
            // and must come back as a string that is present but empty.
            box->setTextValue("");
            box->accept();
        });
        typed = dialogs.inputBox("hoeveel sub-directories??", "1");
    }
    EXPECT_EQ(typed, std::optional<std::string>(""));
    {
        // Rejecting is what Cancel does. The variable still holds the empty string of the first
        // call, so finding nullopt afterwards shows that this call set it.
        BoxAnswerer answerer([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
        typed = dialogs.inputBox("hoeveel sub-directories??", "1");
    }
    EXPECT_EQ(typed, std::nullopt);
}

// An error box offers to stop the run and to show no further errors; a directory's report
// offers to report no further directory. Their words follow the language.
struct QuietBoxCase {
    const char* name;
    bool dutch;
    bool check; // the user ticks the check
    bool stop;  // the user presses Stop (error boxes)
};

TEST(qt_dialogs, error_box_offers_stop_and_quiet) {
    const std::vector<QuietBoxCase> cases{
        {"ok", false, false, false},
        {"quiet", false, true, false},
        {"stop_in_dutch", true, false, true},
    };
    for (const QuietBoxCase& c : cases) {
        QWidget parent;
        // The language is set before the box is made and holds until the end of this row; the
        // empty name stands for English here.
        const ScopedLanguage language(c.dutch ? "nl" : "");
        const ShownTexts shown(c.dutch);
        ui::QtDialogs dialogs(&parent);
        // Goes in as false and is changed by errorBox itself, so after the call it must equal the
        // state of the check.
        bool muted = false;
        Answer answer;
        {
            BoxAnswerer answerer([&](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                ASSERT_NE(box, nullptr);
                // The check and Stop are not standard buttons, so they are found by object name,
                // which stays the same when their words change with the language.
                auto* check = box->findChild<QCheckBox*>("noMoreErrorsCheck");
                auto* stop = box->findChild<QPushButton*>("stopButton");
                ASSERT_TRUE(check && stop) << c.name;
                EXPECT_EQ(check->text().toStdString(),
                          shown("Don't show further errors in this run"))
                    << c.name;
                EXPECT_EQ(stop->text().toStdString(), shown("S&top")) << c.name;
                EXPECT_EQ(box->button(QMessageBox::Ok)->text().toStdString(), shown("OK"))
                    << c.name;
                // The tick has to come before the click, since the click ends the box.
                check->setChecked(c.check);
                (c.stop ? static_cast<QAbstractButton*>(stop) : box->button(QMessageBox::Ok))
                    ->click();
            });
            answer = dialogs.errorBox("70 Permission denied: /site/a.htm", muted);
        }
        EXPECT_EQ(answer, c.stop ? Answer::Stop : Answer::Ok) << c.name;
        EXPECT_EQ(muted, c.check) << c.name;
    }
}

TEST(qt_dialogs, report_box_offers_to_report_no_further_directory) {
    QWidget parent;
    const ScopedLanguage language("nl");
    ui::QtDialogs dialogs(&parent);
    bool muted = false;
    {
        BoxAnswerer answerer([](QWidget* widget) {
            auto* check = widget->findChild<QCheckBox*>("noMoreReportsCheck");
            ASSERT_NE(check, nullptr);
            // The expected words are built inside the lambda, which captures nothing from the
            // test.
            EXPECT_EQ(check->text().toStdString(),
                      ShownTexts(true)("Don't report each directory again in this run"));
            check->setChecked(true);
            qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
        });
        dialogs.reportBox("Klaar... (aantal wijzigingen: 1)", muted);
    }
    EXPECT_TRUE(muted);
}

} // namespace
} // namespace wendrix::testing
