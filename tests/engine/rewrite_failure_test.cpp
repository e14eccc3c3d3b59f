/*
 * Runs the rewrite pass over small sites while one thing goes wrong, and checks what is left in
 * the site and in the temp directory and which messages were shown. File faults come from a
 * wrapper around the real operations that fails one kind of call for chosen files; faults in the
 * middle of a line are thrown out of a prompt. Up to a complete copy, a failure costs only the
 * page concerned: the source stays, the copy goes and the next page is worked. Once the copy is
 * complete, it is kept if it cannot be put in place.
 */
#include "RewritePassFixture.h"
#include "engine/RunError.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

enum class Call { Open, CreateUnique, Read, Write, Close, ApplyStatus, Rename };

// Real file operations, except that one call fails with a chosen error for the files
// that concerns picks: by path for the calls that take one, by descriptor for the others.
class FaultyFileOps : public PosixFileOps {
public:
    using Concerns = std::function<bool(const std::string& path)>;

    // The error is an errno value such as EACCES. One object fails one kind of call, each time it
    // concerns a chosen file, not just the first time.
    FaultyFileOps(Call call, int error, Concerns concerns = nameHoldsBad)
        : call_(call), error_(error), concerns_(std::move(concerns)) {}

    // Searches anywhere in the path, so it also picks the copy "bad.htm." with its unique ending
    // and the backup "bad.htm.kopie", while "good.htm" passes untouched.
    static bool nameHoldsBad(const std::string& path) {
        return path.find("bad.htm") != std::string::npos;
    }

    int openForReading(const std::string& path, std::error_code& ec) override {
        if (fails(Call::Open, path))
            return fail(ec, -1);
        // Remembers the descriptor as a source, since read is given no path by which to tell the
        // files apart.
        return track(sources_, path, PosixFileOps::openForReading(path, ec));
    }
    int createUnique(const std::string& dir, const std::string& prefix, mode_t mode,
                     std::string& createdPath, std::error_code& ec) override {
        // The full path does not exist yet, so the fault is judged by the prefix of the name; the
        // descriptor is tracked below by the path that was really created.
        if (fails(Call::CreateUnique, prefix))
            return fail(ec, -1);
        const int fd = PosixFileOps::createUnique(dir, prefix, mode, createdPath, ec);
        return track(created_, createdPath, fd);
    }
    std::ptrdiff_t read(int fd, char* buffer, std::size_t size, std::error_code& ec) override {
        if (call_ == Call::Read && sources_.count(fd))
            return fail(ec, -1);
        return PosixFileOps::read(fd, buffer, size, ec);
    }
    bool writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) override {
        // Fails before a byte is written, and only for tracked copies, so other files the pass may
        // write are not disturbed.
        if (call_ == Call::Write && created_.count(fd))
            return fail(ec, false);
        return PosixFileOps::writeAll(fd, data, size, ec);
    }
    bool close(int fd, std::error_code& ec) override {
        // Decided before the descriptor is forgotten below. It has to be forgotten because the
        // system hands the same number out again, and the next file would inherit the fault.
        const bool failing = call_ == Call::Close && created_.count(fd);
        sources_.erase(fd);
        created_.erase(fd);
        // The real close runs even when a failure is to be told, so that no descriptor leaks. The
        // chosen error is set after it, so the real call cannot overwrite it.
        const bool closed = PosixFileOps::close(fd, ec);
        return failing ? fail(ec, false) : closed;
    }
    bool applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) override {
        if (call_ == Call::ApplyStatus && created_.count(fd))
            return fail(ec, false);
        return PosixFileOps::applyModeAndOwner(fd, status, ec);
    }
    bool rename(const std::string& from, const std::string& to, std::error_code& ec) override {
        // Either end may be the chosen one: a copy moved over its source, or a file moved to its
        // backup name.
        if (fails(Call::Rename, from) || fails(Call::Rename, to))
            return fail(ec, false);
        return PosixFileOps::rename(from, to, ec);
    }

private:
    bool fails(Call call, const std::string& path) const {
        return call_ == call && concerns_(path);
    }
    // The result is what the failed call has to return: -1 for descriptors and byte counts, false
    // for the others.
    template <typename Result> Result fail(std::error_code& ec, Result result) const {
        ec.assign(error_, std::system_category());
        return result;
    }
    int track(std::set<int>& fds, const std::string& path, int fd) const {
        // A failed open gives a negative number, which must not enter the set; it is handed on
        // unchanged, with the error already in ec.
        if (fd >= 0 && concerns_(path))
            fds.insert(fd);
        return fd;
    }

    Call call_;
    int error_;
    Concerns concerns_;
    // Descriptors open at the moment, dropped again in close. Mutable because track is const.
    mutable std::set<int> sources_, created_;
};

enum class Named { Source, Copy, TempDir };

struct FaultCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
    Call call;
    int error;
    const char* messageStart; // then the path it names
    Named named;
    // Changes count once the file is read through, as those of a refused save do.
    std::int64_t reported = 1;
};

