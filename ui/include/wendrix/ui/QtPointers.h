#pragma once

#include "wendrix/engine/Run.h"

class QWidget;

namespace wendrix::ui {

// The screen-wide pointer is the application's override cursor; the window's own
// pointer is the main window's cursor. Final: its destructor puts the screen's pointer
// back through its own setScreenPointer, which no subclass could take over there.
class QtPointers final : public MousePointers {
public:
    explicit QtPointers(QWidget* window) : window_(window) {}
    ~QtPointers() override;
    void setScreenPointer(Pointer pointer) override;
    void setWindowPointer(Pointer pointer) override;

private:
    QWidget* window_;
    bool overriding_ = false;
};

} // namespace wendrix::ui
