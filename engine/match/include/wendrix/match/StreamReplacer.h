#pragma once
// Replacement without questions over a whole page, buffer by buffer and without regard to
// lines, for a matcher that streams (a literal text, or literal pairs). Memory stays at two
// buffers, however long a line is.

#include "wendrix/match/Matcher.h"
#include "wendrix/match/ReplacementSink.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix {

class StreamReplacer {
public:
    // The buffer is the caller's, so that a pass over many small pages reuses it.
    StreamReplacer(FileOps& files, std::vector<char>& readBuffer);

    // Reads fd to its end and hands every byte on to out; returns the replacements made.
    std::int64_t run(int fd, const std::string& path, PageMatcher& matcher, ReplacementSink& out);

private:
    FileOps& files_;
    std::vector<char>& readBuffer_;
};

} // namespace wendrix
