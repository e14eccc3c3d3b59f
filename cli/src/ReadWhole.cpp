#include "wendrix/cli/ReadWhole.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace wendrix::cli {

int readWhole(const std::string& file, std::string& bytes, struct stat* opened, bool followLink) {
    const bool standardInput = file == "-";
    const int fd = standardInput
                       ? STDIN_FILENO
                       : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return errno;
    int error = 0;
    if (opened && ::fstat(fd, opened) != 0)
        error = errno;
    char buffer[1 << 16];
    for (ssize_t got; error == 0 && (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (!standardInput)
        ::close(fd);
    return error;
}

} // namespace wendrix::cli