class failing_step : public RewritePassFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    // The report at the end gives each case a second message, which shows that the pass went on to
    // its end after the fault.
    failing_step() {
        state.reportWhenDone = true;
        writeFile(site / "bad.htm", "old\r\n");
        writeFile(site / "good.htm", "old\r\n");
    }
};

TEST_P(failing_step, leaves_the_source_and_goes_on) {
    const FaultCase& c = GetParam();
    FaultyFileOps files(c.call, c.error);
    AgreeingDialogs recording;

    runPass(files, recording);

    EXPECT_EQ(readFile(site / "bad.htm"), "old\r\n");
    EXPECT_EQ(readFile(site / "good.htm"), "new\r\n");
    EXPECT_TRUE(namesIn(temp.path()).empty());
    // Asserted, not just expected, because both messages are taken by index below.
    ASSERT_EQ(recording.shown.size(), 2u);
    const std::string& shown = recording.shown[0];
    // The ending of the copy's name is not known beforehand, so only the start of the message can
    // be compared.
    if (c.named == Named::Copy) // under a name of its own that starts with the page's
        EXPECT_TRUE(shown.starts_with(c.messageStart + inTemp("bad.htm."))) << shown;
    else
        EXPECT_EQ(shown,
                  c.messageStart + (c.named == Named::Source ? inSite("bad.htm") : temp.str()));
    // When the close fails, bad.htm has already been read through, so its change counts along with
    // that of good.htm and makes 2. In the other cases only good.htm counts.
    EXPECT_EQ(recording.shown[1], passReport(c.reported));
}

INSTANTIATE_TEST_SUITE_P(faults, failing_step,
                         ::testing::Values(FaultCase{"unreadable_source", Call::Open, EACCES,
                                                     "70 Permission denied: ", Named::Source},
                                           FaultCase{"read_error", Call::Read, EIO,
                                                     "57 Device I/O error: ", Named::Source},
                                           FaultCase{"disk_full", Call::Write, ENOSPC,
                                                     "61 Disk full: ", Named::Copy},
                                           FaultCase{"incomplete_copy_on_close", Call::Close, EIO,
                                                     "57 Device I/O error: ", Named::Copy, 2},
                                           FaultCase{"no_copy_possible", Call::CreateUnique, EMFILE,
                                                     "67 Too many files: ", Named::TempDir}),
                         [](const auto& info) { return std::string(info.param.name); });

// Faults that come after the copy is complete, when throwing it away would lose finished work.
struct PlacementCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
    Call call;
    int error;
    const char* messageStart;
    // A refused rename is told of the source, a mode that could not be applied of the copy. Either
    // way the second part of the message gives the place of the copy.
    bool namesTheCopy; // else the source
};

class failing_placement : public RewritePassFixture,
                          public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(failing_placement, keeps_the_rewritten_copy_and_says_where) {
    const PlacementCase& c = GetParam();
    writeFile(site / "bad.htm", "old\r\n");
    FaultyFileOps files(c.call, c.error);
    AgreeingDialogs recording;

    runPass(files, recording);

    EXPECT_EQ(readFile(site / "bad.htm"), "old\r\n");
    const std::vector<std::string> kept = namesIn(temp.path());
    // Without exactly one file kept, kept[0] below would be read from an empty list or be an
    // arbitrary choice.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(temp / kept[0]), "new\r\n");
    const std::string keptPath = inTemp(kept[0]);
    EXPECT_EQ(recording.shown,
              std::vector<std::string>{c.messageStart +
                                       (c.namesTheCopy ? keptPath : inSite("bad.htm")) +
                                       "\rThe rewritten text is kept in " + keptPath});
}

