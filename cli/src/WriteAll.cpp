/*
 * Writes a buffer to a descriptor, resuming after partial or interrupted writes until it is empty
 * or a write fails.
 */
#include "wendrix/cli/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace wendrix::cli {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        // Zero also counts as failure, since retrying without progress could loop forever.
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

} // namespace wendrix::cli
