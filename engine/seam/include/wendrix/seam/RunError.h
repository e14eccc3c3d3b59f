#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace wendrix {

// Run-time error numbers shown to the user.
enum ErrorNumber : int {
    // A refusal of the program's own, whose description is the whole message.
    ownMessage = 0,
    OutOfMemory = 7,
    FileNotFound = 53,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    FileTooLarge = 60,
    DiskFull = 61,
    TooManyFiles = 67,
    PermissionDenied = 70,
    RenameAcrossDisks = 74,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

struct RunError {
    int number = 0;
    std::string description;
    // "number description", the text of the pass's error box.
    std::string message() const;
};

// The description of a number from the program's one table.
std::string describeError(int number);
// The error of that number; concerning, when given, names the file in the description.
RunError runErrorOf(int number, const std::string& concerning = {});
// Maps an operating system error to the table; concerning names the file in the description.
RunError runErrorFrom(const std::error_code& ec, const std::string& concerning = {});

class RunFailure : public std::runtime_error {
public:
    explicit RunFailure(RunError error);
    const RunError& error() const noexcept { return error_; }

private:
    RunError error_;
};

// A failure at one line of a page or stream, for a caller that words it its own way.
class LineFailure : public RunFailure {
public:
    LineFailure(RunError error, std::int64_t line) : RunFailure(std::move(error)), line_(line) {}
    std::int64_t line() const noexcept { return line_; }

private:
    std::int64_t line_;
};

} // namespace wendrix
