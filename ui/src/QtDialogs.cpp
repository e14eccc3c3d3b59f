#include "wendrix/ui/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace wendrix::ui {

QString screenText(const std::string& text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::YesNoQuestion ? Answer::No : Answer::Cancel;
    }
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt,
                                               const std::string& defaultAnswer) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(screenText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultAnswer));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

} // namespace wendrix::ui
