/*
 * Checks how the rewriting pass and its journal take turns: originals are handed over, then copies
 * are renamed over the pages. The journal and the file seam's hook append to one shared list of
 * steps, so a single comparison shows how keeps, drops and renames interleave. A test arranges its
 * failure and expected dialog first, runs the pass, then compares the steps and the pages on disk.
 */
#include "FaultTableFixture.h"
#include "wendrix/fs/ContentHash.h"
#include "wendrix/seam/RunJournal.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

// Keeps what the pass hands over, in the order of the seam's calls; refuses pages whose
// path holds refused.
class RecordingJournal : public RunJournal {
public:
    struct Kept {
        std::string path;
        std::string bytes; // read from the descriptor handed over, from its start
        FileStatus original;
        WrittenPage written;
        std::int64_t replacements;
    };

    explicit RecordingJournal(std::vector<std::string>& steps) : steps_(steps) {}

    std::size_t keep(const std::string& pagePath, int, int sourceFd, const FileStatus& original,
                     const std::vector<ExtendedAttribute>&, const WrittenPage& written,
                     std::int64_t replacements) override {
        // Throws before anything is recorded, so a refused page uses up no entry number. The empty
        // check is needed because find of an empty string matches every path.
        if (!refused.empty() && pagePath.find(refused) != std::string::npos)
            throw RunFailure(runErrorOf(DiskFull, "/journal"));
        // pread leaves the descriptor's own offset where the pass had it. A short read trims the
        // buffer, and a failed one (-1) becomes an empty string.
        std::string bytes(original.size, '\0');
        bytes.resize(static_cast<std::size_t>(
            std::max<ssize_t>(0, ::pread(sourceFd, bytes.data(), bytes.size(), 0))));
        kept.push_back({pagePath, bytes, original, written, replacements});
        steps_.push_back("keep " + std::to_string(kept.size() - 1));
        return kept.size() - 1;
    }
    void drop(std::size_t entry) override { steps_.push_back("drop " + std::to_string(entry)); }

    std::string refused;
    std::vector<Kept> kept;

private:
    std::vector<std::string>& steps_;
};

class journal : public FaultTableFixture {
protected:
    journal() {
        state.reportWhenDone = false;
        // Qualified because inside this class the plain name means the class itself, not the
        // inherited pointer.
        RewritePassFixture::journal = &recording;
        // Runs ahead of the call, so a rename that then fails is still listed.
        files.before = [this](const SeamCall& call) {
            if (call.call == Call::Rename)
                steps.push_back("rename " + call.detail);
        };
    }
    // Declared before recording, which holds a reference to it, and so destroyed after it.
    std::vector<std::string> steps;
    RecordingJournal recording{steps};
    FaultyFileOps files;
};

// Each original is kept just before its copy replaces it, with what the copy will be.
TEST_F(journal, keeps_each_original_before_its_rename) {
    writeFile(site / "same.htm", "nothing to change\n");
    // Taken before the pass, since the rename puts another inode under this name.
    const struct stat was = statusOf(site / "good.htm");

    runPass(files);

    EXPECT_EQ(steps,
              (std::vector<std::string>{"keep 0", "keep 1", "rename bad.htm", "rename good.htm"}));
    ASSERT_EQ(recording.kept.size(), 2u);
    const RecordingJournal::Kept& good = recording.kept[1];
    EXPECT_EQ(good.path, inSite("good.htm"));
    EXPECT_EQ(good.bytes, original);
    EXPECT_EQ(good.original.identity.inode, was.st_ino);
    EXPECT_EQ(good.replacements, 1);
    const struct stat now = statusOf(site / "good.htm");
    // A rename keeps the inode, so the copy described to keep is the very file now at the page's
    // path.
    EXPECT_EQ(good.written.identity.inode, now.st_ino);
    EXPECT_EQ(good.written.size, static_cast<std::uint64_t>(now.st_size));
    ContentHash hash;
    hash.update(rewritten);
    EXPECT_EQ(good.written.hash, hash.hex());
}

TEST_F(journal, drops_the_entry_of_a_page_not_replaced) {
    files.fail(Call::Rename, EACCES, FaultyFileOps::holding("bad.htm"));
    dialogs.expectMessage(errorMessage(PermissionDenied, inSite("bad.htm")), Buttons::Ok,
                          Answer::Ok);

    runPass(files);

    // Entry 0 is bad.htm; its failed rename is followed by its drop, and good.htm is still
    // replaced.
    EXPECT_EQ(steps, (std::vector<std::string>{"keep 0", "keep 1", "rename bad.htm", "drop 0",
                                               "rename good.htm"}));
    EXPECT_EQ(readFile(site / "bad.htm"), original);
}

// A run that is to be undone replaces no page whose original it could not keep.
TEST_F(journal, refusing_to_keep_the_original_stops_the_save) {
    recording.refused = "bad.htm";
    dialogs.expectMessage(RunError{DiskFull, messages::journalFailed(inSite("bad.htm")) +
                                                 runErrorOf(DiskFull, "/journal").description}
                              .message(),
                          Buttons::Ok, Answer::Ok);

    runPass(files);

    EXPECT_EQ(readFile(site / "bad.htm"), original);
    EXPECT_EQ(readFile(site / "good.htm"), rewritten);
    // good.htm gets entry 0 here, as the refusal recorded nothing.
    EXPECT_EQ(steps, (std::vector<std::string>{"keep 0", "rename good.htm"}));
    // No copy of the refused page stays beside it.
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"bad.htm", "good.htm"}));
}

} // namespace
} // namespace wendrix::testing
