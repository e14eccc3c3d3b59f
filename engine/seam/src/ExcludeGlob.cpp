/*
 * Turns the text of an exclude pattern into path pieces and two flags. Trailing slashes are noted
 * and cut before the text is split.
 */
#include "wendrix/seam/ExcludeGlob.h"

#include <algorithm>

namespace wendrix {

namespace {

std::vector<std::string> piecesOf(std::string_view path) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0; from <= path.size();) {
        // With no slash left, the end of the path stands in for one; from then passes it and the
        // loop ends.
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view piece = path.substr(from, slash - from);
        from = slash + 1;
        // "a/**/**/b" is "a/**/b": collapsed, repeated stars cost no extra tries.
        if (piece.empty() || piece == "." ||
            (piece == "**" && !pieces.empty() && pieces.back() == "**"))
            continue;
        pieces.emplace_back(piece);
    }
    return pieces;
}

} // namespace

ExcludeGlob readExcludeGlob(std::string_view glob) {
    ExcludeGlob read;
    read.directoriesOnly = glob.ends_with('/');
    while (glob.ends_with('/'))
        glob.remove_suffix(1);
    // Trailing slashes are gone by now, so "docs/" is not anchored while "/docs" and "a/b" are.
    read.anchored = glob.find('/') != std::string_view::npos;
    read.pieces = piecesOf(glob);
    return read;
}

} // namespace wendrix
