#pragma once

#include <QApplication>
#include <memory>
#include <span>

namespace wendrix::app {

inline constexpr const char* noDisplayMessage =
    "wendrix: cannot open a window: no display; wendrix-cli works in a terminal\n";
inline constexpr int noDisplayStatus = 1;

// Whether Qt has a display to open a window on: a platform named on the command line
// (-platform) or in QT_QPA_PLATFORM that needs no display server (offscreen, minimal,
// vnc, eglfs, ...), or the X or Wayland display that the named or default platform
// needs. Asked before QApplication exists, which aborts without one.
bool displayAvailable(std::span<char* const> arguments);

// The QApplication. Should its platform still fail to open a display, the program says
// noDisplayMessage and leaves with noDisplayStatus instead of aborting.
std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv);

} // namespace wendrix::app
