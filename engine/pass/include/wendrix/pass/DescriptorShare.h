#pragma once
// The descriptors a run may still open (RLIMIT_NOFILE's soft limit, less those open as it
// starts), shared out once a run: a reserve for what any run opens whatever its pages, then
// the directories a run over many leaves unflushed, and the rest for the pages worked side by
// side. A low limit so makes a run work fewer pages at once, down to one at a time, rather
// than fail pages for want of a descriptor.

#include <cstddef>

namespace wendrix {

// Those open as the run starts are counted, not reserved: the 3 standard streams, a plan
// being written, the terminal asked on, and a window's own. Opened whatever the pages: 9 of
// the journal, which opens at the first page (the runs folder and its listing, the run's
// folder, its manifest, a file it writes, such as an original's copy, and 4 of an earlier
// run's pruning, which may go on beside this run in the window); 6 of the directories (the
// start, the one at work and its listing, one being opened on the way down, TEMP and a backup
// being written); 4 of the outputs (the diff's two spill files, a filter's input kept in TEMP,
// a converter being loaded); 13 to spare.
inline constexpr std::size_t descriptorsReserved = 32;
// A page in work or waiting for its turn holds its own descriptor and its copy's.
inline constexpr std::size_t descriptorsPerPage = 2;
// The most directories left unflushed, each holding a descriptor, where descriptors abound.
inline constexpr std::size_t unflushedAtMost = 64;

struct DescriptorShare {
    std::size_t unflushedDirectories = 0; // 0: each directory is flushed as it is done
    std::size_t pagesAtOnce = 1;          // in work or waiting for their turn; at least one
};

// free: how many more the process may open.
DescriptorShare descriptorShare(std::size_t free);

// How many more this process may open now: its soft limit (1024 where it cannot be read, or
// is none) less the descriptors open.
std::size_t descriptorsFree();

} // namespace wendrix
