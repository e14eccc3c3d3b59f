/*
 * Shortens the text on both sides of a marked piece to a fixed number of characters, keeping the
 * ends nearest the mark and the marked piece whole.
 */
#include "wendrix/ui/MarkedLine.h"

namespace wendrix::ui {

namespace {

const QString ellipsis = QStringLiteral("\u2026");

QString lastCharacters(const QString& text, qsizetype count) {
    if (text.size() <= count)
        return text;
    qsizetype from = text.size() - count;
    // A cut inside a surrogate pair would leave half a character, so the low half goes too: with
    // 10 units and count 4, from moves from 6 to 7.
    if (text[from].isLowSurrogate())
        ++from;
    return ellipsis + text.mid(from);
}

QString firstCharacters(const QString& text, qsizetype count) {
    if (text.size() <= count)
        return text;
    qsizetype to = count;
    if (text[to].isLowSurrogate())
        --to;
    return text.left(to) + ellipsis;
}

} // namespace

MarkedLine MarkedLine::fromPieces(const QStringList& pieces) {
    // Any other number of pieces gives an empty line.
    return pieces.size() == 3 ? MarkedLine{pieces[0], pieces[1], pieces[2]} : MarkedLine{};
}

MarkedLine cutAround(const MarkedLine& line) {
    return {lastCharacters(line.before, charactersBefore), line.marked,
            firstCharacters(line.after, charactersAfter)};
}

} // namespace wendrix::ui
