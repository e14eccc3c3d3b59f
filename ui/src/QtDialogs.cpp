/*
 * Shows modal boxes and a text prompt, and turns the button that closed them into an Answer or a
 * text. Each method builds its box as a local, waits in exec and reads the result before the box
 * is destroyed, so nothing is kept from one call to the next. Message text goes through
 * screenText, and the message boxes show it as plain text. wordButtons finds only buttons a box
 * already has, so the standard buttons must be set before it runs.
 */
#include "wendrix/ui/QtDialogs.h"

#include "wendrix/text/Text.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace wendrix::ui {

namespace {

QString caption(const char* english) {
    return QString::fromUtf8(text::tr(english));
}

// Qt words its standard buttons itself, in English unless it has translations of its own;
// the program's catalogue words them in the language in use.
void wordButtons(QMessageBox& box) {
    struct Word {
        QMessageBox::StandardButton button;
        const char* english;
    };
    // N_ only marks the words for the catalogue; caption looks them up at each call, so the table
    // itself can be a constant.
    static constexpr Word words[] = {{QMessageBox::Ok, text::N_("OK")},
                                     {QMessageBox::Cancel, text::N_("Cancel")},
                                     {QMessageBox::Yes, text::N_("&Yes")},
                                     {QMessageBox::No, text::N_("&No")}};
    // button returns null for a standard button the box does not have, so one table serves each
    // set of buttons.
    for (const Word& word : words)
        if (QAbstractButton* button = box.button(word.button))
            button->setText(caption(word.english));
}

// A plain-text box with no title of its own, OK, and a check under its text.
QCheckBox* prepare(QMessageBox& box, const std::string& text, const char* checkText,
                   const char* checkName) {
    box.setWindowTitle(QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(screenText(text));
    box.setStandardButtons(QMessageBox::Ok);
    wordButtons(box);
    // The box owns the check, so callers may read it after exec but only while the box lives.
    auto* check = new QCheckBox(caption(checkText), &box);
    check->setObjectName(QString::fromUtf8(checkName));
    box.setCheckBox(check);
    return check;
}

} // namespace

QString screenText(const std::string& text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Pairs go first: were single returns replaced before them, "a\r\nb" would become two line
    // breaks instead of one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Answer QtDialogs::messageBox(const std::string& text, Buttons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(QString());
    // A line of a web page must show as it is, not be rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(screenText(text));
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancelQuestion:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNoQuestion:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    wordButtons(box);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Cancel comes here, as does a result with no case of its own; a box that asked yes or no
        // gives No.
        return buttons == Buttons::YesNoQuestion ? Answer::No : Answer::Cancel;
    }
}

Answer QtDialogs::replaceBox(const std::string& text) {
    QMessageBox box(parent_);
    box.setWindowTitle(QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(screenText(text));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    wordButtons(box);
    struct More {
        Answer answer;
        const char* english;
        const char* name;
        QMessageBox::ButtonRole role;
    };
    static constexpr More more[] = {
        {Answer::YesToPage, text::N_("Yes to &all in this page"), "yesToPageButton",
         QMessageBox::YesRole},
        {Answer::SkipPage, text::N_("&Skip this page"), "skipPageButton", QMessageBox::NoRole},
        {Answer::Stop, text::N_("S&top"), "stopButton", QMessageBox::RejectRole}};
    // Pairs each button with its answer. The three added buttons have no StandardButton value for
    // exec to return, so the one clicked is found by pointer.
    std::vector<std::pair<QAbstractButton*, Answer>> answers{
        {box.button(QMessageBox::Yes), Answer::Yes}, {box.button(QMessageBox::No), Answer::No}};
    for (const More& button : more) {
        QPushButton* added = box.addButton(caption(button.english), button.role);
        added->setObjectName(QString::fromUtf8(button.name));
        answers.emplace_back(added, button.answer);
    }
    box.setDefaultButton(QMessageBox::Yes);
    // Set by hand, since Stop and two NoRole buttons could all stand for a refusal: Escape answers
    // No to this one question and does not give Stop.
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    return Answer::No;
}

Answer QtDialogs::errorBox(const std::string& text, bool& muteFurther) {
    QMessageBox box(parent_);
    const QCheckBox* check =
        prepare(box, text, text::N_("Don't show further errors in this run"), "noMoreErrorsCheck");
    box.setIcon(QMessageBox::Warning);
    // The one button with RejectRole, so Escape presses it too and gives Stop.
    QPushButton* stop = box.addButton(caption(text::N_("S&top")), QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("stopButton"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Read whichever button closed the box, and written even when unchecked, so a value of true
    // passed in can become false.
    muteFurther = check->isChecked();
    return box.clickedButton() == stop ? Answer::Stop : Answer::Ok;
}

void QtDialogs::reportBox(const std::string& text, bool& muteFurther) {
    QMessageBox box(parent_);
    const QCheckBox* check = prepare(
        box, text, text::N_("Don't report each directory again in this run"), "noMoreReportsCheck");
    box.exec();
    muteFurther = check->isChecked();
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt,
                                               const std::string& defaultAnswer) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(screenText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultAnswer));
    dialog.setOkButtonText(caption(text::N_("OK")));
    dialog.setCancelButtonText(caption(text::N_("Cancel")));
    // No value means the prompt was given up; OK on an empty field returns an empty string, which
    // callers can tell apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

} // namespace wendrix::ui
