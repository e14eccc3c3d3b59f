#include "wendrix/ui/DiffHighlighter.h"

#include <QEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <cmath>

namespace wendrix::ui {

namespace {

// What body text needs against its background (WCAG 2, level AA).
constexpr double readableContrast = 4.5;
constexpr float removedHue = 0.0F / 360;
constexpr float addedHue = 120.0F / 360;
constexpr float hunkHue = 210.0F / 360;

double luminanceOf(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The text colour drawn towards hue, at the lightness of the side the text is on, then made
// lighter on a dark background or darker on a light one until it reads well.
QColor tinted(const QPalette& palette, float hue) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const bool darkBase = base.lightnessF() < 0.5F;
    const QColor pure = QColor::fromHslF(hue, 0.8F, darkBase ? 0.65F : 0.35F);
    constexpr float textShare = 0.25F;
    QColor colour = QColor::fromRgbF(textShare * text.redF() + (1 - textShare) * pure.redF(),
                                     textShare * text.greenF() + (1 - textShare) * pure.greenF(),
                                     textShare * text.blueF() + (1 - textShare) * pure.blueF());
    const float step = darkBase ? 0.02F : -0.02F;
    for (int tries = 0; tries < 50 && contrastRatio(colour, base) < readableContrast; ++tries)
        colour = QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(),
                                  std::clamp(colour.lightnessF() + step, 0.0F, 1.0F));
    return colour;
}

} // namespace

double contrastRatio(const QColor& one, const QColor& other) {
    const double a = luminanceOf(one);
    const double b = luminanceOf(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

DiffColours diffColours(const QPalette& palette) {
    return {tinted(palette, removedHue), tinted(palette, addedHue), tinted(palette, hunkHue)};
}

DiffHighlighter::DiffHighlighter(QPlainTextEdit& pane)
    : QSyntaxHighlighter(pane.document()), pane_(pane), colours_(diffColours(pane.palette())) {
    pane.installEventFilter(this);
}

bool DiffHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &pane_ && event->type() == QEvent::PaletteChange) {
        colours_ = diffColours(pane_.palette());
        rehighlight();
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

namespace {

// "--- a/page" and "+++ b/page", the name quoted where it needs it, as the diff writer names
// the pages.
bool isFileLine(const QString& text, QChar mark, QChar side) {
    const QString start = QString(3, mark) + ' ';
    return text.startsWith(start + side + '/') || text.startsWith(start + '"' + side + '/');
}

} // namespace

// The file lines stay as body text: they name, they do not change.
void DiffHighlighter::highlightBlock(const QString& text) {
    const QColor* colour = nullptr;
    if (text.startsWith(QLatin1String("@@")))
        colour = &colours_.hunk;
    else if (text.startsWith('-') && !isFileLine(text, '-', 'a'))
        colour = &colours_.removed;
    else if (text.startsWith('+') && !isFileLine(text, '+', 'b'))
        colour = &colours_.added;
    if (colour)
        setFormat(0, static_cast<int>(text.size()), *colour);
}

} // namespace wendrix::ui
