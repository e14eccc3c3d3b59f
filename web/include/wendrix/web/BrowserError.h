#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace wendrix::web {

// Error numbers of the browser hand-off. Only noServerAnswered leads to a retry.
inline constexpr std::uint32_t errorInvalidArgument = 5;
inline constexpr std::uint32_t errorFileNotFound = 53;
inline constexpr std::uint32_t errorNoServerAnswered = 282;
inline constexpr std::uint32_t errorLinkRefused = 285;

class BrowserError : public std::runtime_error {
public:
    BrowserError(std::uint32_t number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    std::uint32_t number() const noexcept { return number_; }

private:
    std::uint32_t number_;
};

} // namespace wendrix::web
