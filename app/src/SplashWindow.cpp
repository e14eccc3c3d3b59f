/*
 * Puts up a frameless red window with a picture scaled over it, and keeps it there while load()
 * builds, fills and shows the main window. The caller owns the window that load() returns.
 */
#include "wendrix/app/SplashWindow.h"

#include "wendrix/ui/MainWindow.h"
#include "wendrix/ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace wendrix::app {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("TORVELfrm");
    setFixedSize(ui::px(2370), ui::px(2265));
    setAutoFillBackground(true);
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(red);
    Image1 = new QLabel(this);
    Image1->setObjectName("splashImage");
    Image1->setGeometry(ui::twipsRect(0, 0, 2400, 2280));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(":/wendrix/splash.png"));
}

std::unique_ptr<ui::MainWindow> SplashWindow::load(const std::string& startDirectory) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    // Painted at once: the event loop is not yet running for the splash, and the loading below
    // blocks this thread.
    repaint();
    auto form = std::make_unique<ui::MainWindow>();
    form->load(startDirectory);
    form->show();
    close();
    return form;
}

} // namespace wendrix::app
