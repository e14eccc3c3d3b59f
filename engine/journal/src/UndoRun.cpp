#include "wendrix/journal/UndoRun.h"

#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/ShownText.h"

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace wendrix {

namespace {

constexpr std::size_t bufferBytes = 1 << 20;

enum class PageNow { AsTheRunLeftIt, AsBeforeTheRun, Changed };

class RunUndo {
public:
    RunUndo(FileOps& files, const StoredRun& run, UndoResult& result)
        : files_(files), run_(run), result_(result), buffer_(bufferBytes) {}

    void undo() {
        const std::vector<JournalPage>& pages = run_.manifest.pages;
        for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
            try {
                undoPage(*page);
            } catch (const RunFailure& failure) {
                result_.failures.push_back(failure.error());
            }
        }
        std::reverse(result_.changedSince.begin(), result_.changedSince.end());
    }

private:
    void undoPage(const JournalPage& page) {
        const std::size_t slash = page.path.rfind('/');
        const std::unique_ptr<OpenedDirectory> dir =
            openDirectory(slash == 0 ? "/" : page.path.substr(0, slash));
        const std::string name = page.path.substr(slash + 1);
        if (!dir || !isRegularFile(*dir, name)) {
            result_.changedSince.push_back(page.path);
            return;
        }
        const OpenedFile current(files_, *dir, name);
        const FileStatus now = current.status();
        switch (compare(page, current, now)) {
        case PageNow::AsBeforeTheRun:
            ++result_.restored;
            return;
        case PageNow::Changed:
            result_.changedSince.push_back(page.path);
            return;
        case PageNow::AsTheRunLeftIt:
            putBack(page, *dir, name, now);
            ++result_.restored;
        }
    }

    // Empty when the directory is gone, and the page with it.
    std::unique_ptr<OpenedDirectory> openDirectory(const std::string& path) {
        try {
            return std::make_unique<OpenedDirectory>(files_, path);
        } catch (const RunFailure& failure) {
            if (failure.error().number == FileNotFound || failure.error().number == PathNotFound)
                return nullptr;
            throw;
        }
    }

    // False when the page is gone or something else took its name.
    bool isRegularFile(const OpenedDirectory& dir, const std::string& name) {
        FileStatus status;
        std::error_code ec;
        if (files_.statusAt(dir.fd(), name, status, ec))
            return S_ISREG(status.mode);
        if (ec == std::errc::no_such_file_or_directory)
            return false;
        throw RunFailure(runErrorFrom(ec, dir.pathOf(name)));
    }

    PageNow compare(const JournalPage& page, const OpenedFile& current, const FileStatus& now) {
        const bool sizeAsWritten = now.size == page.written.size;
        if (!sizeAsWritten && now.size != page.original.size)
            return PageNow::Changed;
        const std::string hash = contentHashOf(files_, buffer_, current.fd(), current.path());
        if (sizeAsWritten && hash == page.written.hash)
            return PageNow::AsTheRunLeftIt;
        if (now.size == page.original.size && hash == hashOfOriginal(page))
            return PageNow::AsBeforeTheRun;
        return PageNow::Changed;
    }

    std::string hashOfOriginal(const JournalPage& page) {
        const std::unique_ptr<OpenedFile> stored = openOriginal(page);
        return contentHashOf(files_, buffer_, stored->fd(), stored->path());
    }

    // The original as the run kept it. A kept link is the original's own file: one that
    // was written to since (through another name or a descriptor left open) is no longer it.
    std::unique_ptr<OpenedFile> openOriginal(const JournalPage& page) {
        auto stored = std::make_unique<OpenedFile>(files_, *run_.folder, page.storedName);
        const FileStatus kept = stored->status();
        const bool linked = kept.identity == page.original.identity;
        if (kept.size != page.original.size || (linked && !sameFileUnchanged(kept, page.original)))
            throw RunFailure(
                {PathFileAccessError, shownText(page.path) + ": " + messages::keptOriginalChanged});
        return stored;
    }

    void putBack(const JournalPage& page, const OpenedDirectory& dir, const std::string& name,
                 const FileStatus& now) {
        const std::unique_ptr<OpenedFile> stored = openOriginal(page);
        CreatedFile copy(files_, dir, "." + name + ".");
        readAll(files_, buffer_, stored->fd(), stored->path(),
                [&copy](std::string_view bytes) { copy.write(bytes.data(), bytes.size()); });
        applyMetadata(files_, copy, page.original, page.attributes);
        copy.syncData();
        copy.close();
        putInPlace(files_, copy, name, page.path, now);
        std::error_code ec;
        if (!files_.syncDirectory(dir.fd(), ec))
            throw RunFailure(runErrorFrom(ec, dir.path()));
    }

    FileOps& files_;
    const StoredRun& run_;
    UndoResult& result_;
    std::vector<char> buffer_;
};

std::optional<StoredRun> runToUndo(FileOps& files, const std::string& runsDirectory,
                                   std::optional<int> number, UndoResult& result) {
    if (number) {
        std::optional<StoredRun> run = openRun(files, runsDirectory, *number);
        result.status = run ? UndoStatus::Undone : UndoStatus::NoSuchRun;
        result.run.number = *number;
        return run;
    }
    const std::optional<RunRecord> last = lastRun(files, runsDirectory);
    if (!last)
        return std::nullopt;
    result.status = UndoStatus::Undone;
    return openRun(files, runsDirectory, last->number);
}

} // namespace

UndoResult undoRun(FileOps& files, const std::string& runsDirectory, std::optional<int> number) {
    UndoResult result;
    const std::optional<StoredRun> run = runToUndo(files, runsDirectory, number, result);
    if (!run)
        return result;
    result.run = recordOf(*run);
    if (run->undone) {
        result.status = UndoStatus::AlreadyUndone;
        return result;
    }
    RunUndo(files, *run, result).undo();
    if (result.failures.empty()) {
        try {
            writeJournalFile(files, *run->folder, undoneMarkName, {});
        } catch (const RunFailure& failure) {
            result.failures.push_back(failure.error());
        }
    }
    result.status = result.failures.empty() ? UndoStatus::Undone : UndoStatus::Incomplete;
    return result;
}

std::vector<std::string> undoMessages(const UndoResult& result) {
    switch (result.status) {
    case UndoStatus::NothingToUndo:
        return {messages::nothingToUndo};
    case UndoStatus::NoSuchRun:
        return {messages::noSuchRun(result.run.number)};
    case UndoStatus::AlreadyUndone:
        return {messages::runAlreadyUndone(result.run.number)};
    case UndoStatus::Undone:
    case UndoStatus::Incomplete:
        break;
    }
    std::vector<std::string> shown{messages::pagesRestored(result.restored)};
    if (!result.changedSince.empty())
        shown.push_back(messages::changedSinceRun(result.changedSince));
    for (const RunError& failure : result.failures)
        shown.push_back(failure.message());
    return shown;
}

} // namespace wendrix
