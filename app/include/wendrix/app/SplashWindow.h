#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

class QLabel;

namespace wendrix::ui {
class MainWindow;
}

namespace wendrix::app {

// TORVELfrm: the red splash window, on the screen exactly while the main window loads.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
    // The start-up: shows the splash, loads and shows the main window in startDirectory,
    // closes the splash.
    std::unique_ptr<ui::MainWindow>
    load(const std::string& startDirectory = std::filesystem::current_path().string());

    QLabel* Image1 = nullptr;
};

} // namespace wendrix::app
