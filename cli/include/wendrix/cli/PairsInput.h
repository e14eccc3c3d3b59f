#pragma once
// The pairs of -f, read whole from their file or standard input. In address mode they are a
// redirect map, which says where the links of the pages go: it is taken as a plan is, from
// a file of the user's own that others may not write, or from standard input only where the
// user says they trust it.

#include "wendrix/cli/Console.h"
#include "wendrix/seam/RunRequest.h"

#include <optional>
#include <string>

namespace wendrix::cli {

struct PairsSource {
    std::string file; // "-": standard input
    bool map = false; // address mode's redirect map
    bool trustStandardInput = false;
};

// The pairs' bytes, or nullopt after the message on standard error.
std::optional<PairsText> readPairs(const PairsSource& source, Console& console);

} // namespace wendrix::cli
