#include "wendrix/pass/IdentitySet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// Identities on two devices, with inodes spread as a file system hands them out.
std::vector<FileIdentity> identities(std::size_t count, unsigned seed) {
    std::mt19937_64 random(seed);
    std::vector<FileIdentity> made;
    for (std::size_t i = 0; i < count; ++i)
        made.push_back({static_cast<dev_t>(1 + random() % 2), static_cast<ino_t>(random() >> 20)});
    return made;
}

// Counts around the size at which the latest ones are merged into the sorted ones, and
// several such merges.
class identity_set : public ::testing::TestWithParam<std::size_t> {};

TEST_P(identity_set, holds_what_was_inserted_once_and_nothing_else) {
    const std::vector<FileIdentity> in = identities(GetParam(), 7);
    const std::vector<FileIdentity> out = identities(GetParam(), 8);
    IdentitySet set;
    std::size_t added = 0;
    for (const FileIdentity& identity : in)
        added += set.insert(identity) ? 1 : 0;
    EXPECT_EQ(added, set.size());
    for (const FileIdentity& identity : in) {
        ASSERT_TRUE(set.contains(identity)) << identity.device << ":" << identity.inode;
        ASSERT_FALSE(set.insert(identity)) << "inserted twice";
    }
    for (const FileIdentity& identity : out) {
        if (std::find(in.begin(), in.end(), identity) == in.end()) {
            ASSERT_FALSE(set.contains(identity)) << identity.device << ":" << identity.inode;
        }
    }
    EXPECT_EQ(added, set.size());
}

// The same inode on another device is another file, before and after the merge.
TEST(identity_set_devices, tell_the_same_inode_on_two_devices_apart) {
    IdentitySet set;
    set.insert({1, 42});
    for (const FileIdentity& other : identities(600, 9))
        set.insert({1, other.inode == 42 ? ino_t{43} : other.inode});
    EXPECT_TRUE(set.contains({1, 42}));
    EXPECT_FALSE(set.contains({2, 42}));
    EXPECT_TRUE(set.insert({2, 42}));
}

INSTANTIATE_TEST_SUITE_P(counts, identity_set, ::testing::Values(1, 511, 512, 513, 3000),
                         [](const auto& info) {
                             return std::to_string(info.param) + "_identities";
                         });

} // namespace
} // namespace wendrix::testing
