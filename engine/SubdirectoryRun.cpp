#include "engine/SubdirectoryRun.h"

#include "engine/DepthAnswer.h"
#include "engine/RewriteFiles.h"

#include <algorithm>
#include <set>
#include <string>

namespace wendrix {

namespace {

std::string capMessage() {
    return "Sorry, maximaal " + std::to_string(directoryCap) + " (sub)directory's...";
}

// Depths other than 1 take at least two levels: 0 and below act as 2.
std::int64_t levelsToCollect(std::int64_t depth) {
    return depth == 1 ? 1 : std::max<std::int64_t>(depth, 2);
}

// Builds the directory list level by level, moving Dir1 from parent to parent.
class DirectoryCollector {
public:
    DirectoryCollector(MainState& state, EngineWindow& window, FileOps& files)
        : list_(state.directoryList), last_(state.lastDirectoryIndex), window_(window),
          files_(files) {}

    void collect(std::int64_t levels) {
        startList();
        addChildrenOfCurrent(false); // the first level is taken whole, whatever its size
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
    void startList() {
        list_.clear();
        list_.push_back(window_.dir1.path());
        listed_.clear();
        claimIfUnlisted(list_.front());
    }

    // Expands the parents [first, end); false when the cap stopped the level.
    bool addLevelBelow(std::size_t first, std::size_t end) {
        for (std::size_t p = first; p < end; ++p) {
            const std::string parent = list_[p]; // the list grows below, so keep a copy
            window_.text2.setText(parent);
            window_.dir1.setPath(parent);
            if (!addChildrenOfCurrent(true))
                return false;
        }
        return true;
    }

    // Adds the sub-directories that Dir1 shows; false when the cap stopped it. Below the
    // first level an addition goes ahead only while the list's last index is at most the cap.
    bool addChildrenOfCurrent(bool capApplies) {
        DirectoryListView& dir1 = window_.dir1;
        const std::size_t count = dir1.listCount();
        for (std::size_t l = 0; l < count; ++l) {
            std::string child = dir1.list(l);
            if (!claimIfUnlisted(child))
                continue;
            if (capApplies && lastIndex() > directoryCap) {
                window_.dialogs.messageBox(capMessage(), Buttons::Ok);
                return false;
            }
            dir1.setListIndex(l);
            list_.push_back(std::move(child));
        }
        return true;
    }

    std::int64_t lastIndex() const { return static_cast<std::int64_t>(list_.size()) - 1; }

    // Records the directory as listed; false when it already was. A directory met again
    // through a link (or a link back up the tree) is listed once, so no loop can grow the
    // list. One whose identity cannot be read (gone meanwhile) is listed all the same:
    // Dir1 cannot read into it either, so it leads nowhere.
    bool claimIfUnlisted(const std::string& path) {
        const std::optional<FileIdentity> identity = files_.identity(path);
        return !identity || listed_.insert(*identity).second;
    }

    DirectoryList& list_;
    std::int64_t& last_;
    EngineWindow& window_;
    FileOps& files_;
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

bool CollectDirectories(MainState& state, EngineWindow& window, FileOps& files) {
    const std::optional<std::string> answer =
        window.dialogs.inputBox(depthPrompt, depthDefaultAnswer);
    if (!answer)
        return false;
    const std::optional<std::int16_t> depth = parseDepthAnswer(*answer);
    if (!depth) {
        window.dialogs.messageBox(depthAnswerMessage, Buttons::Ok);
        return false;
    }
    state.depth = *depth;
    DirectoryCollector(state, window, files).collect(levelsToCollect(state.depth));
    return true;
}

void RunDirectories(MainState& state, EngineWindow& window, FileOps& files, BackupNames& backups) {
    const WindowHourglass hourglass(window.pointer);
    const auto count = std::min<std::int64_t>(
        state.lastDirectoryIndex + 1, static_cast<std::int64_t>(state.directoryList.size()));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string directory = state.directoryList[static_cast<std::size_t>(i)];
        window.text2.setText(directory);
        window.dir1.setPath(directory);
        RewriteFiles(state, window, files, backups);
    }
}

} // namespace wendrix
