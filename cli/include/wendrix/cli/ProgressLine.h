#pragma once

#include <chrono>
#include <string>

namespace wendrix::cli {

// One line on a terminal, drawn over itself at most ten times a second and cleared when
// asked: a run over thousands of pages must not spend its time drawing.
class ProgressLine {
public:
    explicit ProgressLine(int fd);

    // Draws the counts and then the place, unless the last draw was too recent. A line that
    // wraps could no longer be drawn over, so the place loses its start where the terminal
    // is too narrow: its deepest part says most.
    void update(const std::string& counts, const std::string& place);
    // Leaves the terminal line empty, so that other output starts on a clean line.
    void clear();

private:
    using Clock = std::chrono::steady_clock;

    std::size_t width() const;

    int fd_;
    Clock::time_point lastDraw_; // the start counts as a draw: a short run draws nothing
    bool shown_ = false;
};

} // namespace wendrix::cli
