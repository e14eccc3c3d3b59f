#pragma once
// The matchers of one run: the texts as typed, converted into each page encoding the run
// meets where they are not plain ASCII, so that a page's bytes are matched and written as
// bytes and never converted themselves. Each encoding's matcher is made once.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunRequest.h"

#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

namespace wendrix {

// Safe to ask from several threads at once.
class RunMatchers {
public:
    explicit RunMatchers(const RunRequest& request);

    // The matcher for source. With showsLines a prompt will show the page's lines, so its
    // encoding is decided in any case. Throws RunFailure, with the message, when the page
    // must be left as it was: an encoding not rewritten, or a text it cannot hold.
    const Matcher& forPage(FileOps& files, const OpenedFile& source, std::span<char> buffer,
                           bool showsLines);

private:
    std::optional<PageEncoding> encodingOf(FileOps& files, const OpenedFile& source,
                                           std::span<char> buffer, bool needed);
    const Matcher& convertedFor(const PageEncoding& encoding, const std::string& path);

    const RunRequest request_; // its own copy: a matcher may outlive the caller's record
    const Matcher asTyped_;
    const bool asciiTexts_;
    std::optional<PageEncoding> forced_;
    std::mutex convertedLock_;                      // pages may be matched side by side
    std::map<std::string_view, Matcher> converted_; // most pages share an encoding
};

} // namespace wendrix
