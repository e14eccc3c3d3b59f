#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace wendrix::app {

// What the window's command line asks for.
struct StartRequest {
    enum class Kind {
        Open,       // open the window in directory
        Print,      // print text (help, version) and leave with 0
        UsageError, // print text on the error stream and leave with 2
    };
    Kind kind = Kind::Open;
    QString text;
    std::string directory; // the start directory, absolute and without links
};

inline constexpr int usageErrorStatus = 2;

// Reads "wendrix [options] [directory]" (arguments[0] is the program); the working
// directory when none is given.
StartRequest readCommandLine(const QStringList& arguments);

// Prints what a Print or UsageError request says and gives the exit status.
int answer(const StartRequest& request);

} // namespace wendrix::app
