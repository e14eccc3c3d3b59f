#include "support/FaultyFileOps.h"
#include "support/TempDir.h"
#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

class held_replacement : public ::testing::Test {
protected:
    held_replacement() { writeFile(temp / "page.htm", "the run's bytes"); }

    FileStatus statusOfPage() {
        FileStatus status;
        std::error_code ec;
        EXPECT_TRUE(files.statusAt(dir.fd(), "page.htm", status, ec)) << ec.message();
        return status;
    }

    // A complete copy beside the page, as undo makes one.
    std::unique_ptr<CreatedFile> copyOf(const std::string& bytes) {
        auto copy = std::make_unique<CreatedFile>(files, dir, ".page.htm.");
        copy->write(bytes.data(), bytes.size());
        return copy;
    }

    std::size_t entriesOfDirectory() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()));
    }

    TempDir temp;
    PosixFileOps files;
    OpenedDirectory dir{files, temp.path().string()};
};

// The replaced file lives on through the descriptor handed back, its last name gone: it is
// freed when that descriptor is closed, not in the rename.
TEST_F(held_replacement, hands_back_the_replaced_file_open) {
    const FileStatus before = statusOfPage();
    const auto copy = copyOf("the original");
    const int held = putInPlaceHolding(files, *copy, "page.htm", "page.htm", before);
    ASSERT_LE(0, held);

    EXPECT_EQ("the original", readFile(temp / "page.htm"));
    EXPECT_EQ(1u, entriesOfDirectory()) << "the copy took the page's name";
    struct stat replaced {};
    ASSERT_EQ(0, ::fstat(held, &replaced));
    EXPECT_EQ(before.identity.inode, replaced.st_ino);
    EXPECT_EQ(0u, replaced.st_nlink);
    char bytes[64] = {};
    EXPECT_EQ(15, ::pread(held, bytes, sizeof bytes, 0));
    EXPECT_EQ("the run's bytes", std::string(bytes));
    EXPECT_EQ(0, ::close(held));
}

// What cannot be held is checked by its name, as putInPlace does: a page changed since it
// was read, or a link put in its place, stays; nothing is left open and no copy stays.
TEST_F(held_replacement, leaves_a_page_that_is_no_longer_the_file_read) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& page);
    };
    const Case cases[] = {
        {"written since", [](const fs::path& page) { writeFile(page, "an editor's bytes"); }},
        {"a link now",
         [](const fs::path& page) {
             fs::rename(page, page.parent_path() / "moved");
             fs::create_symlink("moved", page);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp / "moved");
        writeFile(temp / "page.htm", "the run's bytes");
        const FileStatus before = statusOfPage();
        c.change(temp / "page.htm");
        const std::string now =
            fs::is_symlink(temp / "page.htm") ? "" : readFile(temp / "page.htm");
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        {
            const auto copy = copyOf("the original");
            try {
                putInPlaceHolding(files, *copy, "page.htm", "page.htm", before);
                ADD_FAILURE() << "replaced a page that changed";
            } catch (const RunFailure& failure) {
                EXPECT_NE(std::string::npos,
                          failure.error().description.find(messages::pageChangedDuringRun()))
                    << failure.error().description;
            }
        }
        if (!now.empty())
            EXPECT_EQ(now, readFile(temp / "page.htm"));
        else
            EXPECT_TRUE(fs::is_symlink(temp / "page.htm"));
        const int next = ::dup(0);
        EXPECT_EQ(lowestFree, next) << "a descriptor was left open";
        ::close(next);
        EXPECT_EQ(fs::exists(temp / "moved") ? 2u : 1u, entriesOfDirectory());
    }
}

TEST(file_bytes, reads_every_byte_and_saves_the_last_read_where_the_size_is_known) {
    TempDir temp;
    struct Case {
        std::size_t bytes;
        std::size_t buffer;
        std::optional<std::uint64_t> size; // as the status gave it
        std::size_t reads;
    };
    const Case cases[] = {
        {100, 64, std::nullopt, 3}, // without the size: to the read that returns nothing
        {100, 64, 100, 2},
        {128, 64, 128, 3}, // a full buffer may not be the end
        {100, 64, 40, 2},  // grown since its status: still every byte
        {100, 64, 200, 3}, // shrunk since: to the end that is
        {0, 64, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " bytes, buffer " << c.buffer);
        std::string bytes;
        for (std::size_t i = 0; i < c.bytes; ++i)
            bytes.push_back(static_cast<char>('a' + i % 26));
        writeFile(temp / "page.htm", bytes);
        FaultyFileOps counting;
        const OpenedDirectory dir(counting, temp.path().string());
        const OpenedFile file(counting, dir, "page.htm");
        std::vector<char> buffer(c.buffer);
        std::string read;
        readAll(
            counting, buffer, file.fd(), file.path(),
            [&read](std::string_view piece) { read += piece; }, c.size);
        EXPECT_EQ(bytes, read);
        std::size_t reads = 0;
        for (const SeamCall& call : counting.calls)
            reads += call.call == Call::ReadAt;
        EXPECT_EQ(c.reads, reads);
    }
}

} // namespace
} // namespace wendrix::testing
