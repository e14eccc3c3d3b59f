#pragma once
// What undo gives a page it puts back. A record of the manifest can be forged by whoever
// writes the journal; the inode the run kept is the page's own (a second name of it), or a
// copy the run gave the page's owner, group and mode inside its owner-only folder. So the
// permission bits come from the record, but the owner, group, set-id bits and a file
// capability only where the kept original's inode carries them too.

#include "wendrix/seam/FileOps.h"

#include <string>
#include <vector>

namespace wendrix {

inline constexpr const char* capabilityAttribute = "security.capability";

FileStatus metadataToRestore(const FileStatus& recorded, const FileStatus& kept);

// The recorded attributes, a file capability only where the kept inode has the same.
std::vector<ExtendedAttribute> attributesToRestore(const std::vector<ExtendedAttribute>& recorded,
                                                   const std::vector<ExtendedAttribute>& kept);

bool holdsCapability(const std::vector<ExtendedAttribute>& attributes);

} // namespace wendrix
