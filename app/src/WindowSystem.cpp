/*
 * Decides from the arguments and environment whether a window can be opened, then creates the
 * QApplication. displayAvailable is a cheap check that connects to nothing, so a display that is
 * named but unreachable passes it; the message handler in openWindowSystem catches that later
 * failure.
 */
#include "wendrix/app/WindowSystem.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace wendrix::app {
namespace {

bool isSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

// One entry of QT_QPA_PLATFORM, such as "xcb" or "offscreen:fontengine=freetype".
bool platformHasDisplay(const QByteArray& entry) {
    // "offscreen:fontengine=freetype" gives "offscreen"; an empty entry gives an empty name, which
    // counts as no display.
    const QByteArray name = entry.split(':').front();
    if (name == "xcb")
        return isSet("DISPLAY");
    if (name.startsWith("wayland"))
        return isSet("WAYLAND_DISPLAY");
    return !name.isEmpty();
}

QtMessageHandler previousHandler = nullptr;

// Qt's last word when no platform could open a display is a fatal message.
void leaveWithoutDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayMessage, stderr);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers and need not flush streams, hence the fflush
        // before it.
        std::_Exit(noDisplayStatus);
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

bool displayAvailable(std::span<char* const> arguments) {
    // The value after the option is not examined here.
    for (const char* argument : arguments)
        if (std::string_view(argument) == "-platform" || std::string_view(argument) == "--platform")
            return true;
    if (isSet("QT_QPA_PLATFORM")) {
        // One usable entry is enough: "xcb;offscreen" passes without DISPLAY because of its second
        // entry.
        for (const QByteArray& entry : qgetenv("QT_QPA_PLATFORM").split(';'))
            if (platformHasDisplay(entry))
                return true;
        return false;
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv) {
    // The handler is in place only during construction, so later fatal messages are not reported
    // as a missing display.
    previousHandler = qInstallMessageHandler(leaveWithoutDisplay);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return application;
}

} // namespace wendrix::app
