#pragma once
// The short values that decide whether a tag's other attribute or its content holds an
// address: a <meta>'s http-equiv, name or property, a <param>'s name, a <script>'s type.

#include <array>
#include <cstddef>
#include <string_view>

namespace wendrix {

// A value's first bytes, ASCII letters lowered; a longer value is none of the words below.
class ShortValue {
public:
    void clear() { size_ = 0, whole_ = true; }
    void append(std::string_view bytes);
    // Without the blanks around it; empty when the value was too long to be kept.
    std::string_view word() const;
    bool whole() const { return whole_; }

private:
    std::array<char, 64> bytes_{};
    std::size_t size_ = 0;
    bool whole_ = true;
};

// http-equiv="refresh".
bool namesRefresh(const ShortValue& httpEquiv);
// A <meta> name or property whose content is an address (og:url, og:image, twitter:url...).
bool namesAddressProperty(const ShortValue& name);
// A <param> name whose value is an address (movie, src, url).
bool namesParamAddress(const ShortValue& name);
// A <script> type whose content is a script or JSON: none, a JavaScript type, module,
// application/ld+json and the other JSON types browsers read.
bool namesScriptOrJson(const ShortValue& type);

} // namespace wendrix
