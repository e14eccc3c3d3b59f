/*
 * Makes names for temporary files: a prefix, cut to longestNamePrefix, and a random suffix of
 * letters and digits.
 */
#include "wendrix/fs/RandomNames.h"

#include <random>

namespace wendrix {

std::string randomNameSuffix() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // Both bounds are included and sizeof counts the closing NUL: 63 - 2 = 61, the index of '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(randomSuffixLength, 'x');
    for (char& c : suffix)
        c = letters[pick(generator)];
    return suffix;
}

std::string randomName(const std::string& prefix) {
    return prefix.substr(0, longestNamePrefix) + randomNameSuffix();
}

} // namespace wendrix
