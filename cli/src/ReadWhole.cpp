/*
 * Appends a whole file to bytes and returns 0 or the error number; a read that fails midway leaves
 * the pieces already appended.
 */
#include "wendrix/cli/ReadWhole.h"

#include "wendrix/cli/InputFile.h"

namespace wendrix::cli {

int readWhole(const std::string& file, std::string& bytes) {
    InputFile input(file);
    if (input.error() != 0)
        return input.error();
    return input.readPieces([&](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
}

} // namespace wendrix::cli
