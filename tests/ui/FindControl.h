#pragma once

#include <QAction>
#include <QLineEdit>
#include <QObject>
#include <stdexcept>
#include <string>

namespace wendrix::testing {

// The control of window that has that objectName. A missing one ends the test with a
// failure that names it, instead of a crash that takes the other tests along.
template <class Control> Control* findControl(const QObject& window, const char* name) {
    Control* control = window.findChild<Control*>(QString::fromUtf8(name));
    if (!control)
        throw std::logic_error(std::string("the window has no ") +
                               Control::staticMetaObject.className() + " named " + name);
    return control;
}

inline QAction* findAction(const QObject& window, const char* name) {
    return findControl<QAction>(window, name);
}

inline QLineEdit* findBox(const QObject& window, const char* name) {
    return findControl<QLineEdit>(window, name);
}

} // namespace wendrix::testing
