#pragma once
// The suffix that names the backups beside the pages, checked before a run begins.

#include <string>
#include <vector>

namespace wendrix {

// Why suffix cannot name the backups beside the pages that patterns take, or empty where it
// can: it is empty, holds a '/' or a NUL, or makes the backup of some page a name that one of
// the patterns takes (as the listing matches them), so that the next run would rewrite the
// backups as pages.
std::string backupSuffixRefusal(const std::string& suffix,
                                const std::vector<std::string>& patterns);

} // namespace wendrix
