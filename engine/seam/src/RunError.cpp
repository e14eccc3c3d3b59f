/*
 * Turns an error number or a std::error_code into the text shown to the user. An error code is
 * first mapped to a number, the number is looked up and translated, and the name it concerns is
 * appended through shownText. RunError::message() puts the number in front, and RunFailure carries
 * the error as an exception.
 */
#include "wendrix/seam/RunError.h"

#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cerrno>
#include <map>

namespace wendrix {

namespace {

// The English texts, each shown in the language in use.
const std::map<int, const char*>& descriptions() {
    // Built once and kept in English; describeError translates at each call.
    static const std::map<int, const char*> table = {
        {OutOfMemory, text::N_("Out of memory")},
        {FileNotFound, text::N_("File not found")},
        {DeviceIoError, text::N_("Device I/O error")},
        {FileAlreadyExists, text::N_("File already exists")},
        {FileTooLarge, text::N_("File too large")},
        {DiskFull, text::N_("Disk full")},
        {TooManyFiles, text::N_("Too many files")},
        {PermissionDenied, text::N_("Permission denied")},
        {RenameAcrossDisks, text::N_("Can't rename with different drive")},
        {PathFileAccessError, text::N_("Path/File access error")},
        {PathNotFound, text::N_("Path not found")},
    };
    return table;
}

// Anything without a closer match is an access error.
int numberForErrno(int code) {
    switch (code) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return DiskFull;
    case EFBIG: // a file-size limit, not a full disk
        return FileTooLarge;
    case EIO:
        return DeviceIoError;
    case EEXIST:
        return FileAlreadyExists;
    case EMFILE:
    case ENFILE:
        return TooManyFiles;
    case EXDEV:
        return RenameAcrossDisks;
    case ENOMEM:
        return OutOfMemory;
    default:
        return PathFileAccessError;
    }
}

} // namespace

std::string RunError::message() const {
    // An ownMessage text stands alone. Otherwise the number leads: EACCES ends as the
    // PermissionDenied number, a space and the description.
    if (number == ownMessage)
        return description;
    return std::to_string(number) + " " + description;
}

std::string describeError(int number) {
    const auto found = descriptions().find(number);
    // A number without an entry gets the general text instead of failing.
    return text::tr(found != descriptions().end()
                        ? found->second
                        : text::N_("Application-defined or object-defined error"));
}

RunError runErrorOf(int number, const std::string& concerning) {
    std::string description = describeError(number);
    if (!concerning.empty())
        description += ": " + shownText(concerning);
    return {number, std::move(description)};
}

RunError runErrorFrom(const std::error_code& ec, const std::string& concerning) {
    // The same value means something else in another category, so only these two are read as
    // errno.
    const bool isErrno =
        ec.category() == std::system_category() || ec.category() == std::generic_category();
    return runErrorOf(isErrno ? numberForErrno(ec.value()) : PathFileAccessError, concerning);
}

// The base is initialized before error_, so message() is read before the error is moved from.
RunFailure::RunFailure(RunError error)
    : std::runtime_error(error.message()), error_(std::move(error)) {}

} // namespace wendrix