INSTANTIATE_TEST_SUITE_P(faults, failing_placement,
                         ::testing::Values(PlacementCase{"rename_refused", Call::Rename, EACCES,
                                                         "70 Permission denied: ", false},
                                           PlacementCase{"mode_not_applied", Call::ApplyStatus,
                                                         EPERM, "70 Permission denied: ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using rewrite_failure = RewritePassFixture;

TEST_F(rewrite_failure, temp_on_another_file_system_copies_beside_the_source) {
    writeFile(site / "bad.htm", "old\r\n");
    // A mode set on purpose, so that the check below shows it carried over from the source to the
    // file that replaces it.
    ASSERT_EQ(chmod((site / "bad.htm").c_str(), 0640), 0);
    const std::string tempDir = temp.str();
    // EXDEV is what rename gives across file systems. It hits renames from or to the temp
    // directory only, so one within the site still works and can put the copy made there in place.
    FaultyFileOps files(Call::Rename, EXDEV,
                        [&](const std::string& path) { return path.starts_with(tempDir); });

    runPass(files);

    EXPECT_EQ(readFile(site / "bad.htm"), "new\r\n");
    struct stat info {};
    ASSERT_EQ(stat((site / "bad.htm").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(namesIn(temp.path()).empty());
    // The copy beside the source must not stay behind under its own name.
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"bad.htm"});
}

TEST_F(rewrite_failure, failed_backup_is_reported_and_the_file_saved) {
    state.keepBackup = true;
    writeFile(site / "bad.htm", "old\r\n");
    // Only the move to the backup name fails. The rename that puts the new text in place has to
    // succeed, or the test would show a failed placement instead.
    FaultyFileOps files(Call::Rename, EACCES,
                        [](const std::string& path) { return path.ends_with(".kopie"); });
    dialogs.expectMessage("70 Permission denied: " + inTemp("bad.htm.kopie"), Buttons::Ok,
                          Answer::Ok);

    runPass(files);

    EXPECT_EQ(readFile(site / "bad.htm"), "new\r\n");
    EXPECT_TRUE(namesIn(temp.path()).empty());
}

struct MissingTempCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const MissingTempCase& c, std::ostream* out) { *out << c.name; }
    bool isFile; // else absent
};

class missing_temp : public RewritePassFixture,
                     public ::testing::WithParamInterface<MissingTempCase> {};

TEST_P(missing_temp, stops_the_pass_before_any_file) {
    const fs::path missing = temp / "missing";
    // A file of that name has to be treated like a missing directory, with the same message 76.
    if (GetParam().isFile)
        writeFile(missing, "not a directory");
    // Set for this test only, in place of the temp directory the other tests use.
    ScopedEnvironment tempHere{"TEMP", missing.string()};
    writeFile(site / "page.htm", "old\n");
    dialogs.expectMessage("76 Path not found: " + missing.string(), Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(site / "page.htm"), "old\n");
    // Nothing was selected and the pointer only ever set to its default, so the pass stopped
    // before it began to work or to show progress.
    EXPECT_TRUE(file1.selected.empty());
    EXPECT_EQ(pointers.screen, std::vector<Pointer>{Pointer::Default});
    EXPECT_TRUE(text2.hidden);
    EXPECT_EQ(text2.text, "");
}

INSTANTIATE_TEST_SUITE_P(cases, missing_temp,
                         ::testing::Values(MissingTempCase{"absent", false},
                                           MissingTempCase{"a_file", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fails at the first prompt about the page "bad"; agrees to everything else.
class FailingPromptDialogs : public AgreeingDialogs {
public:
    explicit FailingPromptDialogs(std::function<void()> failure) : failure_(std::move(failure)) {}
    Answer messageBox(const std::string& text, Buttons buttons) override {
        // Ok messages pass even if they name the page. The failure throws before the base class
        // records the prompt, so the question about "bad" is missing from what was shown.
        if (buttons == Buttons::YesNoQuestion && text.find("bad") != std::string::npos)
            failure_();
        return AgreeingDialogs::messageBox(text, buttons);
    }

private:
    std::function<void()> failure_;
};

struct InLineFailureCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const InLineFailureCase& c, std::ostream* out) { *out << c.name; }
    std::function<void()> failure;
    // What the failure itself shows, before the prompts of good.htm; empty when it is passed over
    // without a word.
    std::vector<std::string> messagesBeforeTheNextFile;
};

class failure_inside_a_line : public RewritePassFixture,
                              public ::testing::WithParamInterface<InLineFailureCase> {};

TEST_P(failure_inside_a_line, leaves_the_file_unsaved) {
    const InLineFailureCase& c = GetParam();
    // Without a question for each occurrence there would be no prompt in the middle of a line to
    // throw from.
    state.confirmEach = true;
    writeFile(site / "bad.htm", "bad old\n");
    writeFile(site / "good.htm", "good old\n");
    FailingPromptDialogs failing(c.failure);

    runPass(posixFiles, failing);

    EXPECT_EQ(readFile(site / "bad.htm"), "bad old\n");
    EXPECT_EQ(readFile(site / "good.htm"), "good new\n");
    EXPECT_TRUE(namesIn(temp.path()).empty());
    std::vector<std::string> expected = c.messagesBeforeTheNextFile;
    // The pass has to go on to good.htm with its usual questions: one for the occurrence, then one
    // for saving with a count of 1, in which the failed page has no part.
    expected.push_back("line:\rgood old\r\r=>OLD<=  replace by  =>new<=\r");
    expected.push_back(saveQuestion(1));
    EXPECT_EQ(failing.shown, expected);
}

// Two failures of different kinds, both of which leave the page unsaved: lack of memory is
// reported as message 7, an invalid call shows nothing.
INSTANTIATE_TEST_SUITE_P(failures, failure_inside_a_line,
                         ::testing::Values(InLineFailureCase{"out_of_memory",
                                                             [] { throw std::bad_alloc(); },
                                                             {"7 Out of memory"}},
                                           InLineFailureCase{
                                               "invalid_call_passed_over_silently",
                                               [] { throw RunFailure(runErrorOf(InvalidCall)); },
                                               {}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
