#include "wendrix/ui/QtPointers.h"

#include <QApplication>
#include <QWidget>

namespace wendrix::ui {

QtPointers::~QtPointers() {
    setScreenPointer(Pointer::Default);
}

void QtPointers::setScreenPointer(Pointer pointer) {
    // Qt stacks override cursors; keep at most one of ours on the stack.
    if (pointer == Pointer::Hourglass && !overriding_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        overriding_ = true;
    } else if (pointer == Pointer::Default && overriding_) {
        QApplication::restoreOverrideCursor();
        overriding_ = false;
    }
}

void QtPointers::setWindowPointer(Pointer pointer) {
    if (pointer == Pointer::Hourglass)
        window_->setCursor(Qt::WaitCursor);
    else
        window_->unsetCursor();
}

} // namespace wendrix::ui
