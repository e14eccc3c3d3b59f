#pragma once
// A file given on the command line, open for reading ("-": standard input, which stays open):
// the pairs, a plan, a list of names.

#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace wendrix::cli {

class InputFile {
public:
    // Without followLink a file named by a link is not opened (ELOOP), decided by the open
    // itself.
    explicit InputFile(const std::string& file, bool followLink = true);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0, or the errno of the open or of the look at what was opened.
    int error() const { return error_; }
    // What was opened, through its descriptor.
    const struct stat& status() const { return status_; }

    // Hands each piece read to take, in order, until the end or until take wants no more;
    // 0, or the errno of a read.
    int readPieces(const std::function<bool(std::string_view piece)>& take);

private:
    bool standardInput_;
    int fd_ = -1;
    int error_ = 0;
    struct stat status_ {};
};

} // namespace wendrix::cli
