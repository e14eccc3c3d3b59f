#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace wendrix::ui {

// Paths are bytes; a box or a list row shows them decoded as the locale does, and a
// typed path goes back the same way, so that names in the locale's encoding survive.
inline QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string pathBytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

} // namespace wendrix::ui
