// The closer of the descriptors of replaced copies: its threads race the caller's, and
// ThreadSanitizer watches it (the "threads" label).
#include "support/TempDir.h"
#include "wendrix/journal/DescriptorCloser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <vector>

namespace wendrix::testing {
namespace {

// Every descriptor handed over is closed by the time the closer goes, however many there
// were (beyond those that may wait, the caller's own thread closes them).
TEST(descriptor_closer, closes_every_descriptor_handed_over) {
    TempDir temp;
    writeFile(temp / "page.htm", "bytes");
    std::vector<int> handed;
    {
        DescriptorCloser closer;
        closer.close(-1);
        for (int i = 0; i < 300; ++i) {
            const int fd = ::open((temp / "page.htm").c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_LE(0, fd);
            handed.push_back(fd);
            closer.close(fd);
        }
    }
    int open = 0;
    for (const int fd : handed)
        open += ::fcntl(fd, F_GETFD) != -1;
    EXPECT_EQ(0, open);
}

} // namespace
} // namespace wendrix::testing
