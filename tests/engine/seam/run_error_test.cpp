/*
 * Checks how system errors become the numbered errors a run reports. An errno value is wrapped in
 * an error_code, mapped to a number with a description, and put together as a message, with the
 * file's name at the end when one is given.
 */
#include "wendrix/seam/RunError.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <system_error>

namespace wendrix {
namespace {

std::error_code osError(int code) {
    return {code, std::system_category()};
}

struct ErrnoCase {
    int code;
    int number;
};

TEST(run_error, maps_system_errors_to_the_table) {
    // Several codes may share a number: EACCES, EPERM and EROFS all come out as 70.
    const ErrnoCase cases[] = {
        {ENOENT, 53}, {EIO, 57},     {EEXIST, 58}, {ENOSPC, 61}, {EDQUOT, 61},
        {EMFILE, 67}, {EACCES, 70},  {EPERM, 70},  {EROFS, 70},  {EXDEV, 74},
        {EISDIR, 75}, {ENOTDIR, 76}, {ENOMEM, 7},  {EINVAL, 75}, {EBADF, 75},
    };
    for (const ErrnoCase& c : cases)
        EXPECT_EQ(runErrorFrom(osError(c.code)).number, c.number) << std::strerror(c.code);
}

TEST(run_error, every_system_error_comes_out_as_a_number_of_the_table) {
    // The range takes in 0 and codes that no error uses. 9999 stands for a number outside the
    // table, so getting its description would mean that a code was not mapped.
    for (int code = 0; code < 200; ++code) {
        const RunError error = runErrorFrom(osError(code));
        EXPECT_NE(error.description, describeError(9999)) << code; // a number of the table
    }
}

TEST(run_error, message_is_number_blank_description_naming_the_file) {
    EXPECT_EQ(runErrorFrom(osError(EACCES), "/site/a.htm").message(),
              "70 Permission denied: /site/a.htm");
    EXPECT_EQ(runErrorFrom(osError(ENOSPC)).message(), "61 Disk full");
    EXPECT_EQ(runErrorOf(PathNotFound, "/no/temp").message(), "76 Path not found: /no/temp");
    // The std::string makes this compare the characters and not two pointers.
    EXPECT_EQ(RunFailure(runErrorOf(OutOfMemory)).what(), std::string("7 Out of memory"));
}

} // namespace
} // namespace wendrix
