/*
 * Sends results to standard output through stdio and keeps a progress display on standard error
 * from mixing with them. When output goes to a terminal, the display is cleared before each write
 * and pending output is flushed before each update. Otherwise output gathers in a large buffer
 * until a result, an error or the destructor flushes it.
 */
#include "wendrix/cli/Console.h"

#include <cstdio>
#include <unistd.h>

namespace wendrix::cli {

namespace {

// The diff of a large page goes out in large writes.
constexpr std::size_t outputBufferSize = 1 << 20;

} // namespace

Console::Console(bool progressWanted) : outputOnTerminal_(isTerminal(STDOUT_FILENO)) {
    if (progressWanted && isTerminal(STDERR_FILENO))
        progress_.emplace(STDERR_FILENO);
    // setvbuf is only valid before any other operation on the stream, so a Console must exist
    // before anything is printed to stdout.
    if (!outputOnTerminal_)
        std::setvbuf(stdout, nullptr, _IOFBF, outputBufferSize);
}

Console::~Console() {
    clearProgress();
    flush();
}

void Console::write(std::string_view bytes) {
    if (outputOnTerminal_)
        clearProgress();
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void Console::result(std::string_view line) {
    write(line);
    write("\n");
    flush();
}

void Console::error(std::string_view text) {
    clearProgress();
    flush(); // the error follows what was printed before it
    std::string line = "wendrix-cli: ";
    line.append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Console::progress(const std::string& counts, const std::string& place) {
    if (!progress_)
        return;
    if (outputOnTerminal_)
        std::fflush(stdout);
    progress_->update(counts, place);
}

void Console::clearProgress() {
    if (progress_)
        progress_->clear();
}

void Console::flush() {
    std::fflush(stdout);
}

bool Console::isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

} // namespace wendrix::cli
