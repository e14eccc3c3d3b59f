#pragma once
// The matchers of one run: the texts as typed, checked and compiled when the run starts, then
// converted into each page encoding the run meets where they are not plain ASCII, so that a
// page's bytes are matched and written as bytes and never converted themselves. Each
// encoding's matcher is made once.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/match/RunSearch.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunRequest.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

namespace wendrix {

// Safe to ask from several threads at once.
class RunMatchers {
public:
    // Throws PatternError, with the message, when the texts cannot be searched for.
    explicit RunMatchers(const RunRequest& request);

    const RunSearch& search() const { return search_; }

    // The matcher for source. With showsLines a prompt will show the page's lines, so its
    // encoding is decided in any case. Throws RunFailure, with the message, when the page
    // must be left as it was: an encoding not rewritten, or a text it cannot hold.
    const Matcher& forPage(FileOps& files, const OpenedFile& source, std::span<char> buffer,
                           bool showsLines);

    // The same for a stream that is no file, such as standard input: head is its first
    // prescanLength bytes (all of it, when shorter); wholeIsUtf8 is called, at most once,
    // only when nothing is declared and the answer matters.
    const Matcher& forStream(std::string_view head, bool showsLines,
                             const std::function<bool()>& wholeIsUtf8, const std::string& name);

private:
    std::optional<PageEncoding> decided(std::string_view head, bool showsLines,
                                        const std::function<bool()>& wholeIsUtf8) const;
    const Matcher& matcherFor(const std::optional<PageEncoding>& encoding, const std::string& path);
    const Matcher& convertedFor(const PageEncoding& encoding, const std::string& path);

    const RunSearch search_; // its own: a matcher may outlive the caller's record
    const Matcher asTyped_;
    // Patterns and whole words read characters, so every page's encoding must be known.
    const bool readsCharacters_;
    std::optional<PageEncoding> forced_;
    std::mutex convertedLock_;                      // pages may be matched side by side
    std::map<std::string_view, Matcher> converted_; // most pages share an encoding
};

} // namespace wendrix
