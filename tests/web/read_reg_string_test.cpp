/*
 * Checks ReadRegString against a fake registry whose values can report a byte count that does not
 * match their text. Anything but a plain string that fits the buffer gives an empty result, and
 * only a string reporting zero bytes throws. Whatever the outcome, the key has to be closed again.
 */
#include "wendrix/web/ReadRegString.h"

#include "FakeBrowserServices.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace wendrix::web {
namespace {

using testing::FakeRegistry;
using testing::FakeValue;
using testing::Log;

constexpr const char* key = "http\\shell\\open\\command";

TEST(read_reg_string, reads_short_string_values_only) {
    // The reported count includes the closing zero: 255 characters make 256 bytes and just fit,
    // 256 do not. The count, not the text, sets the length, so a count of 4 gives the three
    // characters "abc". A count of 300 is held to the 256 bytes of the buffer: three letters and
    // 253 zeros.
    const struct {
        const char* what;
        std::optional<FakeValue> stored; // at key
        RootHandle root;
        const char* valueName;
        std::string expected;
    } cases[] = {
        {"a short string", FakeValue{regSz, "firefox %u", {}}, hkeyClassesRoot, "", "firefox %u"},
        {"255 characters", FakeValue{regSz, std::string(255, 'a'), {}}, hkeyClassesRoot, "",
         std::string(255, 'a')},
        {"256 characters", FakeValue{regSz, std::string(256, 'a'), {}}, hkeyClassesRoot, "", ""},
        {"an empty string", FakeValue{regSz, "", {}}, hkeyClassesRoot, "", ""},
        {"an expandable string", FakeValue{regExpandSz, "%ProgramFiles%\\x", {}}, hkeyClassesRoot,
         "", ""},
        {"a binary value", FakeValue{3, "abc", {}}, hkeyClassesRoot, "", ""},
        {"a count short of the text", FakeValue{regSz, "abcdef", 4}, hkeyClassesRoot, "", "abc"},
        {"a count past the buffer", FakeValue{regSz, "abc", 300}, hkeyClassesRoot, "",
         std::string("abc") + std::string(253, '\0')},
        {"a missing key", std::nullopt, hkeyClassesRoot, "", ""},
        {"another root", FakeValue{regSz, "firefox", {}}, 0x80000001, "", ""},
        {"a missing value name", FakeValue{regSz, "firefox", {}}, hkeyClassesRoot, "Other", ""},
    };
    for (const auto& c : cases) {
        Log log;
        FakeRegistry registry(log);
        if (c.stored)
            registry.values[key] = *c.stored;
        EXPECT_EQ(ReadRegString(registry, c.root, key, c.valueName), c.expected) << c.what;
        // Exactly one opening, with read access, even where the key is missing or the root is
        // another.
        EXPECT_EQ(registry.accessMasks, std::vector<std::uint32_t>{keyReadAccess}) << c.what;
        EXPECT_EQ(registry.keysOpen, 0) << c.what << ": key left open";
    }
}

TEST(read_reg_string, string_with_zero_byte_count_is_an_invalid_argument) {
    Log log;
    FakeRegistry registry(log);
    // One byte is taken off for the closing zero, so a count of 0 leaves no valid length.
    registry.values[key] = {regSz, "firefox", 0};
    const auto number =
        testing::thrownNumber([&] { ReadRegString(registry, hkeyClassesRoot, key, ""); });
    EXPECT_EQ(number, errorInvalidArgument);
    // The exception must not skip the closing of the key.
    EXPECT_EQ(registry.keysOpen, 0) << "key left open";
}

} // namespace
} // namespace wendrix::web
