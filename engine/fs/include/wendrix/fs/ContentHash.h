#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wendrix {

// A fast content hash (XXH3, 128 bits) of bytes fed in pieces; hex() gives 32 hex digits.
class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void update(std::string_view bytes);
    std::string hex() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace wendrix
