#pragma once
// The places where a page holds addresses (link attributes, srcset candidates, a refresh's
// url=, CSS url() and @import, and with inScripts a script's string literals; a sitemap's
// <loc> and a robots.txt's Sitemap: lines), found by reading its bytes as a browser tokenizes
// them (XML and robots.txt by their own syntax), so that a run may replace only there.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/scope/PageKind.h"
#include "wendrix/seam/PlaceRange.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace wendrix {

// Each PlaceRange is one address, so that an occurrence can be told to start where its
// address starts (a root-relative path such as "/blog/x").

struct LinkScanOptions {
    // Also the string literals of <script> elements (JSON-LD too) and of inline event
    // handlers (onclick=...).
    bool inScripts = false;
    // How the page is read; pageKindNamed tells it from the page's name.
    PageKind kind = PageKind::Html;
    // The whole page is a CSS style sheet, as kind StyleSheet says too.
    bool styleSheet = false;
    // None: UTF-8. A legacy multi-byte encoding makes escapes and quotes in scripts and style
    // sheets judged by its characters, whose second byte may be "\" or another ASCII byte.
    std::optional<PageEncoding> encoding;
    // Bytes of state, the ranges kept among them; LinkPlacesTooMany past it.
    std::size_t memoryLimit = std::size_t{64} * 1024 * 1024;
};

// The ranges a page's link places take would pass the memory limit.
class LinkPlacesTooMany : public std::runtime_error {
public:
    explicit LinkPlacesTooMany(std::size_t memoryLimit);
    std::size_t memoryLimit() const { return memoryLimit_; }

private:
    std::size_t memoryLimit_;
};

class LinkScanner {
public:
    explicit LinkScanner(const LinkScanOptions& options);
    ~LinkScanner();
    LinkScanner(const LinkScanner&) = delete;
    LinkScanner& operator=(const LinkScanner&) = delete;

    // The page's bytes in order, cut anywhere: inside a tag, a reference or a character.
    void feed(std::string_view bytes);
    // The page ended: what was open at its end is settled as a browser settles it.
    void finish();
    // After finish, the places (a tag's other attributes decide some at its end, and the
    // page's end drops those of a tag it cuts off), sorted and apart, each one address: an
    // attribute's value without its quotes and surrounding blanks, each URL of a srcset or of
    // a list (ping, archive), the url= of a refresh, the inside of url(...) without its
    // quotes, an @import string, a string literal's content (a template literal's text
    // between its ${...} parts); a run of a sitemap's <loc> text without its blanks (a CDATA
    // section's apart), an href of <xhtml:link>; a Sitemap: line's address.
    std::vector<PlaceRange> takePlaces();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace wendrix
