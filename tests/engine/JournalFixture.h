#pragma once
// Pages in a site of the test's own, a journal under a state directory of its own, and
// the steps of a run that replaces pages: through the real pass, or page by page as the
// pass does it, for the cases the pass cannot stage (a run killed mid-way).

#include "support/BoxedRun.h"
#include "support/FakeWindow.h"
#include "support/FaultyFileOps.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "wendrix/fs/ContentHash.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/StatePaths.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunSink.h"
#include "wendrix/walk/Action.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace wendrix::testing {

// What undo must give back of a page.
struct PageSnapshot {
    std::string bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::vector<std::pair<std::string, std::string>> attributes; // sorted by name
    friend bool operator==(const PageSnapshot&, const PageSnapshot&) = default;
};

inline void PrintTo(const PageSnapshot& page, std::ostream* out) {
    *out << "{" << page.bytes.size() << " bytes, mode " << std::oct << page.mode << std::dec
         << ", owner " << page.owner << ":" << page.group << ", attributes";
    for (const auto& [name, value] : page.attributes)
        *out << " " << name << "(" << value.size() << ")";
    *out << "}";
}

inline PageSnapshot snapshotOf(const std::filesystem::path& path) {
    PosixFileOps files;
    const OpenedDirectory dir(files, path.parent_path().string());
    const OpenedFile file(files, dir, path.filename().string());
    const FileStatus status = file.status();
    PageSnapshot page{readFile(path), status.mode, status.owner, status.group, {}};
    for (const ExtendedAttribute& attribute : attributesOf(files, file.fd(), file.path()))
        page.attributes.emplace_back(attribute.name, attribute.value);
    std::sort(page.attributes.begin(), page.attributes.end());
    return page;
}

// Answers OK to every message and keeps what it was shown.
class RecordingDialogs : public Dialogs {
public:
    Answer messageBox(const std::string& text, Buttons) override {
        shown.push_back(text);
        return Answer::Ok;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&) override {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return std::nullopt;
    }
    std::vector<std::string> shown;
};

class JournalFixture : public ::testing::Test {
protected:
    JournalFixture() {
        environment.set("XDG_STATE_HOME", (temp / "state").string());
        environment.set("TEMP", (temp / "tmp").string());
        std::filesystem::create_directories(temp / "tmp");
        std::filesystem::create_directories(site);
    }

    RunDescription description() const { return {site.string(), "OLD", "new"}; }

    // A journaled run of the real pass from site: one directory, or down to depth. Returns
    // the run's number in the journal, if it got one.
    std::optional<int> runPass(const std::string& search, const std::string& replace,
                               std::int64_t depth = 0, FileOps* through = nullptr,
                               bool dryRun = false) {
        FileOps& used = through ? *through : files;
        MainState state;
        state.searchText = search;
        state.replaceText = replace;
        state.caseSensitive = true;
        state.includeSubdirectories = depth > 0;
        state.depth = depth;
        BoxedRun boxed(dialogs, pointers, observer, used);
        RunContext& run = boxed.run;
        state.dryRun = dryRun;
        state.backupSuffix = backupSuffix;
        StoredRunJournal journal(used, runs, {site.string(), search, replace, {}, backupSuffix});
        run.journal = &journal;
        RunFrom(state, run, site.string());
        journal.finish();
        return journal.number();
    }

    // What the pass does with a page it replaces: a copy with the page's metadata, kept in
    // the journal, renamed over the page. Returns the journal's entry.
    std::size_t replacePage(RunJournal& journal, const std::filesystem::path& page,
                            const std::string& bytes, std::int64_t replacements = 1) {
        const OpenedDirectory dir(files, page.parent_path().string());
        const OpenedFile source(files, dir, page.filename().string());
        const FileStatus original = source.status();
        const std::vector<ExtendedAttribute> attributes =
            attributesOf(files, source.fd(), source.path());
        CreatedFile copy(files, dir, "." + source.name() + ".");
        copy.write(bytes.data(), bytes.size());
        applyMetadata(files, copy, original, attributes);
        copy.syncData();
        ContentHash hash;
        hash.update(bytes);
        const FileStatus written = copy.status();
        const std::size_t entry = journal.keep(
            source.path(), dir.fd(), source.fd(), original, attributes,
            {written.size, written.modified, written.identity, hash.hex()}, replacements);
        putInPlace(files, copy, source.name(), source.path(), original);
        return entry;
    }

    TempDir temp;
    ScopedEnvironment environment;
    std::filesystem::path site = temp / "site";
    PosixFileOps files;
    std::string runs = (temp / "state" / "wendrix" / "runs").string();
    std::string backupSuffix; // of the backups runPass puts beside the pages; empty: none
    RecordingDialogs dialogs;
    RecordingPointers pointers;
    RunSink observer;
};

} // namespace wendrix::testing
