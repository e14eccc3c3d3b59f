#pragma once
// A web address as a run's search text or replacement gives it in address mode: an http or
// https address, a scheme-relative one ("//host/path") or a bare host with an optional path
// ("old.example/blog/"). Its host is taken in Unicode or as its A-label and compared after
// IDNA mapping (UTS 46), its path in exact case, segment by segment.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// The text is no address this mode takes: what() says what is wrong, after "is not ... :".
class AddressError : public std::runtime_error {
public:
    explicit AddressError(const std::string& reason) : std::runtime_error(reason) {}
};

struct WebAddress {
    std::string scheme;          // "http" or "https" in lower case; empty when none was typed
    bool schemeRelative = false; // typed as "//host..."
    // The host as typed, without a final dot, for writing it; and after IDNA mapping (lower
    // case) as its A-label and in Unicode, each with a leading "www." as typed.
    std::string typedHost;
    std::string asciiHost;
    std::string unicodeHost;
    bool typedInUnicode = false;
    // The mapped host without a leading "www.", which is optional in both directions: what
    // an occurrence's host is compared with.
    std::string matchedAsciiHost;
    std::string matchedUnicodeHost;
    std::optional<std::uint16_t> port; // as typed; a default port counts as none when matching
    std::string typedPort;
    // The path's segments as typed (the bytes between its slashes; a trailing slash is no
    // segment): "/blog/" and "/blog" are both {"blog"}, "/" and "" are both empty.
    std::vector<std::string> segments;

    // A path alone ("/blog/"), where a run takes one: no host, only segments. It stands for
    // root-relative links (href="/blog/x").
    bool rootPath = false;

    // Typed without a scheme and without "//": it also matches in running text.
    bool bare() const { return scheme.empty() && !schemeRelative && !rootPath; }
    // The port an occurrence must name to be this address's, beyond the scheme's default.
    std::optional<std::uint16_t> distinctPort() const;
};

// Throws AddressError for an empty text, white space, a quote, a backslash or a control
// character, a scheme other than http and https, a path without a host, a query or a
// fragment, a user name, an invalid port and a host that IDNA refuses; and for a path alone
// unless rootPathTaken. typed is UTF-8.
WebAddress parseWebAddress(std::string_view typed, bool rootPathTaken = false);

// The port a scheme takes when none is written: 80 for http, 443 for https.
std::uint16_t defaultPort(std::string_view scheme);

} // namespace wendrix
