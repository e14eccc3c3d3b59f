/*
 * Grades an input by its open error first, then by the owner and mode of the opened file.
 */
#include "wendrix/cli/TrustedInput.h"

#include <cerrno>
#include <unistd.h>

namespace wendrix::cli {

InputTrust trustOf(const InputFile& input, bool standardInput) {
    if (input.error() == ELOOP)
        return InputTrust::NotTrusted;
    if (input.error() != 0)
        return InputTrust::Unreadable;
    const struct stat& opened = input.status();
    // Mode 0664 fails, as 0664 & 022 leaves 020, the group's write bit; standard input skips both
    // tests.
    if (!standardInput && (opened.st_uid != ::geteuid() || (opened.st_mode & 022) != 0))
        return InputTrust::NotTrusted;
    return InputTrust::Trusted;
}

} // namespace wendrix::cli
