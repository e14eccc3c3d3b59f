#include "wendrix/match/Matcher.h"

#include "wendrix/encoding/TextConversion.h"
#include "wendrix/match/AsciiCase.h"

namespace wendrix {

Matcher::Matcher(const RunRequest& request)
    : typedSearch_(request.searchText), typedReplace_(request.replaceText),
      searchBytes_(request.searchText), replaceBytes_(request.replaceText),
      needle_(request.caseSensitive ? searchBytes_ : upperAscii(searchBytes_)),
      caseSensitive_(request.caseSensitive) {}

Matcher::Matcher(const RunRequest& request, const PageEncoding& encoding, std::string searchBytes,
                 std::string replaceBytes)
    : typedSearch_(request.searchText), typedReplace_(request.replaceText),
      searchBytes_(std::move(searchBytes)), replaceBytes_(std::move(replaceBytes)),
      needle_(request.caseSensitive ? searchBytes_ : upperAscii(searchBytes_)),
      caseSensitive_(request.caseSensitive), encoding_(encoding) {}

bool Matcher::streams() const {
    return !multiByte() && !needle_.empty() && needle_.find('\n') == std::string::npos;
}

std::string Matcher::displayed(std::string_view pageBytes) const {
    if (!encoding_ || encoding_->form == ByteForm::Utf8)
        return std::string(pageBytes);
    return displayText(pageBytes, *encoding_);
}

PageMatcher::PageMatcher(const Matcher& matcher, std::vector<char>& scratch)
    : matcher_(matcher), scratch_(scratch) {
    if (matcher.multiByte())
        multiByte_.emplace(*matcher.encoding());
}

void PageMatcher::start(std::string_view text) {
    finder_.reset();
    if (matcher_.needle_.empty())
        return;
    std::string_view haystack = text;
    if (!matcher_.caseSensitive_) {
        // One folded copy a text; the fold keeps every byte in its place.
        if (scratch_.size() < text.size())
            scratch_.resize(text.size());
        upperAsciiCopy(text.data(), text.size(), scratch_.data());
        haystack = std::string_view(scratch_.data(), text.size());
    }
    finder_.emplace(haystack, matcher_.needle_);
    if (multiByte_)
        multiByte_->startLine(text);
}

std::size_t PageMatcher::next(std::size_t from) {
    if (!finder_)
        return std::string_view::npos;
    for (;;) {
        const std::size_t found = finder_->findFrom(from);
        if (found == std::string_view::npos || !multiByte_ ||
            multiByte_->confirms(found, matcher_.searchBytes_, matcher_.caseSensitive_))
            return found;
        from = found + 1; // inside a character, or across two
    }
}

} // namespace wendrix
