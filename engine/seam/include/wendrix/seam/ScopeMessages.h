#pragma once
// The texts of a run kept to the places where pages hold addresses.

#include "wendrix/text/Text.h"

namespace wendrix::messages {

// A stream is matched as it comes, while links only reads a page whole before its lines.
inline const char* linksOnlyNotInFilter() {
    return text::tr("Links only takes pages, not a stream: give the pages as PATHs. Nothing was "
                    "changed.");
}

} // namespace wendrix::messages
