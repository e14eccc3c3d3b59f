#pragma once

#include <QPlainTextEdit>
#include <string>

namespace wendrix::ui {

// Text2: the status box, a multi-line text box that stays hidden. A sub-directory run
// writes every directory into it; laying out a document nobody sees would cost more
// than the walk itself, so the text reaches the document only when the box shows.
class StatusText : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setText(const std::string& text) {
        text_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (isVisible())
            setPlainText(text_);
    }
    QString text() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override {
        if (toPlainText() != text_)
            setPlainText(text_);
        QPlainTextEdit::showEvent(event);
    }

private:
    QString text_;
};

} // namespace wendrix::ui
