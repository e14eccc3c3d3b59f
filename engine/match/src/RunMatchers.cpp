/*
 * Chooses the matcher for each page of a run by the page's encoding. An encoding forced by the
 * request wins; otherwise the page's declaration is used, and failing that a UTF-8 check of the
 * whole content. Files and streams differ only in how they supply the first bytes and that check,
 * and both end in matcherFor. Where no encoding had to be settled they share one matcher of the
 * texts as typed; the others are built once per encoding name and kept.
 */
#include "wendrix/match/RunMatchers.h"

#include "wendrix/encoding/EncodingMessages.h"
#include "wendrix/encoding/EncodingSniffing.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/seam/RunError.h"

namespace wendrix {

namespace {

// A refusal of the program's own: its text is the whole message.
RunFailure leftAlone(std::string message) {
    return RunFailure({ownMessage, std::move(message)});
}

std::size_t readFrom(FileOps& files, const OpenedFile& source, std::span<char> buffer,
                     std::uint64_t offset) {
    std::error_code ec;
    const std::ptrdiff_t got = files.readAt(source.fd(), buffer.data(), buffer.size(), offset, ec);
    if (got < 0)
        throw RunFailure(runErrorFrom(ec, source.path()));
    return static_cast<std::size_t>(got);
}

// Reads the page from offset 0 to its end, a buffer at a time, stopping early once the bytes can
// no longer be UTF-8. It overwrites the buffer, including any head read into it before.
bool wholePageIsUtf8(FileOps& files, const OpenedFile& source, std::span<char> buffer) {
    Utf8Validator validator;
    std::uint64_t offset = 0;
    while (validator.valid())
        if (const std::size_t got = readFrom(files, source, buffer, offset)) {
            validator.feed({buffer.data(), got});
            offset += got;
        } else {
            break;
        }
    return validator.finish();
}

} // namespace

// asTyped_ and readsCharacters_ are computed from search_, so search_ must stay declared before
// both of them.
RunMatchers::RunMatchers(const RunRequest& request)
    : search_(request), asTyped_(search_, std::nullopt),
      readsCharacters_(search_.regex() || search_.flags().wholeWords) {
    if (request.match.forcedEncoding)
        forced_ = encodingForLabel(*request.match.forcedEncoding);
}

const Matcher& RunMatchers::forPage(FileOps& files, const OpenedFile& source,
                                    std::span<char> buffer, bool showsLines) {
    std::optional<PageEncoding> encoding = forced_;
    if (!encoding) {
        // The buffer must hold at least prescanLength bytes. A shorter page gives a shorter head,
        // and an empty one an empty head.
        const std::size_t got = readFrom(files, source, buffer.first(prescanLength), 0);
        encoding = decided({buffer.data(), got}, showsLines,
                           [&] { return wholePageIsUtf8(files, source, buffer); });
    }
    return matcherFor(encoding, source.path());
}

const Matcher& RunMatchers::forStream(std::string_view head, bool showsLines,
                                      const std::function<bool()>& wholeIsUtf8,
                                      const std::string& name) {
    std::optional<PageEncoding> encoding = forced_;
    if (!encoding)
        encoding = decided(head, showsLines, wholeIsUtf8);
    return matcherFor(encoding, name);
}

// Declarations are read from the first bytes; the bytes themselves are looked at only when
// nothing is declared and the answer matters.
std::optional<PageEncoding> RunMatchers::decided(std::string_view head, bool showsLines,
                                                 const std::function<bool()>& wholeIsUtf8) const {
    if (const std::optional<SniffedEncoding> declared = declaredEncoding(head))
        return declared->encoding;
    // A plain "cat" to "dog" with no lines shown stops here, which spares a second reading of the
    // page.
    if (!showsLines && !readsCharacters_ && search_.asciiTexts())
        return std::nullopt;
    // For a file, this call reuses the buffer that head points into, so head must not be read
    // after it.
    return undeclaredEncoding(wholeIsUtf8()).encoding;
}

const Matcher& RunMatchers::matcherFor(const std::optional<PageEncoding>& encoding,
                                       const std::string& path) {
    if (!encoding)
        return asTyped_;
    if (!encoding->rewritable())
        throw leftAlone(notRewrittenMessage(path, *encoding));
    return convertedFor(*encoding, path);
}

const Matcher& RunMatchers::convertedFor(const PageEncoding& encoding, const std::string& path) {
    // Held while a matcher is built too, so that pages worked side by side never build the same
    // one twice. The reference returned outlives the lock, so an entry must keep its address once
    // added.
    const std::lock_guard lock(convertedLock_);
    if (const auto found = converted_.find(encoding.name); found != converted_.end())
        return found->second;
    try {
        return converted_.try_emplace(encoding.name, search_, encoding).first->second;
    } catch (const TextNotInEncoding& text) { // not kept: the message names the page
        throw leftAlone(missingCharacterMessage(path, encoding, text.character));
    }
}

} // namespace wendrix
