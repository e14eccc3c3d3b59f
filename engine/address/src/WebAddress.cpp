/*
 * Turns typed text into a WebAddress, or throws AddressError with the reason. Parsing peels the
 * text from the left: unwanted characters are refused first, then the scheme is split off, then
 * the authority up to the first slash, then the path. The helpers fill in one WebAddress passed by
 * reference, and since a refusal throws, a half-filled one never reaches the caller. The host goes
 * through libidn2 to its A-label, is checked in that form and is then turned back into Unicode.
 */
#include "wendrix/address/WebAddress.h"

#include "wendrix/seam/AddressMessages.h"

#include <idn2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace wendrix {

namespace {

namespace m = messages;

// Plain range tests do not depend on the locale and are false for the bytes of a multi-byte UTF-8
// character, even where char is signed.
bool asciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool asciiDigit(char c) {
    return c >= '0' && c <= '9';
}
std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
bool startsWithWww(std::string_view host) {
    return host.size() > 4 && lowerAscii(host.substr(0, 4)) == "www." &&
           host.find('.', 4) != std::string_view::npos;
}

// Nothing of these can stand in a link's attribute or a JSON string as it is.
void refuseCharacters(std::string_view typed) {
    for (const char c : typed) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            throw AddressError(m::addressWithSpace());
        if (c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            throw AddressError(m::addressWithQuote());
    }
    if (typed.find_first_of("?#") != std::string_view::npos)
        throw AddressError(m::addressWithQuery());
}

// "mailto:", "ftp://": a scheme other than http's; "host:8080" is a port.
std::string schemeOf(std::string_view typed) {
    const std::size_t colon = typed.find(':');
    if (colon == std::string_view::npos || colon == 0 || !asciiLetter(typed.front()))
        return {};
    const std::string_view scheme = typed.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return asciiLetter(c) || asciiDigit(c) || c == '+' || c == '-' || c == '.';
        }))
        return {};
    // Digits alone up to the next slash mean a port: "host:8080/x" gives no scheme, while
    // "mailto:x" gives "mailto". A colon with nothing after it still counts as ending a scheme.
    const std::string_view after = typed.substr(colon + 1);
    const std::size_t portEnd = std::min(after.find('/'), after.size());
    if (typed.substr(colon + 1, 2) != "//" && portEnd > 0 &&
        std::all_of(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(portEnd),
                    asciiDigit))
        return {};
    return lowerAscii(scheme);
}

std::uint16_t portOf(std::string_view digits) {
    // Five digits at most keep strtol far from overflow; the range check below then refuses values
    // such as 0 and 70000.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), asciiDigit))
        throw AddressError(m::addressBadPort());
    const long value = std::strtol(std::string(digits).c_str(), nullptr, 10);
    if (value < 1 || value > 65535)
        throw AddressError(m::addressBadPort());
    return static_cast<std::uint16_t>(value);
}

struct FreedByC {
    void operator()(char* text) const { std::free(text); }
};

