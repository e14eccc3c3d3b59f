#pragma once
// A set of file identities kept in 16 bytes each, for the files a run has met: a run over
// a hundred thousand pages holds two such sets, so a node per identity would be most of its
// memory.

#include "wendrix/seam/FileOps.h"

#include <cstddef>
#include <vector>

namespace wendrix {

class IdentitySet {
public:
    // False when identity was in the set already.
    bool insert(const FileIdentity& identity);
    bool contains(const FileIdentity& identity) const;
    std::size_t size() const { return sorted_.size() + recent_.size(); }

private:
    void mergeRecent();

    std::vector<FileIdentity> sorted_; // in order, searched by halves
    std::vector<FileIdentity> recent_; // the latest few, searched one by one
};

} // namespace wendrix
