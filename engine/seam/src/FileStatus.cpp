/*
 * Compares identity, size and modification time to the nanosecond; one difference counts as
 * changed.
 */
#include "wendrix/seam/FileOps.h"

namespace wendrix {

bool sameFileUnchanged(const FileStatus& a, const FileStatus& b) {
    return a.identity == b.identity && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

} // namespace wendrix