std::string idnaAscii(const std::string& host) {
    char* out = nullptr;
    const int rc = idn2_to_ascii_8z(host.c_str(), &out, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    // Takes ownership before the result code is looked at, so the buffer is freed on the throw as
    // well as after the return value has been copied from it.
    const std::unique_ptr<char, FreedByC> owned(out);
    if (rc != IDN2_OK)
        throw AddressError(m::addressBadHost(idn2_strerror(rc)));
    return out;
}

std::string idnaUnicode(const std::string& ascii) {
    char* out = nullptr;
    const int rc = idn2_to_unicode_8z8z(ascii.c_str(), &out, 0);
    const std::unique_ptr<char, FreedByC> owned(out);
    // Falling back to the A-label leaves the Unicode form filled even when the decoding fails.
    return rc == IDN2_OK ? std::string(out) : ascii;
}

// Labels of letters, digits, "-" and "_" between single dots, as a link's host is written.
void checkMappedHost(std::string_view ascii) {
    if (ascii.empty())
        throw AddressError(m::addressWithoutHost());
    std::size_t label = 0;
    for (const char c : ascii) {
        if (c == '.') {
            // Catches a leading dot and two dots in a row, since no character was counted since
            // the last dot.
            if (label == 0)
                throw AddressError(m::addressBadHost("empty label"));
            label = 0;
        } else if (asciiLetter(c) || asciiDigit(c) || c == '-' || c == '_') {
            ++label;
        } else {
            throw AddressError(m::addressBadHost(std::string("character '") + c + "'"));
        }
    }
    if (ascii.find('.') == std::string_view::npos && ascii != "localhost")
        throw AddressError(m::addressHostWithoutDot());
}

void setHost(WebAddress& address, std::string_view typed) {
    if (typed.ends_with('.'))
        typed.remove_suffix(1);
    if (typed.empty())
        throw AddressError(m::addressWithoutHost());
    if (typed.front() == '[')
        throw AddressError(m::addressBadHost("IPv6 addresses are not taken"));
    address.typedHost = std::string(typed);
    address.typedInUnicode =
        std::any_of(typed.begin(), typed.end(), [](char c) { return (c & 0x80) != 0; });
    address.asciiHost = idnaAscii(address.typedHost);
    checkMappedHost(address.asciiHost);
    address.unicodeHost = idnaUnicode(address.asciiHost);
    address.matchedAsciiHost = address.asciiHost;
    address.matchedUnicodeHost = address.unicodeHost;
    if (startsWithWww(address.asciiHost)) {
        address.matchedAsciiHost.erase(0, 4);
        address.matchedUnicodeHost.erase(0, 4);
    }
}

void setAuthority(WebAddress& address, std::string_view authority) {
    if (authority.find('@') != std::string_view::npos)
        throw AddressError(m::addressWithUser());
    const std::size_t colon = authority.rfind(':');
    // A colon with "]" after it lies inside an IPv6 literal and starts no port; setHost then
    // refuses the bracket with its own message.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        address.typedPort = std::string(authority.substr(colon + 1));
        address.port = portOf(address.typedPort);
        authority = authority.substr(0, colon);
    }
    setHost(address, authority);
}

void setPath(WebAddress& address, std::string_view path) {
    if (path.empty())
        return;
    path.remove_prefix(1); // its first slash
    if (path.ends_with('/'))
        path.remove_suffix(1);
    if (path.empty())
        return;
    // For "blog/x" the first round stores "blog" and moves on to index 5, the second stores "x"
    // and returns at the end of the path. A slash right at the start of a segment, as in
    // "blog//x", is refused.
    for (std::size_t from = 0;;) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        if (slash == from)
            throw AddressError(m::addressEmptySegment());
        address.segments.emplace_back(path.substr(from, slash - from));
        if (slash == path.size())
            return;
        from = slash + 1;
    }
}

} // namespace

std::optional<std::uint16_t> WebAddress::distinctPort() const {
    if (!port)
        return std::nullopt;
    if (!scheme.empty() && *port == defaultPort(scheme))
        return std::nullopt;
    if (scheme.empty() && (*port == 80 || *port == 443))
        return std::nullopt;
    return port;
}

std::uint16_t defaultPort(std::string_view scheme) {
    return scheme == "https" ? 443 : 80;
}

WebAddress parseWebAddress(std::string_view typed, bool rootPathTaken) {
    if (typed.empty())
        throw AddressError(m::addressEmpty());
    refuseCharacters(typed);
    WebAddress address;
    std::string_view rest = typed;
    if (const std::string scheme = schemeOf(typed); !scheme.empty()) {
        if (scheme != "http" && scheme != "https")
            throw AddressError(m::addressOtherScheme(scheme));
        // Lower-casing keeps the length, so this drops just the scheme as typed and its colon. The
        // slashes stay for the test below, which "http:old.example" fails.
        rest.remove_prefix(scheme.size() + 1);
        if (!rest.starts_with("//"))
            throw AddressError(m::addressWithoutHost());
        address.scheme = scheme;
    }
    if (rest.starts_with("//")) {
        address.schemeRelative = address.scheme.empty();
        rest.remove_prefix(2);
    } else if (rest.starts_with('/')) {
        if (!rootPathTaken)
            throw AddressError(m::addressPathAlone());
        address.rootPath = true;
        setPath(address, rest);
        return address;
    }
    // Without a slash the authority is the whole rest and the path is empty, which setPath
    // accepts. "old.example/blog/" splits at 11 into "old.example" and "/blog/".
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    setAuthority(address, rest.substr(0, slash));
    setPath(address, rest.substr(slash));
    return address;
}

} // namespace wendrix
