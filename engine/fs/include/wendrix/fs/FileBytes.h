#pragma once

#include "wendrix/seam/FileOps.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace wendrix {

// Hands every byte of the open file fd, from its start whatever its offset, to use, in
// pieces of at most the buffer's size. Throws RunFailure naming path.
void readAll(FileOps& files, std::span<char> buffer, int fd, const std::string& path,
             const std::function<void(std::string_view)>& use);

// The ContentHash of every byte of fd.
std::string contentHashOf(FileOps& files, std::span<char> buffer, int fd, const std::string& path);

} // namespace wendrix
