#pragma once

#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wendrix {

// Hands every byte of the open file fd, from its start whatever its offset, to use, in
// pieces of at most the buffer's size. Throws RunFailure naming path. With the size its
// status gave, a read that returns less than asked for at that size or beyond is the end:
// the read that would return nothing is saved (a regular file returns less only at its end).
void readAll(FileOps& files, std::span<char> buffer, int fd, const std::string& path,
             const std::function<void(std::string_view)>& use,
             std::optional<std::uint64_t> size = std::nullopt);

// The ContentHash of every byte of fd.
std::string contentHashOf(FileOps& files, std::span<char> buffer, int fd, const std::string& path,
                          std::optional<std::uint64_t> size = std::nullopt);

} // namespace wendrix
