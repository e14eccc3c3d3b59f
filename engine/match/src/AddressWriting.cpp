// The new address in the form of the occurrence it replaces: its scheme kept where the new
// address has none, "//" kept scheme-relative, running text kept without a scheme, each "/"
// and ":" escaped as the occurrence escaped its first "/", a user name kept.
#include "AddressForm.h"

namespace wendrix {

namespace {

std::string percentEncoded(std::string_view utf8, const Escape& form) {
    std::string encoded;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            encoded.append(
                {'%', hexDigit(byte >> 4U, form.lowerHex), hexDigit(byte & 0xFU, form.lowerHex)});
        } else {
            encoded.append(spelled(static_cast<char32_t>(byte), form));
        }
    }
    return encoded;
}

class Writer {
public:
    Writer(const FoundAddress& found, std::string_view line)
        : found_(found), line_(line), to_(found.old->pair->to),
          percent_(found.form.kind == EscapeKind::Percent) {}

    std::string written() {
        lead();
        if (!to_.rootPath)
            host();
        if (to_.port)
            out_.append(spelled(':', found_.form)).append(to_.typedPort);
        for (std::size_t i = 0; i < to_.segments.size(); ++i)
            segment(i);
        if (found_.trailingSlash)
            slash();
        return std::move(out_);
    }

private:
    void slash() { out_.append(spelled('/', found_.form)); }

    void lead() {
        if (found_.lead == Lead::Bare || to_.rootPath)
            return;
        // A root-relative link that moves to another host takes its scheme, or "//".
        if (found_.lead == Lead::Root) {
            if (!to_.scheme.empty())
                out_.append(to_.scheme).append(spelled(':', found_.form));
            slash();
            slash();
            return;
        }
        if (found_.lead == Lead::Scheme) {
            if (to_.scheme.empty())
                out_.append(line_.substr(found_.start, found_.schemeEnd - found_.start));
            else
                out_.append(to_.scheme);
            out_.append(spelled(':', found_.form));
        }
        slash();
        slash();
        out_.append(line_.substr(found_.userStart, found_.userEnd - found_.userStart));
    }

    // In Unicode where the occurrence was and the page can hold it; else the A-label.
    void host() {
        const std::optional<std::string>& unicode = found_.old->newUnicodeHost;
        if (unicode && found_.unicodeHost && !percent_)
            out_.append(*unicode);
        else if (to_.typedInUnicode)
            out_.append(to_.asciiHost);
        else
            out_.append(to_.typedHost);
        if (found_.finalDot)
            out_.push_back('.');
    }

    void segment(std::size_t i) {
        slash();
        const std::optional<std::string>& bytes = found_.old->newSegments[i];
        if (percent_ || !bytes) // a page that cannot hold a character takes it encoded
            out_.append(percentEncoded(to_.segments[i],
                                       percent_ ? found_.form : Escape{EscapeKind::Percent}));
        else
            out_.append(*bytes);
    }

    const FoundAddress& found_;
    const std::string_view line_;
    const WebAddress& to_;
    const bool percent_;
    std::string out_;
};

} // namespace

std::string writtenAddress(const FoundAddress& found, std::string_view line) {
    return Writer(found, line).written();
}

} // namespace wendrix
