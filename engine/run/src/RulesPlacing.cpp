/*
 * Fills a temporary file in the target's directory with the rules' text and renames it over the
 * target's name. putRules runs the steps in a fixed order: compare the old file with the earlier
 * look, write the copy, record it in the journal, rename, then sync the directory. A journal entry
 * made for a rename that then fails is dropped again, so the journal does not list a change that
 * never happened. Once the rename is done, a failed directory sync is reported and not thrown.
 */
#include "RulesPlacing.h"

#include "wendrix/fs/ContentHash.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/seam/MapMessages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace {

constexpr mode_t newRulesMode = S_IFREG | 0644;

FileStatus newFileStatus() {
    FileStatus status;
    status.mode = newRulesMode;
    status.owner = ::geteuid();
    status.group = ::getegid();
    return status;
}

[[noreturn]] void changed(const std::string& file) {
    throw RunFailure({PathFileAccessError, shownText(file) + ": " + messages::rulesFileChanged()});
}

// Takes size, time and identity from the copy itself and hashes the text in memory. putRules calls
// it after applyMetadata, so the recorded status includes what that step changed.
WrittenPage writtenOf(const CreatedFile& copy, const std::string& text) {
    const FileStatus status = copy.status();
    ContentHash hash;
    hash.update(text);
    return {status.size, status.modified, status.identity, hash.hex()};
}

// Nothing, or a link, at the name: whatever else came there since is left alone.
void renameOverNoFile(FileOps& files, CreatedFile& copy, const std::string& name,
                      const std::string& file) {
    copy.close();
    FileStatus now;
    std::error_code ec;
    // A link passes this check because renaming over it replaces the link and leaves the file it
    // points to alone.
    if (files.statusAt(copy.dirFd(), name, now, ec) && !S_ISLNK(now.mode))
        changed(file);
    if (!files.renameAt(copy.dirFd(), copy.name(), copy.dirFd(), name, ec))
        throw RunFailure(runErrorFrom(ec, file));
    copy.keep();
}

// The journal's record of the file, and its original kept, before it is put in place.
std::optional<std::size_t> journalled(const RulesTarget& target, const RulesPlacing& placing,
                                      const OpenedFile* old, const FileStatus& original,
                                      const std::vector<ExtendedAttribute>& attributes,
                                      const WrittenPage& written) {
    if (!placing.journal || !placing.within)
        return std::nullopt;
    const std::size_t entry =
        placing.journal->keepWholeFile({placing.file, target.dir->fd(), old ? old->fd() : -1,
                                        original, attributes, written, *placing.within});
    try {
        placing.journal->flush();
    } catch (const RunFailure&) {
        // The rename has not happened yet, so the entry goes and the failure ends putRules with
        // the name untouched.
        placing.journal->drop(entry);
        throw;
    }
    return entry;
}

} // namespace

void putRules(RunContext& run, const RulesTarget& target, const RulesPlacing& placing) {
    FileOps& files = run.files;
    std::unique_ptr<OpenedFile> old;
    FileStatus wanted = newFileStatus();
    std::vector<ExtendedAttribute> attributes;
    if (target.replaced) {
        old = std::make_unique<OpenedFile>(files, *target.dir, target.name);
        wanted = old->status();
        // The status comes from the opened descriptor, so the file compared here is the one whose
        // attributes and descriptor are used below.
        if (!sameFileUnchanged(wanted, *target.replaced))
            changed(placing.file);
        attributes = attributesOf(files, old->fd(), old->path());
    }
    CreatedFile copy(files, *target.dir, "." + target.name + ".", placing.file, run.ledger());
    copy.write(placing.text.data(), placing.text.size());
    applyMetadata(files, copy, wanted, attributes);
    copy.syncData();
    const std::optional<std::size_t> entry =
        journalled(target, placing, old.get(), wanted, attributes, writtenOf(copy, placing.text));
    try {
        ReplacingLock replacing(files); // as pages are put in place, and undo puts them back
        replacing.hold(*target.dir);
        if (old)
            putInPlace(files, copy, target.name, placing.file, *target.replaced);
        else
            renameOverNoFile(files, copy, target.name, placing.file);
    } catch (const RunFailure&) {
        if (entry)
            placing.journal->drop(*entry);
        throw;
    }
    std::error_code ec;
    // The new file already stands at the name, and a RunFailure would tell the caller that the
    // name is as it was.
    if (!files.syncDirectory(target.dir->fd(), ec))
        reportRunError(run, runErrorFrom(ec, target.dir->path()));
    // Outside the run's start journalled kept nothing, so the journal gets the path alone.
    if (placing.journal && !placing.within) {
        try {
            placing.journal->wroteOutside(placing.outside);
        } catch (const RunFailure&) { // the listing of runs does not name it, and that is all
        }
    }
}

} // namespace wendrix
