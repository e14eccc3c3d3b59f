#include "JournalFixture.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/RunHistory.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t piece = 32ULL << 20;
constexpr std::uint64_t large = (80ULL << 20) + 3; // two pieces, then a tail

// A journal keeping one run, whose oldest run holds an original of `large` bytes ending in
// "END" (sparse: cheap to make), pruned by the test through a seam of its own.
class large_originals : public JournalFixture {
protected:
    static constexpr JournalLimits oneRun{1, 1ULL << 40};

    void SetUp() override {
        // Whether anything else has a file open is told by a lease, which some file
        // systems refuse: there every original goes whole, as under the last test's faults.
        writeFile(temp / "probe", "x");
        const int fd = ::open((temp / "probe").c_str(), O_WRONLY);
        std::error_code ec;
        const bool leases = fd >= 0 && files.openNowhereElse(fd, ec);
        ::close(fd);
        if (!leases)
            GTEST_SKIP() << "the file system of " << temp.str() << " takes no leases ("
                         << ec.message() << "): no original can be shrunk there";
    }

    int run(const std::string& name) {
        writeFile(site / name, "OLD");
        StoredRunJournal journal(files, runs, description(), oneRun);
        journal.pruneElsewhere();
        entry = replacePage(journal, site / name, "new");
        journal.finish();
        return *journal.number();
    }

    fs::path keepLargeOriginal() {
        const int number = run("large" + std::to_string(++runsMade) + ".htm");
        const fs::path folder = fs::path(runs) / std::to_string(number);
        const fs::path original = folder / storedOriginalName(entry);
        const int fd = ::open(original.c_str(), O_WRONLY);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(0, ::ftruncate(fd, static_cast<off_t>(large - 3)));
        EXPECT_EQ(3, ::pwrite(fd, "END", 3, static_cast<off_t>(large - 3)));
        ::close(fd);
        writeFile(folder / "size", std::to_string(large)); // as the run would have counted it
        return original;
    }

    void pushOutAndPrune(FaultyFileOps& through) {
        run("small" + std::to_string(++runsMade) + ".htm");
        const auto runsDirectory = openRunsDirectory(through, runs, Missing::Leave);
        ASSERT_TRUE(runsDirectory);
        pruneRuns(through, *runsDirectory, oneRun);
    }

    void expectOnlyTheLatestRun() {
        EXPECT_EQ(1u, listRuns(files, runs).size()) << "the pushed-out run is gone whole";
    }

    static std::vector<std::uint64_t> truncations(const FaultyFileOps& seen) {
        std::vector<std::uint64_t> sizes;
        for (const SeamCall& call : seen.callsOf(Call::Truncate))
            sizes.push_back(std::stoull(call.detail));
        return sizes;
    }

    std::size_t entry = 0;
    int runsMade = 0;
};

TEST_F(large_originals, go_in_flushed_pieces_only_once_their_run_is_no_longer_one) {
    const std::string name = keepLargeOriginal().filename().string();
    FaultyFileOps seen;
    pushOutAndPrune(seen);

    expectOnlyTheLatestRun();
    EXPECT_EQ((std::vector<std::uint64_t>{large - piece, large - 2 * piece}), truncations(seen));
    const auto at = [&](Call kind, const std::string& of) {
        const auto found =
            std::find_if(seen.calls.begin(), seen.calls.end(),
                         [&](const SeamCall& c) { return c.call == kind && c.name == of; });
        return found - seen.calls.begin();
    };
    const auto firstPiece = at(Call::Truncate, name);
    EXPECT_LT(at(Call::Remove, manifestName), firstPiece) << "undo could still read the run";
    EXPECT_TRUE(std::any_of(seen.calls.begin() + at(Call::Remove, manifestName),
                            seen.calls.begin() + firstPiece,
                            [](const SeamCall& c) { return c.call == Call::SyncDirectory; }))
        << "the manifest's removal was not flushed before a piece went";
    for (std::size_t i = 0; i + 1 < seen.calls.size(); ++i) {
        if (seen.calls[i].call == Call::Truncate) {
            EXPECT_EQ(Call::SyncData, seen.calls[i + 1].call) << "piece " << seen.calls[i].detail;
        }
    }
    EXPECT_LT(firstPiece, at(Call::Remove, name));
}

