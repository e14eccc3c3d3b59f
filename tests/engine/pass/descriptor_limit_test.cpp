// Under a low limit of open descriptors a run works fewer pages side by side, down to one at a
// time, rather than failing pages for want of a descriptor.
#include "RewritePassFixture.h"
#include "support/ChildProcess.h"
#include "support/FaultyFileOps.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace wendrix::testing {
namespace {

class descriptor_limit : public RewritePassFixture {};

TEST_F(descriptor_limit, makes_a_run_work_fewer_pages_side_by_side_rather_than_fail_any) {
    constexpr int pages = 160;
    state.threads = 15;
    state.keepBackup = true; // a page waiting for its turn keeps its descriptor for its backup
    struct Case {
        rlim_t limit;
        int held; // descriptors the process holds of its own, as a window does
        bool roomForSeveral;
    } cases[] = {
        {24, 0, false}, // below the run's reserve
        {40, 0, false}, // a little above it
        {64, 0, true},
        {96, 70, false}, // most of them held already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        for (int i = 0; i < pages; ++i)
            writeFile(site / ("p" + std::to_string(1000 + i) + ".htm"), "OLD\n");
        const ChildEnd end = runInChild([&] {
            for (int i = 0; i < c.held; ++i)
                if (::open("/dev/null", O_RDONLY) < 0)
                    return 3;
            rlimit narrow{};
            ::getrlimit(RLIMIT_NOFILE, &narrow);
            narrow.rlim_cur = c.limit;
            if (::setrlimit(RLIMIT_NOFILE, &narrow) != 0)
                return 3;
            // The first page's turn lasts until the workers could have opened every page.
            FaultyFileOps files;
            const std::thread::id runs = std::this_thread::get_id();
            bool sideBySide = false;
            files.before = [&](const SeamCall& call) {
                if (call.call != Call::CreateUnique ||
                    call.name.find(".kopie") == std::string::npos)
                    sideBySide = sideBySide || std::this_thread::get_id() != runs;
                else if (call.name.find("p1000.htm") != std::string::npos)
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
            };
            runPass(files);
            if (totals.failures != 0 || totals.pagesChanged != pages)
                return 1;
            return c.roomForSeveral && !sideBySide ? 2 : 0;
        });
        ASSERT_TRUE(end.exited) << end.describe();
        EXPECT_EQ(end.code, 0) << "1: pages failed or were not changed, 2: none side by side, "
                                  "3: no limit set";
        for (int i = 0; i < pages; ++i) {
            const std::string name = "p" + std::to_string(1000 + i) + ".htm";
            EXPECT_EQ(readFile(site / name), "new\n") << name;
            EXPECT_EQ(readFile(temp / (name + ".kopie")), "OLD\n") << name;
            std::filesystem::remove(temp / (name + ".kopie"));
        }
    }
}

} // namespace
} // namespace wendrix::testing
