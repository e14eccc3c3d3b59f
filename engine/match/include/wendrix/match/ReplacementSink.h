#pragma once

#include <string_view>

namespace wendrix {

// Where a replacer hands a page's bytes on, in order: the page's own bytes, and the bytes
// put in place of some of them.
class ReplacementSink {
public:
    virtual ~ReplacementSink() = default;
    virtual void unchanged(std::string_view bytes) = 0;
    virtual void changed(std::string_view bytes) = 0;
};

} // namespace wendrix
