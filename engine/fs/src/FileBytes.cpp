/*
 * Reads an open file from its start in buffer-sized pieces, handing each to a callback, and hashes
 * content that way.
 */
#include "wendrix/fs/FileBytes.h"

#include "wendrix/fs/ContentHash.h"
#include "wendrix/seam/RunError.h"

namespace wendrix {

void readAll(FileOps& files, std::span<char> buffer, int fd, const std::string& path,
             const std::function<void(std::string_view)>& use, std::optional<std::uint64_t> size) {
    for (std::uint64_t offset = 0;;) {
        std::error_code ec;
        const std::ptrdiff_t got = files.readAt(fd, buffer.data(), buffer.size(), offset, ec);
        if (got < 0)
            throw RunFailure(runErrorFrom(ec, path));
        if (got == 0)
            return;
        use({buffer.data(), static_cast<std::size_t>(got)});
        offset += static_cast<std::uint64_t>(got);
        // With a size of 10000 and a 4096-byte buffer, the third read gets 1808 bytes and ends the
        // loop without another read to find the end. A full buffer reads on, since the file may
        // have grown.
        if (size && offset >= *size && static_cast<std::size_t>(got) < buffer.size())
            return;
    }
}

std::string contentHashOf(FileOps& files, std::span<char> buffer, int fd, const std::string& path,
                          std::optional<std::uint64_t> size) {
    ContentHash hash;
    readAll(
        files, buffer, fd, path, [&hash](std::string_view bytes) { hash.update(bytes); }, size);
    return hash.hex();
}

} // namespace wendrix
