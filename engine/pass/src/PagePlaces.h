#pragma once
// The places of a page where a run in links only replaces: read through the page's
// descriptor before its lines are, since a tag may end on a later line than its value.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/PlaceRange.h"
#include "wendrix/seam/RunRequest.h"

#include <optional>
#include <span>
#include <vector>

namespace wendrix {

// Throws RunFailure, with the message, where the page cannot be read or holds more places
// than their memory allows: the page is then left as it was.
std::vector<PlaceRange> linkPlacesOf(FileOps& files, const OpenedFile& source,
                                     std::span<char> buffer, const MatchFlags& flags,
                                     const std::optional<PageEncoding>& encoding);

} // namespace wendrix
