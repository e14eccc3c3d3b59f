#pragma once

#include <QElapsedTimer>
#include <QWidget>

namespace wendrix::ui {

// Long runs move the lists without the event loop running; an immediate repaint now and
// then lets the user watch them move without making every move pay for a paint.
class RepaintThrottle {
public:
    explicit RepaintThrottle(qint64 intervalMs = 50) : intervalMs_(intervalMs) {}

    // Repaints widget at once unless the last repaint is less than the interval ago.
    void repaint(QWidget& widget) {
        if (!widget.isVisible() || (timer_.isValid() && timer_.elapsed() < intervalMs_))
            return;
        widget.repaint();
        timer_.start();
    }

private:
    qint64 intervalMs_;
    QElapsedTimer timer_;
};

} // namespace wendrix::ui
