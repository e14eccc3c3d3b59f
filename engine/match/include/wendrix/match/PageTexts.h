#pragma once
// The search and replacement texts as one page holds them: typed in UTF-8, converted into
// the page's own encoding where they are not plain ASCII, so that the page's bytes are
// matched and written as bytes and never converted themselves.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wendrix {

struct PageTexts {
    std::string search; // in the page's bytes
    std::string replace;
    // Known when it matters: texts that are not ASCII, a prompt to show, a declaration.
    std::optional<PageEncoding> encoding;
    bool multiByte() const { return encoding && encoding->multiByte(); }
    // The page's bytes as the window shows them.
    std::string displayed(std::string_view bytes) const;
};

class PageTextsFinder {
public:
    // search and replace as captured, in UTF-8; forced is an encoding label for every page.
    PageTextsFinder(std::string search, std::string replace, std::optional<std::string> forced);

    // The texts for source. With showsLines a prompt will show the page's lines, so its
    // encoding is decided in any case. Throws RunFailure, with the message, when the page
    // must be left as it was: an encoding not rewritten, or a text it cannot hold.
    PageTexts textsFor(FileOps& files, const OpenedFile& source, std::span<char> buffer,
                       bool showsLines);

private:
    std::optional<PageEncoding> encodingOf(FileOps& files, const OpenedFile& source,
                                           std::span<char> buffer, bool needed);
    const PageTexts& convertedFor(const PageEncoding& encoding, const std::string& path);

    const std::string search_;
    const std::string replace_;
    const bool asciiTexts_;
    std::optional<PageEncoding> forced_;
    std::map<std::string_view, PageTexts> converted_; // most pages share an encoding
};

} // namespace wendrix