// What another name or another process still reaches of an original stays whole: only an
// original nothing else can see shrinks before it goes.
TEST_F(large_originals, stay_whole_while_anything_else_reaches_them) {
    struct Case {
        const char* holder;
        // Holds on to the original; gives what the holder reads of its last three bytes.
        std::function<std::function<std::string()>(const fs::path&)> hold;
    };
    const fs::path elsewhere = temp / "elsewhere.htm";
    const std::vector<Case> cases = {
        {"a second name",
         [&](const fs::path& original) {
             fs::create_hard_link(original, elsewhere);
             return [&] {
                 const std::string bytes = readFile(elsewhere);
                 fs::remove(elsewhere);
                 return bytes.size() == large ? bytes.substr(large - 3) : bytes.substr(0, 0);
             };
         }},
        {"a reader",
         [](const fs::path& original) {
             const int fd = ::open(original.c_str(), O_RDONLY);
             return std::function<std::string()>([fd] {
                 char end[3] = {};
                 const bool read = ::pread(fd, end, 3, static_cast<off_t>(large - 3)) == 3;
                 ::close(fd);
                 return read ? std::string(end, 3) : std::string();
             });
         }},
        {"a mapping, its descriptor closed",
         [](const fs::path& original) {
             const int fd = ::open(original.c_str(), O_RDONLY);
             void* mapped = ::mmap(nullptr, large, PROT_READ, MAP_SHARED, fd, 0);
             ::close(fd);
             return std::function<std::string()>([mapped] {
                 if (mapped == MAP_FAILED)
                     return std::string();
                 // Past a shrunk file's end, this read would end the test by SIGBUS.
                 std::string end(static_cast<const char*>(mapped) + large - 3, 3);
                 ::munmap(mapped, large);
                 return end;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        const std::function<std::string()> endSeen = c.hold(keepLargeOriginal());
        FaultyFileOps seen;
        pushOutAndPrune(seen);
        expectOnlyTheLatestRun();
        EXPECT_TRUE(truncations(seen).empty());
        EXPECT_EQ("END", endSeen());
    }
}

// Pieces are a courtesy to other runs: where they cannot be cut, the unlink frees it all.
TEST_F(large_originals, go_whole_where_they_cannot_be_cut) {
    struct Case {
        const char* refused;
        Call call;
        int error;
        std::size_t piecesTried;
    };
    const std::vector<Case> cases = {
        {"no leases on this file system", Call::OpenNowhereElse, EINVAL, 0},
        {"not to be opened for writing", Call::OpenForWriting, EACCES, 0},
        {"a piece refused", Call::Truncate, EIO, 1},
        {"the folder not flushed", Call::SyncDirectory, EIO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        const fs::path original = keepLargeOriginal();
        FaultyFileOps refusing(c.call, c.error, [](const SeamCall&) { return true; });
        pushOutAndPrune(refusing);
        expectOnlyTheLatestRun();
        EXPECT_EQ(c.piecesTried, refusing.callsOf(Call::Truncate).size());
        EXPECT_FALSE(fs::exists(original.parent_path()));
    }
}

// A run whose manifest cannot go is still one that undo reads: all it lists stays whole.
TEST_F(large_originals, stay_whole_where_their_runs_manifest_cannot_go) {
    const fs::path original = keepLargeOriginal();
    FaultyFileOps refusing(Call::Remove, EIO, FaultyFileOps::holding(manifestName));
    pushOutAndPrune(refusing);
    EXPECT_TRUE(refusing.callsOf(Call::Truncate).empty());
    EXPECT_EQ(large, fs::file_size(original));
    EXPECT_TRUE(fs::exists(original.parent_path() / manifestName));
    EXPECT_EQ(2u, listRuns(files, runs).size());
}

} // namespace
} // namespace wendrix::testing
