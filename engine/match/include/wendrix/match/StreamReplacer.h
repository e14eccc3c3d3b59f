#pragma once
// Replacement without questions over a whole page, buffer by buffer and without regard to
// lines: a search text without LF finds the same occurrences in the stream as in each
// line alone. Memory stays at two buffers, however long a line is.

#include "wendrix/match/ReplacementSink.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wendrix {

struct StreamTexts {
    const std::string& search; // not empty, no LF; upper-cased when matching ignores case
    const std::string& replace;
    bool caseSensitive = false;
};

class StreamReplacer {
public:
    // The buffers are the caller's, so that a pass over many small pages reuses them.
    StreamReplacer(FileOps& files, std::vector<char>& readBuffer, std::vector<char>& upperBuffer);

    // Reads fd to its end and hands every byte on to out; returns the replacements made.
    std::int64_t run(int fd, const std::string& path, const StreamTexts& texts,
                     ReplacementSink& out);

private:
    FileOps& files_;
    std::vector<char>& readBuffer_;
    std::vector<char>& upperBuffer_;
};

} // namespace wendrix
