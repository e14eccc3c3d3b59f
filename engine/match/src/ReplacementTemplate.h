#pragma once
// A pattern's replacement, read once: literal text and group references ($1 to $99, ${1},
// ${name}; $$ is a "$"), expanded for each match.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class ReplacementTemplate {
public:
    // The numbers of the groups a name names; none when the pattern has no such name.
    using NamedGroups = std::function<std::vector<std::uint32_t>(std::string_view name)>;

    // Throws PatternError, its message starting with place, for a "$" that starts no
    // reference and for a group the pattern lacks (groups: how many it has).
    ReplacementTemplate(std::string_view replacement, std::uint32_t groups,
                        const NamedGroups& named, const std::string& place);

    // Appends the replacement of the match whose group offsets ovector holds (PCRE2's
    // pairs of start and end, unset groups as PCRE2_UNSET) in subject.
    void expand(std::string_view subject, const std::size_t* ovector, std::uint32_t pairs,
                std::string& out) const;

private:
    struct Part {
        std::string text;                  // literal, when groups is empty
        std::vector<std::uint32_t> groups; // the first that took part in the match is used
    };
    void addText(std::string_view text);

    std::vector<Part> parts_;
};

} // namespace wendrix
