/*
 * Follows one address through OpenInBrowser with fakes for the registry, the starter, the link and
 * the messages. The fakes write to one shared log, so comparing the whole log checks the order of
 * the calls and also that nothing else happened. The normal path is three registry reads, topic
 * and item, link mode, then the request. Error 282 from the link starts the browser and leads to
 * further tries, while 285 ends the hand-off.
 */
#include "wendrix/web/OpenInBrowser.h"

#include "FakeBrowserServices.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix::web {
namespace {

using testing::FakeServices;
using testing::Log;

const std::string address = "http://www.example.nl:80/TORVEL";
// The quoted %1 is the place for the address; whether a command has one decides if a link that
// keeps failing is reported.
const std::string command = "\"C:\\Program Files\\Firefox\\firefox.exe\" -url \"%1\"";
const std::string message = "message Fatal error while communicating to browser";
// The log shows the command line as registered, with %1 still in it, and the address apart from
// it.
const std::string start = "start " + command + " for " + address;
// A command line without a place for the address: the browser starts without it.
const std::string blindCommand = "\"C:\\Program Files\\Firefox\\firefox.exe\" -new-window";
const std::string blindStart = "start " + blindCommand + " for " + address;
const std::string mode = "mode 2";

// The three reads in order, then the topic and the item.
Log preparation(const std::string& topic = "FIREFOX|WWW_OpenURL") {
    // The item is the address followed by ",,-1"; the topic is the only part that differs between
    // tests.
    return {"open http\\shell\\open\\command", "open http\\shell\\open\\ddeexec\\Application",
            "open http\\shell\\open\\ddeexec\\Topic", "topic " + topic, "item " + address + ",,-1"};
}

// log is taken by value, so the caller's log stays as it was and calls can be nested.
Log then(Log log, const Log& more) {
    log.insert(log.end(), more.begin(), more.end());
    return log;
}

Log repeated(const std::string& entry, int times) {
    return Log(times, entry);
}

// The name is registered as "Firefox" but appears as FIREFOX in the default topic of preparation,
// because the hand-off changes its case.
struct hand_off : ::testing::Test {
    FakeServices fakes;
    void SetUp() override { fakes.registerBrowser(command, "Firefox", "WWW_OpenURL"); }
};

TEST_F(hand_off, running_server_gets_one_request_and_nothing_starts) {
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, then(preparation(), {mode, "request"}));
    EXPECT_EQ(fakes.registry.keysOpen, 0);
}

// A browser started with the address shows the page: the link failing after that is no
// failure to report. One started without it leaves the page unshown, which is.
TEST(hand_off_without_server, starts_the_browser_once_and_tries_seven_times) {
    // modeErrors are the errors for successive settings of the link mode; once they run out, the
    // setting succeeds. With six misses the first try fails, the browser starts, five more tries
    // fail and the seventh succeeds, so six modes and a request follow the start. With seven
    // misses or twenty the tries stop at the same point and no request is made.
    const struct {
        const char* what;
        std::string command;
        std::deque<std::uint32_t> modeErrors;
        Log afterFirstAttempt;
    } cases[] = {
        {"one miss", command, {282}, {start, mode, "request"}},
        {"six misses", command, std::deque<std::uint32_t>(6, 282),
         then(then({start}, repeated(mode, 6)), {"request"})},
        {"seven misses", command, std::deque<std::uint32_t>(7, 282),
         then({start}, repeated(mode, 6))},
        {"no server ever", command, std::deque<std::uint32_t>(20, 282),
         then({start}, repeated(mode, 6))},
        {"a miss, then a refusal", command, {282, 285}, {start, mode}},
        {"seven misses, started without the address", blindCommand,
         std::deque<std::uint32_t>(7, 282), then(then({blindStart}, repeated(mode, 6)), {message})},
        {"a miss, then a refusal, started without the address",
         blindCommand,
         {282, 285},
         {blindStart, mode, message}},
    };
    for (const auto& c : cases) {
        // New fakes for each case, so neither log entries nor unused errors carry over.
        FakeServices fakes;
        fakes.registerBrowser(c.command, "Firefox", "WWW_OpenURL");
        fakes.link.modeErrors = c.modeErrors;
        OpenInBrowser(address, fakes.services);
        EXPECT_EQ(fakes.log, then(then(preparation(), {mode}), c.afterFirstAttempt)) << c.what;
    }
}

