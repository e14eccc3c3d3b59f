#pragma once
// How a run's search text is found in a page, in one place: the texts in the page's own
// bytes, the ASCII case fold, the whole-character check of legacy multi-byte encodings,
// and whether a page may be worked as one stream instead of line by line. A Matcher is
// made once per run for each page encoding met, and bound to each page as a PageMatcher.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/match/MultiByteMatcher.h"
#include "wendrix/match/TextFinder.h"
#include "wendrix/seam/RunRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class Matcher {
public:
    // The texts as typed are matched as they are: the page is UTF-8, or its encoding holds
    // them as the same bytes, or nothing is known of it.
    explicit Matcher(const RunRequest& request);
    // searchBytes and replaceBytes are the typed texts in encoding's bytes.
    Matcher(const RunRequest& request, const PageEncoding& encoding, std::string searchBytes,
            std::string replaceBytes);

    // In the page's bytes, as the page holds them and as they are written.
    const std::string& searchBytes() const { return searchBytes_; }
    const std::string& replaceBytes() const { return replaceBytes_; }
    // The texts as the user typed them, for a prompt.
    const std::string& typedSearch() const { return typedSearch_; }
    const std::string& typedReplace() const { return typedReplace_; }
    bool caseSensitive() const { return caseSensitive_; }
    const std::optional<PageEncoding>& encoding() const { return encoding_; }
    bool multiByte() const { return encoding_ && encoding_->multiByte(); }

    // Whether a page may be replaced buffer by buffer without regard to its lines: a search
    // text without LF finds the same occurrences in the stream as in each line alone, and
    // only a multi-byte page needs each line's start to find its characters.
    bool streams() const;

    // Bytes of the page as a prompt shows them, in UTF-8.
    std::string displayed(std::string_view pageBytes) const;

private:
    friend class PageMatcher;

    std::string typedSearch_;
    std::string typedReplace_;
    std::string searchBytes_;
    std::string replaceBytes_;
    std::string needle_; // searchBytes_, with ASCII letters upper-cased when case is ignored
    bool caseSensitive_ = false;
    std::optional<PageEncoding> encoding_;
};

// A Matcher at work on one page: it finds the occurrences in one text at a time (a line, or
// a buffer of a stream). What it keeps between texts is the page's own.
class PageMatcher {
public:
    // scratch holds the case-folded copy of each text, so that the caller decides how long
    // its memory stays. Throws std::system_error when glibc lacks a multi-byte page's
    // converter.
    PageMatcher(const Matcher& matcher, std::vector<char>& scratch);

    const Matcher& matcher() const { return matcher_; }
    // Bytes an occurrence spans in the page.
    std::size_t size() const { return matcher_.needle_.size(); }

    // A new text to search; the offsets asked about start again from 0. text must outlive
    // the searches in it.
    void start(std::string_view text);
    // The offset of the first occurrence at or after from, or npos. Within one text the
    // offsets asked about must not decrease.
    std::size_t next(std::size_t from);

private:
    const Matcher& matcher_;
    std::vector<char>& scratch_;
    std::optional<MultiByteMatcher> multiByte_;
    std::optional<TextFinder> finder_;
};

} // namespace wendrix
