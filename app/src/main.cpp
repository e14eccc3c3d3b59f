#include "info/ProgramInfo.h"
#include "wendrix/app/CommandLine.h"
#include "wendrix/app/SplashWindow.h"
#include "wendrix/app/WindowSystem.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/MainWindow.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace wendrix;
    QCoreApplication::setApplicationName("Wendrix");
    QCoreApplication::setApplicationVersion(QString::fromUtf8(programVersion));
    // Without a display the command line is still answered, and a window is refused.
    if (!app::displayAvailable({argv, static_cast<std::size_t>(argc)})) {
        const QCoreApplication terminal(argc, argv);
        const app::StartRequest request = app::readCommandLine(terminal.arguments());
        if (request.kind != app::StartRequest::Kind::Open)
            return app::answer(request);
        std::fputs(app::noDisplayMessage, stderr);
        return app::noDisplayStatus;
    }
    const auto application = app::openWindowSystem(argc, argv);
    // Every start is in English, whatever the desktop's language; the language menu switches.
    text::findCatalogues(QCoreApplication::applicationDirPath().toStdString());
    text::useLanguage("");
    const app::StartRequest request = app::readCommandLine(application->arguments());
    if (request.kind != app::StartRequest::Kind::Open)
        return app::answer(request);
    // Desktops and Wayland compositors match the window to its entry and icon by this name.
    text::findCatalogues(QCoreApplication::applicationDirPath().toStdString());
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
    QApplication::setWindowIcon(QIcon(":/wendrix/icon.png"));
    app::SplashWindow splash;
    const auto form = splash.load(request.directory);
    return QApplication::exec();
}
