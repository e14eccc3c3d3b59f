#include "CountAhead.h"

#include "wendrix/seam/RunError.h"

namespace wendrix {

std::int64_t countAhead(LineReader& reader, FileOps& files, int fd, const std::string& path,
                        const PageMatcher& replacing, std::vector<char>& scratch) {
    // A matcher of its own keeps what it carries from line to line apart from the one that
    // replaces, and meets the lines in the same order, kept to the same places.
    PageMatcher counting(replacing.matcher(), scratch, path);
    if (const std::optional<std::span<const PlaceRange>> places = replacing.keptPlaces())
        counting.keepTo(*places);
    std::int64_t occurrences = 0;
    std::uint64_t offset = 0;
    reader.forEach(false, [&](std::string_view text, bool endsWithLf) {
        counting.textAt(offset);
        offset += text.size() + (endsWithLf ? 1 : 0);
        occurrences += static_cast<std::int64_t>(counting.count(text, endsWithLf));
    });
    std::error_code ec;
    if (!files.rewind(fd, ec))
        throw RunFailure(runErrorFrom(ec, path));
    return occurrences;
}

} // namespace wendrix
