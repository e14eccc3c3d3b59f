#pragma once

#include <string_view>

namespace wendrix {

// Where a diff goes: the terminal's standard output, or the window's diff pane.
class DiffOutput {
public:
    virtual ~DiffOutput() = default;
    // Bytes of the diff, in order.
    virtual void write(std::string_view bytes) = 0;
    // A page's diff could not be shown; text says which and why.
    virtual void error(std::string_view text) = 0;
};

} // namespace wendrix
