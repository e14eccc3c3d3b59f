#pragma once
// An occurrence's line as the preview shows it: the text before the match, the match (or
// what replaces it) and the text after, cut around the match, so that the match of a long
// line is in sight however far along the line it is.

#include <QString>
#include <QStringList>

namespace wendrix::ui {

// The role of an occurrence's line in its pieces (MarkedLine::pieces), for the delegate.
inline constexpr int PiecesRole = Qt::UserRole + 1;

struct MarkedLine {
    QString before;
    QString marked;
    QString after;

    QString plain() const { return before + marked + after; }
    QStringList pieces() const { return {before, marked, after}; }
    static MarkedLine fromPieces(const QStringList& pieces);
};

// Characters kept on either side of the match: enough to read the match in its place, few
// enough that the match is in a column of ordinary width.
inline constexpr qsizetype charactersBefore = 40;
inline constexpr qsizetype charactersAfter = 80;

// line with at most charactersBefore before its match and charactersAfter after it, "…"
// at each end cut; a character is never cut in two.
MarkedLine cutAround(const MarkedLine& line);

} // namespace wendrix::ui
