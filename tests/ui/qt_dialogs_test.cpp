// The few tests that show real Qt boxes: a helper answers the box once it is up and
// fails the test when no box came.
#include "BoxAnswerer.h"
#include "wendrix/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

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
        QWidget parent;
        ui::QtDialogs dialogs(&parent);
        QString shownText;
        Answer answer;
        {
            BoxAnswerer answerer([&](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                ASSERT_NE(box, nullptr);
                shownText = box->text();
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_TRUE(box->windowTitle().isEmpty());
                box->button(c.pressed)->click();
            });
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
            box->setTextValue("");
            box->accept();
        });
        typed = dialogs.inputBox("hoeveel sub-directories??", "1");
    }
    EXPECT_EQ(typed, std::optional<std::string>(""));
    {
        BoxAnswerer answerer([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
        typed = dialogs.inputBox("hoeveel sub-directories??", "1");
    }
    EXPECT_EQ(typed, std::nullopt);
}

} // namespace
} // namespace wendrix::testing
