#pragma once
// The diff pane in colour: removed lines reddish, added ones greenish, hunk headers bluish,
// each derived from the pane's palette (its text colour tinted towards the hue) and moved
// away from its background until it reads as well as body text should, so that a light and
// a dark desktop theme both get readable colours. Follows the pane's palette as it changes.

#include <QColor>
#include <QSyntaxHighlighter>

class QPalette;
class QPlainTextEdit;

namespace wendrix::ui {

struct DiffColours {
    QColor removed;
    QColor added;
    QColor hunk;
};

DiffColours diffColours(const QPalette& palette);

// How much lighter the lighter of two colours is, as WCAG 2 measures it (1 to 21).
double contrastRatio(const QColor& one, const QColor& other);

class DiffHighlighter : public QSyntaxHighlighter {
public:
    // Colours pane's text, and again whenever its palette changes.
    explicit DiffHighlighter(QPlainTextEdit& pane);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& pane_;
    DiffColours colours_;
};

} // namespace wendrix::ui
