#include "wendrix/pass/DescriptorShare.h"

#include <algorithm>
#include <dirent.h>
#include <sys/resource.h>

namespace wendrix {

namespace {

std::size_t softLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return static_cast<std::size_t>(limit.rlim_cur);
}

// The entries of /proc/self/fd, less the one that lists them; the standard streams where it
// cannot be listed.
std::size_t descriptorsOpen() {
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return 3;
    std::size_t open = 0;
    while (const dirent* entry = ::readdir(listing))
        open += entry->d_name[0] == '.' ? 0 : 1;
    ::closedir(listing);
    return open > 0 ? open - 1 : 0;
}

} // namespace

// A quarter of what is left goes to unflushed directories, so that a walk of many small
// directories still works its pages side by side.
DescriptorShare descriptorShare(std::size_t free) {
    const std::size_t left = free > descriptorsReserved ? free - descriptorsReserved : 0;
    DescriptorShare share;
    share.unflushedDirectories = std::min(unflushedAtMost, left / 4);
    share.pagesAtOnce =
        std::max<std::size_t>(1, (left - share.unflushedDirectories) / descriptorsPerPage);
    return share;
}

std::size_t descriptorsFree() {
    const std::size_t limit = softLimit();
    const std::size_t open = descriptorsOpen();
    return limit > open ? limit - open : 0;
}

} // namespace wendrix
