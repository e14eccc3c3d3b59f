#pragma once
// A run over a stream rather than pages, as a filter in a pipe: the bytes of one descriptor
// go to another with the run's texts replaced. Its encoding is decided as a page's is; no
// file is touched and nothing is kept.

#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <string>

namespace wendrix {

struct FilterEnds {
    int in = -1;
    int out = -1;
    std::string name; // of the input, in messages
};

// A failure once the output has begun: the lines before its line went out whole, and of
// that line and those after it a part or nothing.
class FilterCut : public LineFailure {
public:
    using LineFailure::LineFailure;
};

// Returns the replacements made. Memory stays at a few buffers unless a question shows
// each line, or nothing is declared and the encoding matters: then the input waits in an
// unnamed file in TEMP until it is all read. Throws PatternError when the texts cannot be
// searched for, RunFailure (with its message) when the input cannot be read, its encoding is
// not rewritten or cannot hold a text, or the output cannot be written: a FilterCut once
// some of the output may have gone out, which is then flushed as far as it was made.
std::int64_t FilterStream(const RunRequest& state, RunContext& run, const FilterEnds& ends);

} // namespace wendrix
