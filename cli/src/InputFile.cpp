/*
 * Opens a file, or standard input for "-", and hands its bytes on in pieces; a failed open or
 * fstat is kept in error_ rather than thrown, to be looked at before reading.
 */
#include "wendrix/cli/InputFile.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace wendrix::cli {

InputFile::InputFile(const std::string& file, bool followLink) : standardInput_(file == "-") {
    // Without followLink, a symbolic link as the path's last part makes open fail.
    fd_ = standardInput_
              ? STDIN_FILENO
              : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd_ < 0 || ::fstat(fd_, &status_) != 0)
        error_ = errno;
}

InputFile::~InputFile() {
    if (!standardInput_ && fd_ >= 0)
        ::close(fd_);
}

int InputFile::readPieces(const std::function<bool(std::string_view piece)>& take) {
    std::array<char, std::size_t{1} << 16> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        // The end of the input and a take that wants no more both return 0.
        if (got == 0 || !take({buffer.data(), static_cast<std::size_t>(got)}))
            return 0;
    }
}

} // namespace wendrix::cli
