#include "wendrix/pass/IdentitySet.h"

#include <algorithm>

namespace wendrix {

namespace {

// Merging the recent ones costs a pass over the sorted ones, scanning them a look at each:
// at 512, a run over 100,000 pages spends some tens of milliseconds on both.
constexpr std::size_t mostRecent = 512;

} // namespace

bool IdentitySet::insert(const FileIdentity& identity) {
    if (contains(identity))
        return false;
    recent_.push_back(identity);
    if (recent_.size() >= mostRecent)
        mergeRecent();
    return true;
}

bool IdentitySet::contains(const FileIdentity& identity) const {
    return std::binary_search(sorted_.begin(), sorted_.end(), identity) ||
           std::find(recent_.begin(), recent_.end(), identity) != recent_.end();
}

void IdentitySet::mergeRecent() {
    std::sort(recent_.begin(), recent_.end());
    const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
    sorted_.insert(sorted_.end(), recent_.begin(), recent_.end());
    std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end());
    recent_.clear();
}

} // namespace wendrix
