#include "CountAhead.h"

#include "wendrix/seam/RunError.h"

namespace wendrix {

std::int64_t countAhead(LineReader& reader, FileOps& files, int fd, const std::string& path,
                        const Matcher& matcher, std::vector<char>& scratch) {
    // A matcher of its own keeps what it carries from line to line apart from the one that
    // replaces, and meets the lines in the same order.
    PageMatcher counting(matcher, scratch, path);
    std::int64_t occurrences = 0;
    reader.forEach(false, [&](std::string_view text, bool) {
        occurrences += static_cast<std::int64_t>(counting.count(text));
    });
    std::error_code ec;
    if (!files.rewind(fd, ec))
        throw RunFailure(runErrorFrom(ec, path));
    return occurrences;
}

} // namespace wendrix
