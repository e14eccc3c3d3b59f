#include "wendrix/walk/SubdirectoryRun.h"

#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/Exclusions.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/RunStart.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/DepthAnswer.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <set>
#include <string>

namespace wendrix {

namespace {

// Depths other than 1 take at least two levels: 0 and below act as 2.
std::int64_t levelsToCollect(std::int64_t depth) {
    return depth == 1 ? 1 : std::max<std::int64_t>(depth, 2);
}

// Builds the directory list level by level through the engine's own listing, every
// directory reached from the start's descriptor.
class DirectoryCollector {
public:
    DirectoryCollector(const RunRequest& state, RunContext& run)
        : list_(run.directoryList), last_(run.lastDirectoryIndex), run_(run),
          listedPlaces_(run.listed), exclusions_(state.where) {}

    void collect(const std::string& start, std::int64_t levels) {
        list_.clear();
        listedPlaces_.clear();
        listed_.clear();
        list_.push_back(start);
        listedPlaces_.push_back({"", {}, ""});
        if (!openStart(start))
            return;
        addChildrenOf(0, false); // the first level is taken whole, whatever its size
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
    // The start, opened once by its path: the run's anchor. One that cannot be opened has
    // no sub-directories; its pass says why.
    bool openStart(const std::string& start) {
        PassMemory& memory = passMemoryOf(run_);
        try {
            memory.start = openRunStart(run_, start);
        } catch (const RunFailure&) {
            memory.start.reset();
            last_ = 0;
            return false;
        }
        run_.startDirectory = memory.start->realPath();
        start_ = memory.start;
        FileStatus status;
        std::error_code ec;
        if (run_.files.status(start_->directory()->fd(), status, ec)) {
            listed_.insert(status.identity);
            listedPlaces_.front().identity = status.identity;
        }
        return true;
    }

    // Expands the parents [first, end); false when the cap stopped the level.
    bool addLevelBelow(std::size_t first, std::size_t end) {
        for (std::size_t p = first; p < end; ++p)
            if (!addChildrenOf(p, true))
                return false;
        return true;
    }

    std::int64_t cap() const { return run_.directoryCap.value_or(directoryCap); }

    // Adds the sub-directories of the listed directory parent; false when the cap stopped
    // it. Below the first level an addition goes ahead only while the list's last index is
    // at most the cap.
    bool addChildrenOf(std::size_t parent, bool capApplies) {
        const std::string parentPath = list_[parent]; // the list grows below, so keep copies
        const ListedDirectory parentPlace = listedPlaces_[parent];
        std::vector<ListedDirectory> places;
        std::vector<DirectoryEntry> children = childrenOf(parentPath, parentPlace, places);
        std::vector<std::string> names;
        names.reserve(children.size());
        for (const DirectoryEntry& child : children)
            names.push_back(joinPath(parentPath, child.name));
        run_.sink.collectingDirectory(parentPath, names);
        for (std::size_t l = 0; l < children.size(); ++l) {
            // A directory met again through a link (or a link back up the tree) is listed
            // once, so no loop can grow the list.
            if (!listed_.insert(children[l].identity).second)
                continue;
            if (capApplies && lastIndex() > cap()) {
                run_.sink.note({messages::capMessage(cap())});
                return false;
            }
            run_.sink.subdirectoryAdded(l);
            list_.push_back(std::move(names[l]));
            listedPlaces_.push_back(std::move(places[l]));
        }
        return true;
    }

    // The sub-directories of parent, and in places where each is listed; links that lead
    // outside the start directory are not entered. A directory that cannot be reached or read
    // has none.
    std::vector<DirectoryEntry> childrenOf(const std::string& path, const ListedDirectory& parent,
                                           std::vector<ListedDirectory>& places) {
        std::vector<DirectoryEntry> entries;
        std::shared_ptr<OpenedDirectory> dir;
        try {
            dir = start_->openDirectory(parent.relative, path);
        } catch (const RunFailure&) {
            return entries;
        }
        std::error_code ec;
        if (!run_.files.listDirectory(dir->fd(), entries, ec))
            entries.clear();
        std::vector<DirectoryEntry> children;
        for (DirectoryEntry& child :
             subdirectoriesOf(withoutExcluded(std::move(entries), parent.resolved, exclusions_))) {
            ListedDirectory place{joinRelative(parent.relative, child.name), child.identity,
                                  joinRelative(parent.resolved, child.name)};
            if (child.kind == EntryKind::LinkToDirectory &&
                !leadsInside(joinPath(path, child.name), place))
                continue;
            child.identity = place.identity;
            children.push_back(std::move(child));
            places.push_back(std::move(place));
        }
        return children;
    }

    // A link to a directory is entered where it is reached from the start without leaving
    // it, and where what it reaches is not excluded (a link's own name says nothing of
    // that); place then takes what it reaches and where.
    bool leadsInside(const std::string& path, ListedDirectory& place) {
        try {
            const std::shared_ptr<OpenedDirectory> reached =
                start_->openDirectory(place.relative, path);
            const std::optional<std::string> real = run_.files.realPathAt(reached->fd(), ".");
            if (real && isWithin(*real, start_->realPath())) {
                place.resolved = pathBelow(*real, start_->realPath());
                if (excludedBelowStart(place.resolved, true, exclusions_))
                    return false;
            }
            FileStatus status;
            std::error_code ec;
            if (run_.files.status(reached->fd(), status, ec))
                place.identity = status.identity;
            return true;
        } catch (const RunFailure& failure) {
            reportRunError(run_, failure.error(), LeftAloneReason::Failed, std::nullopt, path);
            return false;
        }
    }

    static std::string joinRelative(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    std::int64_t lastIndex() const { return static_cast<std::int64_t>(list_.size()) - 1; }

    DirectoryList& list_;
    std::int64_t& last_;
    RunContext& run_;
    std::vector<ListedDirectory>& listedPlaces_;
    std::shared_ptr<RunStart> start_;
    std::set<FileIdentity> listed_;
    const Exclusions exclusions_;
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

// The listed directories in order, until the last asked for or a stop.
void rewriteEach(const RunRequest& state, RunContext& run, std::int64_t count) {
    for (std::int64_t i = 0; i < count && !run.totals.stopped; ++i) {
        // A stop asked for during the last page of a directory ends the run before the next.
        if (i > 0 && stopAsked(run))
            break;
        const auto index = static_cast<std::size_t>(i);
        const std::string& path = run.directoryList[index];
        // A list made by no walk of the run's (a caller's own) names its start first.
        if (index < run.listed.size() && passMemoryOf(run).start)
            RewriteListedDirectory(state, run, path, run.listed[index]);
        else
            RewriteFiles(state, run, path);
    }
}

} // namespace

std::optional<std::int64_t> AskDepth(Questions& questions, RunSink& sink) {
    const Reply reply =
        questions.ask(DepthQuestion{messages::depthPrompt(), messages::depthDefaultAnswer});
    if (reply.answer != Answer::Ok)
        return std::nullopt;
    const std::optional<std::int16_t> depth = parseDepthAnswer(reply.typed);
    if (!depth)
        sink.note({messages::depthAnswerMessage()});
    return depth;
}

void CollectDirectories(const RunRequest& state, RunContext& run, const std::string& start) {
    DirectoryCollector(state, run).collect(start, levelsToCollect(state.where.depth));
    run.sink.directoriesListed(
        {run.directoryList, run.lastDirectoryIndex, state.where.depth, true});
}

void RunDirectories(const RunRequest& state, RunContext& run) {
    const WindowHourglass hourglass(run.pointer);
    const auto count = std::min<std::int64_t>(run.lastDirectoryIndex + 1,
                                              static_cast<std::int64_t>(run.directoryList.size()));
    run.manyDirectories = count > 1;
    try {
        rewriteEach(state, run, count);
    } catch (...) {
        SyncRenamedDirectories(run);
        throw;
    }
    SyncRenamedDirectories(run);
}

} // namespace wendrix
