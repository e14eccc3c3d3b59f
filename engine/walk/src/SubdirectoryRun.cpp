#include "wendrix/walk/SubdirectoryRun.h"

#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/walk/DepthAnswer.h"

#include <algorithm>
#include <set>
#include <string>

namespace wendrix {

namespace {

// Depths other than 1 take at least two levels: 0 and below act as 2.
std::int64_t levelsToCollect(std::int64_t depth) {
    return depth == 1 ? 1 : std::max<std::int64_t>(depth, 2);
}

// Builds the directory list level by level through the engine's own listing.
class DirectoryCollector {
public:
    DirectoryCollector(MainState& state, RunContext& run)
        : list_(state.directoryList), last_(state.lastDirectoryIndex), run_(run) {}

    void collect(const std::string& start, std::int64_t levels) {
        list_.clear();
        list_.push_back(start);
        listed_.clear();
        if (const std::optional<FileIdentity> identity = identityOf(start))
            listed_.insert(*identity);
        addChildrenOf(start, false); // the first level is taken whole, whatever its size
        last_ = lastIndex();
        std::size_t parentsFirst = 1; // the parents of a level are the level above it
        for (std::int64_t level = 2; level <= levels; ++level) {
            const std::size_t parentsEnd = list_.size();
            if (parentsFirst == parentsEnd || !addLevelBelow(parentsFirst, parentsEnd))
                return;
            last_ = lastIndex();
            parentsFirst = parentsEnd;
        }
    }

private:
    // Expands the parents [first, end); false when the cap stopped the level.
    bool addLevelBelow(std::size_t first, std::size_t end) {
        for (std::size_t p = first; p < end; ++p) {
            const std::string parent = list_[p]; // the list grows below, so keep a copy
            if (!addChildrenOf(parent, true))
                return false;
        }
        return true;
    }

    // Adds the sub-directories of parent; false when the cap stopped it. Below the first
    // level an addition goes ahead only while the list's last index is at most the cap.
    bool addChildrenOf(const std::string& parent, bool capApplies) {
        std::vector<DirectoryEntry> children = childrenOf(parent);
        std::vector<std::string> names;
        for (const DirectoryEntry& child : children)
            names.push_back(joinPath(parent, child.name));
        run_.observer.collectingDirectory(parent, names);
        for (std::size_t l = 0; l < children.size(); ++l) {
            // A directory met again through a link (or a link back up the tree) is listed
            // once, so no loop can grow the list.
            if (!listed_.insert(children[l].identity).second)
                continue;
            if (capApplies && lastIndex() > directoryCap) {
                run_.dialogs.messageBox(messages::capMessage(directoryCap), Buttons::Ok);
                return false;
            }
            run_.observer.subdirectoryAdded(l);
            list_.push_back(std::move(names[l]));
        }
        return true;
    }

    // The sub-directories of parent; links that lead outside the start directory are
    // not entered. A directory that cannot be read has none.
    std::vector<DirectoryEntry> childrenOf(const std::string& parent) {
        std::vector<DirectoryEntry> entries;
        std::error_code ec;
        const int fd = run_.files.openDirectory(parent, ec);
        if (fd < 0)
            return entries;
        if (!run_.files.listDirectory(fd, entries, ec))
            entries.clear();
        std::vector<DirectoryEntry> children = subdirectoriesOf(entries);
        std::erase_if(children, [&](const DirectoryEntry& child) {
            return child.kind == EntryKind::LinkToDirectory && !leadsInside(fd, parent, child.name);
        });
        run_.files.close(fd, ec);
        return children;
    }

    bool leadsInside(int parentFd, const std::string& parent, const std::string& name) {
        const std::optional<std::string> target = run_.files.realPathAt(parentFd, name);
        if (target && isWithin(*target, run_.startDirectory))
            return true;
        reportRunError(run_, {PathFileAccessError,
                              joinPath(parent, name) + ": " + messages::linkLeadsOutside});
        return false;
    }

    std::optional<FileIdentity> identityOf(const std::string& path) {
        std::error_code ec;
        const int fd = run_.files.openDirectory(path, ec);
        if (fd < 0)
            return std::nullopt;
        FileStatus status;
        const bool known = run_.files.status(fd, status, ec);
        run_.files.close(fd, ec);
        return known ? std::optional<FileIdentity>(status.identity) : std::nullopt;
    }

    std::int64_t lastIndex() const { return static_cast<std::int64_t>(list_.size()) - 1; }

    DirectoryList& list_;
    std::int64_t& last_;
    RunContext& run_;
    std::set<FileIdentity> listed_;
};

// Keeps the window's hourglass up for the whole run, also when a pass throws.
class WindowHourglass {
public:
    explicit WindowHourglass(MousePointers& pointer) : pointer_(pointer) {
        pointer_.setWindowPointer(Pointer::Hourglass);
    }
    ~WindowHourglass() { pointer_.setWindowPointer(Pointer::Default); }
    WindowHourglass(const WindowHourglass&) = delete;
    WindowHourglass& operator=(const WindowHourglass&) = delete;

private:
    MousePointers& pointer_;
};

} // namespace

bool AskDepth(MainState& state, Dialogs& dialogs) {
    const std::optional<std::string> answer =
        dialogs.inputBox(messages::depthPrompt, messages::depthDefaultAnswer);
    if (!answer)
        return false;
    const std::optional<std::int16_t> depth = parseDepthAnswer(*answer);
    if (!depth) {
        dialogs.messageBox(messages::depthAnswerMessage, Buttons::Ok);
        return false;
    }
    state.depth = *depth;
    return true;
}

void CollectDirectories(MainState& state, RunContext& run, const std::string& start) {
    DirectoryCollector(state, run).collect(start, levelsToCollect(state.depth));
}

void RunDirectories(MainState& state, RunContext& run) {
    const WindowHourglass hourglass(run.pointer);
    const auto count = std::min<std::int64_t>(
        state.lastDirectoryIndex + 1, static_cast<std::int64_t>(state.directoryList.size()));
    for (std::int64_t i = 0; i < count && !run.totals.stopped; ++i) {
        // A stop asked for during the last page of a directory ends the run before the next.
        if (i > 0 && run.observer.stopRequested()) {
            run.totals.stopped = true;
            break;
        }
        RewriteFiles(state, run, state.directoryList[static_cast<std::size_t>(i)]);
    }
}

} // namespace wendrix
