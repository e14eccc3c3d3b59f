#pragma once
// The folders of the journal, reached through descriptors. The state home is opened by its
// path, links and all: it is the user's own choice. The journal's own folders (wendrix/,
// runs/ and each run's) are made with mkdirat and opened from their parent's descriptor
// without following a link, and used only when they are the running user's and closed to
// group and others: whoever else could change one could make undo write where they like.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace wendrix {

enum class Missing { Make, Leave };

// The runs directory at runsPath, whose last two folders are the journal's. Empty when it
// does not exist and missing is Leave. Throws RunFailure: journalFolderRefused for a
// folder that may not be used, else the system's error.
std::unique_ptr<OpenedDirectory> openRunsDirectory(FileOps& files, const std::string& runsPath,
                                                   Missing missing);

// A folder of the journal in parent, checked as above; empty when there is none and
// missing is Leave. A folder made here is mode 0700 whatever the umask.
std::unique_ptr<OpenedDirectory> openJournalFolder(FileOps& files, const OpenedDirectory& parent,
                                                   const std::string& name, Missing missing);

// The folder at a real path (one without links), opened component by component from the
// root without following any link. Empty, with ec set, when a component is missing
// (ENOENT), a link or not a folder, or when the path is not one realpath gives (EINVAL).
std::unique_ptr<OpenedDirectory> openRealDirectory(FileOps& files, const std::string& realPath,
                                                   std::error_code& ec);

// Holds a flock on the directory for as long as it is open; false when ExclusiveIfFree
// finds it held. Throws RunFailure on other failures.
bool lockFolder(FileOps& files, const OpenedDirectory& folder, FileLock kind);

// "name (uid N)", or "uid N" for a number without a name.
std::string userName(uid_t uid);

} // namespace wendrix
