#pragma once

#include <QElapsedTimer>
#include <QWidget>

namespace wendrix::ui {

// Long runs move the lists without the event loop running; an immediate repaint now and
// then lets the user watch them move without making every move pay for a paint. While a
// run is batched, rows that fell behind the list's data are rebuilt only when a repaint
// is due; outside a batch they are rebuilt at once.
class RepaintThrottle {
public:
    explicit RepaintThrottle(qint64 intervalMs = 50) : intervalMs_(intervalMs) {}

    // True when the last repaint is at least the interval ago, or there was none.
    bool due() const { return !timer_.isValid() || timer_.elapsed() >= intervalMs_; }

    // Repaints widget at once unless the last repaint is less than the interval ago.
    void repaint(QWidget& widget) {
        if (!widget.isVisible() || !due())
            return;
        widget.repaint();
        timer_.start();
    }

    void setBatched(bool batched) { batched_ = batched; }
    void markRowsStale() { rowsStale_ = true; }
    bool rowsStale() const { return rowsStale_; }
    // True when the stale rows of widget are to be rebuilt now; then call rowsShown().
    bool rebuildDue(const QWidget& widget) const {
        return rowsStale_ && (!batched_ || (widget.isVisible() && due()));
    }
    void rowsShown() { rowsStale_ = false; }

private:
    qint64 intervalMs_;
    QElapsedTimer timer_;
    bool batched_ = false;
    bool rowsStale_ = false; // the rows show an earlier state of the data
};

} // namespace wendrix::ui
