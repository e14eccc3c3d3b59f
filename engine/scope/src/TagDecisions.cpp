/*
 * Keeps a short attribute value as it arrives in pieces and compares it, lowered and trimmed, with
 * fixed word lists. The comparisons are exact, so the words listed have to be in lower case and
 * without blanks around them. A value that does not fit the buffer yields an empty word, which a
 * list containing "" must tell apart from a value that really is empty.
 */
#include "TagDecisions.h"

#include "wendrix/encoding/AsciiText.h"

#include <algorithm>

namespace wendrix {

namespace {

bool among(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

void ShortValue::append(std::string_view bytes) {
    for (const char c : bytes) {
        // A value of exactly 64 bytes still fits; the 65th byte clears whole_, which stays false
        // through later pieces until clear(). The bytes already kept remain, but word() no longer
        // shows them.
        if (size_ == bytes_.size()) {
            whole_ = false;
            return;
        }
        bytes_[size_++] = lowerAscii(c);
    }
}

std::string_view ShortValue::word() const {
    // Trimming comes after the size limit, so blanks around the word count towards the 64 bytes.
    return whole_ ? trimmedAsciiWhitespace({bytes_.data(), size_}) : std::string_view();
}

bool namesRefresh(const ShortValue& httpEquiv) {
    return httpEquiv.word() == "refresh";
}

bool namesAddressProperty(const ShortValue& name) {
    return among(name.word(),
                 {"og:url", "og:image", "og:image:url", "og:image:secure_url", "og:video",
                  "og:video:url", "og:video:secure_url", "og:audio", "og:audio:url",
                  "og:audio:secure_url", "twitter:url", "twitter:image", "twitter:image:src"});
}

bool namesParamAddress(const ShortValue& name) {
    return among(name.word(), {"movie", "src", "url"});
}

// As browsers match a script's type: the whole word, so that with parameters
// ("text/javascript; x=y") it is a block of data, which they do not run.
bool namesScriptOrJson(const ShortValue& type) {
    // whole() is needed because an overlong type also gives an empty word(), which would match the
    // "" entry and pass for a missing type. A type of blanks alone does match it.
    return type.whole() && among(type.word(), {"",
                                               "module",
                                               "application/ecmascript",
                                               "application/javascript",
                                               "application/x-ecmascript",
                                               "application/x-javascript",
                                               "text/ecmascript",
                                               "text/javascript",
                                               "text/javascript1.0",
                                               "text/javascript1.1",
                                               "text/javascript1.2",
                                               "text/javascript1.3",
                                               "text/javascript1.4",
                                               "text/javascript1.5",
                                               "text/jscript",
                                               "text/livescript",
                                               "text/x-ecmascript",
                                               "text/x-javascript",
                                               "application/ld+json",
                                               "application/json",
                                               "importmap",
                                               "speculationrules"});
}

} // namespace wendrix
