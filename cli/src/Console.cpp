/*
 * Gathers what the program prints: results go through stdio's buffer to standard output, errors
 * and the progress line to standard error. An error first clears the progress line and flushes
 * standard output, so the two streams keep the order in which they were written. A failed write
 * raises nothing; flushes remember the first error in a variable shared by the whole program.
 * checkedOutput turns that into the exit status, so it belongs after the last write.
 */
#include "wendrix/cli/Console.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace wendrix::cli {

namespace {

// The diff of a large page goes out in large writes.
constexpr std::size_t outputBufferSize = 1 << 20;

// The first error met writing standard output; a later flush may no longer tell it.
int outputError = 0;
bool silentOnClosedPipe = false;

// errno can be 0 when only stdio's lasting error flag tells of the failure; EIO then stands in,
// since 0 here means that all went well.
void noteOutputError() {
    if (outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

} // namespace

Console::Console(bool progressWanted, bool resultsOnError)
    : outputOnTerminal_(isTerminal(STDOUT_FILENO)), resultsOnError_(resultsOnError) {
    if (progressWanted && isTerminal(STDERR_FILENO))
        progress_.emplace(STDERR_FILENO);
    // setvbuf has to precede any other use of stdout, so the Console is made before anything is
    // printed.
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
    if (resultsOnError_) {
        toError(line);
        return;
    }
    write(line);
    write("\n");
    flush();
}

void Console::error(std::string_view text) {
    toError(std::string("wendrix-cli: ").append(text));
}

void Console::toError(std::string_view text) {
    clearProgress();
    flush(); // the line follows what was printed before it
    std::string line(text);
    line.append("\n");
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
    if (std::fflush(stdout) != 0)
        noteOutputError();
}

int Console::checkedOutput(int status) {
    std::cout.flush(); // the help, from the options' library
    // ferror still tells of an fwrite in write() whose result was not looked at.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout)
        noteOutputError();
    if (outputError == 0)
        return status;
    // The larger status wins, so a worse one already reached is kept.
    if (outputError == EPIPE && silentOnClosedPipe)
        return std::max(status, static_cast<int>(Trouble));
    const std::string reason =
        runErrorFrom(std::error_code(outputError, std::generic_category())).description;
    std::fprintf(stderr, "wendrix-cli: %s\n", outputNotWritten(reason).c_str());
    return std::max(status, static_cast<int>(Trouble));
}

void Console::endSilentlyOnClosedPipe() {
    silentOnClosedPipe = true;
}

bool Console::isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

} // namespace wendrix::cli
