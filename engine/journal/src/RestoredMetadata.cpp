/*
 * Works out what metadata to put back on a file from what was recorded and what kept holds,
 * touching no file itself. Set-id bits and capabilities come back only when both sides have them.
 */
#include "wendrix/journal/RestoredMetadata.h"

#include <algorithm>
#include <sys/stat.h>

namespace wendrix {

namespace {

constexpr mode_t permissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
// The sticky bit is handled together with the two set-id bits.
constexpr mode_t setIdBits = S_ISUID | S_ISGID | S_ISVTX;

bool isCapability(const ExtendedAttribute& attribute) {
    return attribute.name == capabilityAttribute;
}

} // namespace

// Type and permissions come from recorded, owner and group from kept. Recorded 04755 with kept
// 0755 gives 0755; with kept 04711 it gives 04755.
FileStatus metadataToRestore(const FileStatus& recorded, const FileStatus& kept) {
    FileStatus restored = recorded;
    restored.mode = (recorded.mode & ~(permissionBits | setIdBits)) |
                    (recorded.mode & permissionBits) | (recorded.mode & kept.mode & setIdBits);
    restored.owner = kept.owner;
    restored.group = kept.group;
    return restored;
}

std::vector<ExtendedAttribute> attributesToRestore(const std::vector<ExtendedAttribute>& recorded,
                                                   const std::vector<ExtendedAttribute>& kept) {
    std::vector<ExtendedAttribute> restored;
    for (const ExtendedAttribute& attribute : recorded) {
        const bool trusted =
            !isCapability(attribute) ||
            std::any_of(kept.begin(), kept.end(), [&attribute](const ExtendedAttribute& own) {
                // The value must be equal too; a different capability in kept does not let the
                // recorded one back.
                return isCapability(own) && own.value == attribute.value;
            });
        if (trusted)
            restored.push_back(attribute);
    }
    return restored;
}

bool holdsCapability(const std::vector<ExtendedAttribute>& attributes) {
    return std::any_of(attributes.begin(), attributes.end(), isCapability);
}

} // namespace wendrix
