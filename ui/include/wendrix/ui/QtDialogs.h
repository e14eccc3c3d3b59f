#pragma once

#include "wendrix/engine/Run.h"

#include <QString>

class QWidget;

namespace wendrix::ui {

// The engine's message and input boxes as Qt dialogs, modal over the main window; their
// buttons and checks are worded in the language in use.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    Answer messageBox(const std::string& text, Buttons buttons) override;
    std::optional<std::string> inputBox(const std::string& prompt,
                                        const std::string& defaultAnswer) override;
    // Yes and No, and beside them Yes to all in this page, Skip this page and S&top; Esc
    // answers No, as in the plain box.
    Answer replaceBox(const std::string& text) override;
    // With S&top beside OK, and a check that no further error is to be shown.
    Answer errorBox(const std::string& text, bool& muteFurther) override;
    // With a check that no further directory is to be reported.
    void reportBox(const std::string& text, bool& muteFurther) override;

private:
    QWidget* parent_;
};

// Message texts break lines at a lone CR; Qt breaks them at LF.
QString screenText(const std::string& text);

} // namespace wendrix::ui
