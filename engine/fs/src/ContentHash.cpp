/*
 * Feeds bytes piece by piece into an XXH3 128-bit state and gives the digest as hex text; how the
 * bytes were split between updates does not change it.
 */
#include "wendrix/fs/ContentHash.h"

#include <cstdio>
#include <xxhash.h>

namespace wendrix {

struct ContentHash::State {
    State() : xxh(XXH3_createState()) { XXH3_128bits_reset(xxh); }
    ~State() { XXH3_freeState(xxh); }
    XXH3_state_t* xxh;
};

ContentHash::ContentHash() : state_(std::make_unique<State>()) {}

ContentHash::~ContentHash() = default;

void ContentHash::update(std::string_view bytes) {
    XXH3_128bits_update(state_->xxh, bytes.data(), bytes.size());
}

std::string ContentHash::hex() const {
    // Taking the digest leaves the state as it was, so more updates may follow.
    const XXH128_hash_t hash = XXH3_128bits_digest(state_->xxh);
    // Two halves of 16 zero-padded digits and the terminating NUL: 33.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                  static_cast<unsigned long long>(hash.low64));
    return text;
}

} // namespace wendrix
