#pragma once
// Numbers as the window's interface language writes them: 1,279,953 in English, 1.279.953 in
// Dutch. Only for what a person reads in the window (the preview, the run's summary); the
// directory reports and wendrix-cli, which scripts read, keep plain digits.

#include "wendrix/seam/Messages.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>

namespace wendrix::ui {

// The locale of the language in use (text::languageInUse), English where it is "".
QLocale interfaceLocale();

QString shownCount(std::int64_t count);
// For the engine's texts.
std::string shownCountText(std::int64_t count);
std::string shownSecondsText(double seconds);
inline constexpr messages::NumberStyle interfaceNumbers{&shownCountText, &shownSecondsText};

} // namespace wendrix::ui
