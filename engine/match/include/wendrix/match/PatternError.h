#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wendrix {

// The run's texts cannot be searched for as given (an invalid pattern, a replacement that
// names a group the pattern lacks, a malformed line of pairs): what() is the whole message,
// shown before any page is opened.
class PatternError : public std::runtime_error {
public:
    explicit PatternError(const std::string& message) : std::runtime_error(message) {}
};

// The characters of text before byte offset, counted from 1: the position a message names.
std::int64_t characterPosition(std::string_view text, std::size_t offset);

} // namespace wendrix
