/*
 * Shows the main window through the splash and holds it in form while the event loop runs.
 */
#include "app/SplashWindow.h"
#include "ui/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName("Wendrix");
    application.setWindowIcon(QIcon(":/wendrix/icon.png"));
    wendrix::app::SplashWindow splash;
    const auto form = splash.load();
    return application.exec();
}
