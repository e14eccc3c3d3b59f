#pragma once

#include <QString>

namespace wendrix::ui {

// The HTML manual for a program in programDirectory: beside the program (the build
// tree) first, then where it is installed; empty when neither holds it.
QString findHelpFile(const QString& programDirectory);

} // namespace wendrix::ui
