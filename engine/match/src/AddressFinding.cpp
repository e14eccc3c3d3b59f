// An occurrence of an old address read outwards from its host: what stands before the host
// (a scheme and "//", "//" alone, or nothing in running text), then its port and path,
// every boundary judged on what the bytes stand for.
#include "AddressForm.h"
#include "wendrix/match/PageCharacters.h"

namespace wendrix {

namespace {

// How far back a user name before "@" is looked for, and the longest scheme looked at.
constexpr std::size_t longestUser = 128;
constexpr std::size_t longestScheme = 16;

bool asciiAlnum(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// A host goes on over these; "." only where a label follows it.
bool hostCharacter(char32_t c) {
    return asciiAlnum(c) || c == '-' || c == '_' || (c >= 0x80 && isWordCharacter(c));
}
// Takes raw bytes, not units, because scheme() steps back over the line a byte at a time. ":" and
// "/" are not among them, so the walk stops there.
bool schemeCharacter(char c) {
    return asciiAlnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}
// Holds ":" so that "user:password@" is read as one, but neither "/" nor "@", so the walk back
// from the "@" stops at the "//" before the name.
bool userCharacter(char c) {
    return asciiAlnum(static_cast<unsigned char>(c)) ||
           std::string_view("-._~%!$&()*+,;=:").find(c) != std::string_view::npos;
}
// A path segment goes on over these: the old address's last segment must not.
bool segmentCharacter(const Unit& unit) {
    const char32_t c = unit.character;
    // Behind a percent escape a character belongs to the segment whatever it is, as the space of
    // "%20" does; only an escaped "/", "?" or "#" is taken as the end of one.
    if (unit.escape.kind == EscapeKind::Percent)
        return c != '/' && c != '?' && c != '#';
    return asciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '+' || c == '@' ||
           c == '=' || c == '%' || (c >= 0x80 && isWordCharacter(c));
}

// Folds the ASCII letters of bytes only, so lower must be given in lower case already.
bool lowerEquals(std::string_view bytes, std::string_view lower) {
    if (bytes.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

// One occurrence being read. host() or root() comes first and settles the lead; after host(),
// port() must run too, since it sets where the path starts. Only then can along() and matches() be
// asked, matches() for one candidate after another, and found() last.
class Reading {
public:
    explicit Reading(AddressUnits& units) : units_(units), line_(units.line()) {}

    // False where the hit is only part of a longer host, or where lead() refuses what stands
    // before it. A single dot after the host is taken into it: in "old.example./blog" the path is
    // read from behind the dot.
    bool host(const HostHit& hit) {
        found_.unicodeHost = hit.unicode;
        hostEnd_ = hit.end;
        if (const std::optional<Unit> next = units_.at(hit.end)) {
            if (hostCharacter(next->character))
                return false;
            if (next->character == '.' && next->escape.kind == EscapeKind::None) {
                const std::optional<Unit> after = units_.at(next->end);
                if (after && hostCharacter(after->character))
                    return false; // old.example.net
                found_.finalDot = true;
                hostEnd_ = next->end;
            }
        }
        hostStart_ = hit.start;
        if (hit.start >= 4 && lowerEquals(line_.substr(hit.start - 4, 4), "www.") &&
            units_.at(hit.start - 4))
            hostStart_ = hit.start - 4;
        return lead();
    }

    // A root-relative link's path at offset: "/" and no second one.
    bool root(std::size_t offset) {
        const std::optional<Unit> slash = units_.at(offset);
        if (!slash || slash->character != '/')
            return false;
        // A second slash makes it "//host", which is an address with a host and not a path on this
        // one.
        const std::optional<Unit> next = units_.at(slash->end);
        if (next && next->character == '/')
            return false;
        found_.lead = Lead::Root;
        found_.start = offset;
        pathStart_ = offset;
        return true;
    }

    // The port written after the host, if any; none also where ":" starts no number.
    std::optional<unsigned long> port() {
        const std::optional<Unit> colon = units_.at(hostEnd_);
        // Set before any return, so that the path starts right after the host when no port is
        // read.
        pathStart_ = hostEnd_;
        if (!colon || colon->character != ':')
            return std::nullopt;
        std::size_t at = colon->end;
        unsigned long value = 0;
        // Six digits at most, which also keeps value from overflowing. ":8080/blog" gives 8080 and
        // a path from the "/"; in ":1234567" a seventh digit is left over, so no port is reported
        // and the path start stays at the colon.
        while (at < line_.size() && at - colon->end < 6 && line_[at] >= '0' && line_[at] <= '9')
            value = value * 10 + static_cast<unsigned long>(line_[at++] - '0');
        if (at == colon->end || (at < line_.size() && line_[at] >= '0' && line_[at] <= '9'))
            return std::nullopt;
        pathStart_ = at;
        return value;
    }

    // A root-relative link fits only the root-path entries and an address with a host only the
    // others; a host in running text also needs an entry that allows it. The path comes last
    // because pathFits() records the end of the occurrence.
    bool matches(const OldAddress& old, const std::optional<unsigned long>& written) {
        const WebAddress& from = old.pair->from;
        if ((found_.lead == Lead::Bare && !from.bare()) ||
            (found_.lead == Lead::Root) != from.rootPath)
            return false;
        if (!portFits(from, written))
            return false;
        return pathFits(old);
    }

    // To be called right after matches() was true for the same old: the end, form and trailing
    // slash are those of the last candidate tried.
    FoundAddress found(const OldAddress& old) {
        found_.old = &old;
        return found_;
    }

    // The nodes of candidates along the occurrence's path, the root first.
    std::vector<const CandidateTree::Node*> along(const CandidateTree& candidates) {
        // nodes[d] is the node reached after d segments, so the result is never empty. With
        // "/blog/2019" in the tree, "/blog/2019/x" gives the root, "blog" and "2019", and the walk
        // stops at "x". This only narrows the choice: matches() still checks each candidate.
        std::vector<const CandidateTree::Node*> nodes{&candidates.root()};
        std::size_t at = pathStart_;
        for (;;) {
            const std::optional<Unit> slash = units_.at(at);
            if (!slash || slash->character != '/')
                return nodes;
            std::size_t end = slash->end;
            for (std::optional<Unit> next = units_.at(end);
                 next && next->character != '/' && segmentCharacter(*next); next = units_.at(end))
                end = next->end;
            std::string_view segment = line_.substr(slash->end, end - slash->end);
            const CandidateTree::Node* below = child(*nodes.back(), segment);
            if (!below && segment.ends_with('.')) // "/blog." ends a sentence
                below = child(*nodes.back(), segment.substr(0, segment.size() - 1));
            if (!below)
                return nodes;
            nodes.push_back(below);
            at = end;
        }
    }

private:
    // Reads backwards from the host: a user name and "@", then two slashes, then a colon and the
    // scheme. Each part found moves the start of the occurrence further left.
    bool lead() {
        std::size_t slashesEnd = hostStart_;
        if (const std::optional<Unit> at = units_.endingAt(hostStart_, '@')) {
            if (at->escape.kind != EscapeKind::None)
                return false;
            std::size_t user = at->start;
            // A name longer than the limit leaves the walk in its middle, where no slash ends, so
            // the address is refused below.
            while (user > 0 && at->start - user < longestUser && userCharacter(line_[user - 1]))
                --user;
            if (!units_.at(user))
                return false;
            found_.userStart = user;
            found_.userEnd = hostStart_;
            slashesEnd = user;
        }
        const std::optional<Unit> second = units_.endingAt(slashesEnd, '/');
        const std::optional<Unit> first =
            second ? units_.endingAt(second->start, '/') : std::nullopt;
        // One slash alone lands here too, and bare() refuses it because of the "/" before the
        // host. userEnd is 0 only when no "@" was read.
        if (!first) // an "@" without "//" before it is an e-mail address's
            return found_.userEnd == 0 && bare();
        found_.form = first->escape;
        found_.start = first->start;
        found_.lead = Lead::SchemeRelative;
        if (const std::optional<Unit> colon = units_.endingAt(first->start, ':'))
            return scheme(*colon);
        // Without a colon the address starts at its slashes, unless a third one stands before
        // them, as in "///old.example".
        return units_.before(first->start) != U'/';
    }

    bool scheme(const Unit& colon) {
        std::size_t start = colon.start;
        // The whole run of scheme characters is taken, so "xhttp" is not mistaken for "http",
        // while in "view-source:http" the walk stops at the colon and finds "http". A run above
        // the limit is cut at 16 bytes, which equal neither name.
        while (start > 0 && colon.start - start < longestScheme &&
               schemeCharacter(line_[start - 1]))
            --start;
        if (!units_.at(start))
            return false;
        const std::string_view written = line_.substr(start, colon.start - start);
        if (!lowerEquals(written, "http") && !lowerEquals(written, "https"))
            return false; // ftp://, or a scheme longer than these
        // https://web.archive.org/web/2019/http://old.example/: another address's path.
        if (units_.before(start) == U'/')
            return false;
        found_.lead = Lead::Scheme;
        found_.start = start;
        found_.schemeEnd = colon.start;
        return true;
    }

    bool bare() {
        const std::optional<char32_t> before = units_.before(hostStart_);
        if (before && (hostCharacter(*before) ||
                       std::u32string_view(U"./:@\\%&").find(*before) != std::u32string_view::npos))
            return false;
        found_.lead = Lead::Bare;
        found_.start = hostStart_;
        return true;
    }

    bool portFits(const WebAddress& from, const std::optional<unsigned long>& written) const {
        // An entry with a port of its own needs that port written out; an address without any port
        // does not equal it and is refused.
        if (const auto wanted = from.distinctPort())
            return written == *wanted;
        if (!written)
            return true;
        if (found_.lead == Lead::Scheme) {
            const bool https =
                lowerEquals(line_.substr(found_.start, found_.schemeEnd - found_.start), "https");
            return *written == (https ? 443U : 80U);
        }
        return *written == 80 || *written == 443;
    }

    bool pathFits(const OldAddress& old) {
        std::size_t at = pathStart_;
        // The way the first slash is escaped stands for the whole address. After a scheme or "//"
        // that is the slash lead() saw; for a bare host or a root path it is the first slash of
        // the path.
        Escape firstSlash = found_.form;
        bool slashSeen = found_.lead == Lead::Scheme || found_.lead == Lead::SchemeRelative;
        for (const std::string& segment : old.segments) {
            const std::optional<Unit> slash = units_.at(at);
            // The segment is compared byte for byte, so case counts. Whether it also ends here,
            // and is not the start of a longer one, is settled at the next slash or after the
            // loop.
            if (!slash || slash->character != '/' ||
                line_.substr(slash->end, segment.size()) != segment)
                return false;
            if (!slashSeen)
                firstSlash = slash->escape;
            slashSeen = true;
            at = slash->end + segment.size();
        }
        const std::optional<Unit> next = units_.at(at);
        found_.trailingSlash = next && next->character == '/';
        if (found_.trailingSlash) {
            if (!slashSeen)
                firstSlash = next->escape;
            // The trailing slash belongs to the occurrence, what follows does not: for "/blog",
            // the text "/blog/post" ends the occurrence before "post".
            at = next->end;
        } else if (!old.segments.empty() && !endsPath(next)) {
            return false; // /blogger, /blog.htm
        }
        // An exact entry takes its path and the twin with a trailing slash, nothing below.
        if (old.pair->exact && found_.trailingSlash) {
            const std::optional<Unit> below = units_.at(at);
            // A second slash needs its own test, as endsPath() takes "/" for an end. So "/blog/"
            // fits an exact "/blog", but "/blog/post" and "/blog//" do not.
            if (below && (below->character == '/' || !endsPath(below)))
                return false;
        }
        // Written only on success, so that a candidate that fails leaves the form from lead() for
        // the next one.
        found_.form = firstSlash;
        found_.end = at;
        return true;
    }

    static const CandidateTree::Node* child(const CandidateTree::Node& node,
                                            std::string_view segment) {
        const auto found = node.below.find(std::string(segment));
        return found == node.below.end() ? nullptr : found->second.get();
    }

    // Nothing of a segment follows: "?", "#", a quote, the line's end; also "." that ends a
    // sentence ("/blog.") where "/blog.htm" goes on.
    bool endsPath(const std::optional<Unit>& next) {
        if (!next || !segmentCharacter(*next))
            return true;
        if (next->character != '.')
            return false;
        const std::optional<Unit> after = units_.at(next->end);
        return !after || !segmentCharacter(*after);
    }

    AddressUnits& units_;
    const std::string_view line_;
    FoundAddress found_;
    std::size_t hostStart_ = 0;
    // Behind the final dot where there is one.
    std::size_t hostEnd_ = 0;
    std::size_t pathStart_ = 0;
};

} // namespace

namespace {

// The deepest candidate along the path that matches; those no walk reads are tried in their
// turn by their depth.
std::optional<FoundAddress> mostSegments(Reading& reading, const CandidateTree& candidates,
                                         const std::optional<unsigned long>& port) {
    const std::vector<const CandidateTree::Node*> nodes = reading.along(candidates);
    // Read once from front to back, so it must hold the candidates with the most segments first.
    const std::vector<const OldAddress*>& unwalked = candidates.unwalked();
    std::size_t next = 0;
    const auto tried = [&](const OldAddress& old) { return reading.matches(old, port); };
    // With three nodes, depth 2 first tries the unwalked candidates of more than two segments,
    // then those at the second segment's node, and so on down to the root. So a match on
    // "/blog/2019" wins over one on "/blog".
    for (std::size_t depth = nodes.size(); depth-- > 0;) {
        for (; next < unwalked.size() && unwalked[next]->segments.size() > depth; ++next)
            if (tried(*unwalked[next]))
                return reading.found(*unwalked[next]);
        for (const OldAddress* old : nodes[depth]->here)
            if (tried(*old))
                return reading.found(*old);
    }
    // What is left are candidates without segments, which no depth above let through.
    for (; next < unwalked.size(); ++next)
        if (tried(*unwalked[next]))
            return reading.found(*unwalked[next]);
    return std::nullopt;
}

} // namespace

// Keeps a pointer to old, which must outlive the tree. An entry goes either into the tree or, when
// along() could not read one of its segments whole, into the unwalked list, where it is tried by
// matches() alone.
void CandidateTree::add(const OldAddress& old) {
    for (const std::string& segment : old.pair->from.segments)
        for (std::size_t at = 0; at < segment.size();) {
            const auto byte = static_cast<unsigned char>(segment[at]);
            const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for two, three
            // or four bytes. For C3 A9 that is 3, then 3 << 6 | 0x29, which makes U+00E9.
            char32_t code = byte < 0x80 ? byte : byte & (0x3F >> (length - 1));
            for (std::size_t i = 1; i < length && at + i < segment.size(); ++i)
                code = code << 6 | (static_cast<unsigned char>(segment[at + i]) & 0x3F);
            at += length;
            // along() would end the segment at such a character: for "a(b" it would look up "a"
            // and never reach the entry's node.
            if (!segmentCharacter({code, 0, 0, {}})) {
                unwalked_.push_back(&old);
                return;
            }
        }
    Node* node = &root_;
    for (const std::string& segment : old.segments) {
        // Entries share the nodes of their common start, so "/blog" and "/blog/2019" both pass
        // through "blog". An entry without segments stays at the root.
        std::unique_ptr<Node>& below = node->below[segment];
        if (!below)
            below = std::make_unique<Node>();
        node = below.get();
    }
    node->here.push_back(&old);
}

std::optional<FoundAddress> addressAround(AddressUnits& units, const HostHit& hit,
                                          const CandidateTree& candidates) {
    Reading reading(units);
    if (!reading.host(hit))
        return std::nullopt;
    const std::optional<unsigned long> port = reading.port();
    return mostSegments(reading, candidates, port);
}

// No port() here: root() has set the path start itself, and a link without a host has no port to
// read.
std::optional<FoundAddress> rootPathAt(AddressUnits& units, std::size_t offset,
                                       const CandidateTree& candidates) {
    Reading reading(units);
    if (!reading.root(offset))
        return std::nullopt;
    return mostSegments(reading, candidates, std::nullopt);
}

} // namespace wendrix
