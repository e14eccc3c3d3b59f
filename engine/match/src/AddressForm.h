#pragma once
// Address mode at work in one page encoding: the old addresses as the page's bytes hold
// them, an occurrence read around the host the scan found, and the new address written in
// the occurrence's form.

#include "AddressUnits.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/match/AddressMap.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wendrix {

// A pair of the map in one encoding: the old path's segments in the page's bytes, the new
// host and segments too where the encoding holds them (else none: written otherwise).
struct OldAddress {
    const AddressPair* pair = nullptr;
    std::vector<std::string> segments;
    std::optional<std::string> newUnicodeHost;
    std::vector<std::optional<std::string>> newSegments;
};

// None where the encoding cannot hold the old path, which then cannot be written in it.
std::optional<OldAddress> oldAddressIn(const AddressPair& pair,
                                       const std::optional<PageEncoding>& encoding);
// The bytes an old host may be written with (its A-label; in Unicode, in lower case and in
// capitals, where the encoding holds it), each with whether it is the Unicode form.
std::vector<std::pair<std::string, bool>> hostForms(const WebAddress& old,
                                                    const std::optional<PageEncoding>& encoding);

// The old addresses of one host (or the paths alone) by their path's segments, in the page's
// bytes: an occurrence's path is walked down it, so that a map of many paths under one host
// costs an occurrence the depth of its path, not the size of the map.
class CandidateTree {
public:
    struct Node {
        std::vector<const OldAddress*> here; // in the map's order
        std::unordered_map<std::string, std::unique_ptr<Node>> below;
    };

    // old must outlive the tree.
    void add(const OldAddress& old);
    const Node& root() const { return root_; }
    // Old addresses with a segment no walk can read whole (one holding "(", "!" or a space of
    // a script), tried after the walk's, most segments first.
    const std::vector<const OldAddress*>& unwalked() const { return unwalked_; }

private:
    Node root_;
    std::vector<const OldAddress*> unwalked_;
};

// What comes before the host of an occurrence; Root: no host, a root-relative link's path.
enum class Lead { Scheme, SchemeRelative, Bare, Root };

struct FoundAddress {
    std::size_t start = 0;
    std::size_t end = 0;
    const OldAddress* old = nullptr;
    Lead lead = Lead::Bare;
    std::size_t schemeEnd = 0;              // the scheme is start..schemeEnd, as written
    std::size_t userStart = 0, userEnd = 0; // "user@", as written; empty when none
    bool unicodeHost = false;               // the host was written in Unicode
    bool finalDot = false;                  // "old.example./"
    bool trailingSlash = false;             // the last old segment's "/" was taken too
    Escape form;                            // of the occurrence's first "/"
};

// The bytes of a host the scan found in the line.
struct HostHit {
    std::size_t start = 0;
    std::size_t end = 0;
    bool unicode = false;
};

// The occurrence of the old address of candidates (one host) that holds the host at hit: the
// one that matches the most segments.
std::optional<FoundAddress> addressAround(AddressUnits& units, const HostHit& hit,
                                          const CandidateTree& candidates);

// The occurrence of the old path of candidates that starts a root-relative link at offset.
std::optional<FoundAddress> rootPathAt(AddressUnits& units, std::size_t offset,
                                       const CandidateTree& candidates);

// The new address that replaces found in line, in the occurrence's form and the page's bytes.
std::string writtenAddress(const FoundAddress& found, std::string_view line);

} // namespace wendrix
