#pragma once
// Replacement without questions over a whole page, buffer by buffer and without regard to
// lines, for a matcher that streams (a literal text, or literal pairs). Memory stays at two
// buffers, however long a line is.

#include "wendrix/match/Matcher.h"
#include "wendrix/match/ReplacementSink.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class StreamReplacer {
public:
    // The buffer is the caller's, so that a pass over many small pages reuses it.
    StreamReplacer(FileOps& files, std::vector<char>& readBuffer);

    // Reads fd to its end and hands every byte on to out; returns the replacements made, at
    // most limit when it is above 0. head holds bytes of the stream read before fd's.
    std::int64_t run(int fd, const std::string& path, PageMatcher& matcher, ReplacementSink& out,
                     std::int64_t limit = 0, std::string_view head = {});

private:
    std::size_t readMore(int fd, const std::string& path, std::size_t at, std::size_t room);
    void copyRest(int fd, const std::string& path, bool atEnd, ReplacementSink& out);

    FileOps& files_;
    std::vector<char>& readBuffer_;
};

} // namespace wendrix
