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

RunMatchers::RunMatchers(const RunRequest& request)
    : search_(request), asTyped_(search_, std::nullopt),
      readsCharacters_(search_.regex() || search_.wholeWords()) {
    if (request.forcedEncoding)
        forced_ = encodingForLabel(*request.forcedEncoding);
}

const Matcher& RunMatchers::forPage(FileOps& files, const OpenedFile& source,
                                    std::span<char> buffer, bool showsLines) {
    const std::optional<PageEncoding> encoding =
        encodingOf(files, source, buffer, showsLines || readsCharacters_ || !search_.asciiTexts());
    if (!encoding)
        return asTyped_;
    if (!encoding->rewritable())
        throw leftAlone(notRewrittenMessage(source.path(), *encoding));
    return convertedFor(*encoding, source.path());
}

// Declarations are read from the page's first bytes; the bytes themselves are looked at
// only when nothing is declared and the answer matters.
std::optional<PageEncoding> RunMatchers::encodingOf(FileOps& files, const OpenedFile& source,
                                                    std::span<char> buffer, bool needed) {
    if (forced_)
        return forced_;
    const std::size_t got = readFrom(files, source, buffer.first(prescanLength), 0);
    if (const std::optional<SniffedEncoding> declared = declaredEncoding({buffer.data(), got}))
        return declared->encoding;
    if (!needed)
        return std::nullopt;
    return undeclaredEncoding(wholePageIsUtf8(files, source, buffer)).encoding;
}

const Matcher& RunMatchers::convertedFor(const PageEncoding& encoding, const std::string& path) {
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
