#pragma once
// A page's occurrences counted by a first read, before the read that replaces them, so that
// the question before each replacement can tell how many the page holds. One buffer of
// lines at a time: the count costs a second read of the page, never a copy of it.

#include "wendrix/fs/LineStream.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix {

// Reads the page through reader, which reads fd from its start, with a search of its own on
// the matcher of replacing (kept to its places), and puts fd back at its start for the read
// that follows. The same reader serves
// both reads, so that the second finds its room for a long line made already. scratch is the
// page's folding buffer.
std::int64_t countAhead(LineReader& reader, FileOps& files, int fd, const std::string& path,
                        const PageMatcher& replacing, std::vector<char>& scratch);

} // namespace wendrix
