/*
 * Looks for the help file beside the program first, then under installedHelpDirectory; the first
 * that is a file wins, and an empty string means neither is.
 */
#include "wendrix/ui/HelpFile.h"

#include "info/ProgramInfo.h"

#include <QDir>
#include <QFileInfo>

namespace wendrix::ui {

QString findHelpFile(const QString& programDirectory) {
    const QString name = QString::fromUtf8(helpFileName);
    const QDir program(programDirectory);
    for (const QString& candidate :
         {program.filePath(name),
          program.filePath(QString::fromUtf8(installedHelpDirectory) + '/' + name)}) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

} // namespace wendrix::ui
