#include "wendrix/cli/ProgressLine.h"

#include "wendrix/cli/WriteAll.h"

#include <sys/ioctl.h>

namespace wendrix::cli {

namespace {

constexpr auto redrawInterval = std::chrono::milliseconds(100);
constexpr std::string_view clearLine = "\r\x1b[K";
constexpr std::string_view cut = "...";

// The end of text in at most room bytes, from the first byte of a UTF-8 character on.
std::string_view lastPart(std::string_view text, std::size_t room) {
    std::size_t from = text.size() - room;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        ++from;
    return text.substr(from);
}

} // namespace

ProgressLine::ProgressLine(int fd) : fd_(fd), lastDraw_(Clock::now()) {}

void ProgressLine::update(const std::string& counts, const std::string& place) {
    const Clock::time_point now = Clock::now();
    if (now - lastDraw_ < redrawInterval)
        return;
    lastDraw_ = now;
    const std::size_t room = width() - 1; // the last column would wrap on some terminals
    std::string line(clearLine);
    line.append(counts.substr(0, room));
    if (counts.size() + cut.size() < room) {
        const std::size_t left = room - counts.size();
        if (place.size() <= left)
            line.append(place);
        else
            line.append(cut).append(lastPart(place, left - cut.size()));
    }
    shown_ = writeAll(fd_, line); // a progress line is not worth an error
}

void ProgressLine::clear() {
    if (!shown_)
        return;
    writeAll(fd_, clearLine);
    shown_ = false;
}

std::size_t ProgressLine::width() const {
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col;
    return 80;
}

} // namespace wendrix::cli