TEST_F(hand_off, other_error_shows_the_message_at_once) {
    // An error other than 282 on the first try starts no browser and gets no second try.
    fakes.link.modeErrors = {285};
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, then(preparation(), {mode, message}));
}

TEST_F(hand_off, failing_request_is_retried_itself) {
    // The link mode was set successfully, so after the browser starts only the request is
    // repeated; "mode" appears once in the log.
    fakes.link.requestErrors = {282};
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, then(preparation(), {mode, "request", start, "request"}));

    FakeServices refused;
    refused.registerBrowser(command, "Firefox", "WWW_OpenURL");
    refused.link.requestErrors = {285};
    OpenInBrowser(address, refused.services);
    EXPECT_EQ(refused.log, then(preparation(), {mode, "request", message}));
}

TEST_F(hand_off, registry_error_ends_in_the_message_before_the_link) {
    // A string value that reports zero bytes makes ReadRegString throw. The hand-off stops at the
    // second read: the Topic key is not opened and the link is left alone.
    fakes.registry.values["http\\shell\\open\\ddeexec\\Application"].reportedByteCount = 0;
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, (Log{"open http\\shell\\open\\command",
                              "open http\\shell\\open\\ddeexec\\Application", message}));
    // The key whose value failed has been closed all the same.
    EXPECT_EQ(fakes.registry.keysOpen, 0);
}

TEST_F(hand_off, browser_that_cannot_start_is_reported_once) {
    // There are errors enough for seven tries, but a failed start ends the hand-off after the
    // first, with a single message.
    fakes.link.modeErrors = std::deque<std::uint32_t>(7, 282);
    fakes.starter.fails = true;
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, then(preparation(), {mode, start, message}));

    FakeServices unregistered;
    // With an empty command the starter is not even called, so the log has the message but no
    // start.
    unregistered.registerBrowser("", "Firefox", "WWW_OpenURL");
    unregistered.link.modeErrors = std::deque<std::uint32_t>(7, 282);
    OpenInBrowser(address, unregistered.services);
    EXPECT_EQ(unregistered.log, then(preparation(), {mode, message}));
}

TEST_F(hand_off, topic_is_upper_cased_application_bar_topic) {
    // Only the application is put in upper case; its hyphen, blank and digit stay, and the topic
    // after the bar keeps its own case.
    fakes.registerBrowser(command, "Mozilla-Firefox 3", "WWW_OpenURL");
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, then(preparation("MOZILLA-FIREFOX 3|WWW_OpenURL"), {mode, "request"}));

    // With nothing registered the three reads give empty strings, which is no error: the topic is
    // a bare "|" and the link is still tried.
    FakeServices empty;
    OpenInBrowser(address, empty.services);
    EXPECT_EQ(empty.log, then(preparation("|"), {mode, "request"}));
}

TEST_F(hand_off, each_hand_off_reads_afresh_and_counts_from_zero) {
    fakes.registerBrowser(blindCommand, "Firefox", "WWW_OpenURL");
    // Seven misses use up every try of the first hand-off. If the count were kept, the single miss
    // of the second one would leave no try for its request.
    fakes.link.modeErrors = std::deque<std::uint32_t>(7, 282);
    OpenInBrowser(address, fakes.services);
    ASSERT_EQ(fakes.log.back(), message);

    fakes.log.clear();
    fakes.registerBrowser(command, "Opera", "OpenURL");
    fakes.link.modeErrors = {282};
    OpenInBrowser(address, fakes.services);
    EXPECT_EQ(fakes.log, then(preparation("OPERA|OpenURL"), {mode, start, mode, "request"}));
}

} // namespace
} // namespace wendrix::web
