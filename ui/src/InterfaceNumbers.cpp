/*
 * Writes counts and seconds as the interface's language does, not as the system's locale would;
 * with no language set that is US English, so 1234567 becomes 1,234,567.
 */
#include "wendrix/ui/InterfaceNumbers.h"

#include "wendrix/text/Text.h"

namespace wendrix::ui {

QLocale interfaceLocale() {
    const std::string& language = text::languageInUse();
    return language.empty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                            : QLocale(QString::fromStdString(language));
}

QString shownCount(std::int64_t count) {
    return interfaceLocale().toString(static_cast<qlonglong>(count));
}

std::string shownCountText(std::int64_t count) {
    return shownCount(count).toStdString();
}

std::string shownSecondsText(double seconds) {
    return interfaceLocale().toString(seconds, 'f', 1).toStdString();
}

} // namespace wendrix::ui
