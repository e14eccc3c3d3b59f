#pragma once

#include "engine/WindowServices.h"

#include <QPlainTextEdit>

namespace wendrix::ui {

// Text2: the status box, a multi-line text box that stays hidden.
class StatusText : public QPlainTextEdit, public StatusBox {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setText(const std::string& text) override {
        setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    void hide() override { QPlainTextEdit::hide(); }
};

} // namespace wendrix::ui
