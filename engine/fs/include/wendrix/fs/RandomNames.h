#pragma once
// Names no one can guess before they exist: the copies, backups and journal files that
// are made beside other people's files are created under them, with O_EXCL.

#include <cstddef>
#include <string>

namespace wendrix {

// Leaves room for the random part within the usual 255-byte name limit.
inline constexpr std::size_t longestNamePrefix = 200;

inline constexpr std::size_t randomSuffixLength = 8;

// randomSuffixLength random letters and digits.
std::string randomNameSuffix();

// prefix, cut to longestNamePrefix, followed by a random suffix.
std::string randomName(const std::string& prefix);

} // namespace wendrix
