#include "wendrix/web/ProgramPath.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace wendrix::web {

std::optional<std::string> findProgram(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    QString program = QString::fromUtf8(name);
    // findExecutable takes an absolute name as it stands; a relative one with a '/'
    // would be searched on PATH, so it is made absolute first.
    if (program.contains(u'/'))
        program = QFileInfo(program).absoluteFilePath();
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return std::nullopt;
    return found.toStdString();
}

} // namespace wendrix::web
