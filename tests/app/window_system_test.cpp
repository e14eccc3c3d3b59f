/*
 * Checks what displayAvailable answers for given values of QT_QPA_PLATFORM, DISPLAY and
 * WAYLAND_DISPLAY and for the program's arguments. The first test walks a table of the three
 * variables with an argument list that holds only the program's name. The second unsets all three,
 * so that only the arguments can make a difference.
 */
#include "wendrix/app/WindowSystem.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::app {
namespace {

using Variable = std::optional<std::string>;

TEST(window_system, a_display_is_there_only_where_the_platform_can_reach_one) {
    const struct {
        // An empty optional leaves the variable unset, which is not the same as set to an empty
        // text: the second row sets both display variables to "" and still expects no display.
        Variable platform, display, wayland;
        bool available;
    } cases[] = {
        {{}, {}, {}, false},
        {{}, "", "", false},
        {{}, ":0", {}, true},
        {{}, {}, "wayland-0", true},
        {"offscreen", {}, {}, true},
        {"minimal", {}, {}, true},
        {"vnc:size=800x600", {}, {}, true},
        {"xcb", {}, "wayland-0", false},
        {"xcb", ":0", {}, true},
        {"wayland", ":0", {}, false},
        {"wayland-egl", {}, "wayland-0", true},
        {"wayland;xcb", ":0", {}, true},
        {"wayland;xcb", {}, {}, false},
    };
    for (const auto& c : cases) {
        wendrix::testing::ScopedEnvironment environment;
        const std::vector<std::pair<const char*, Variable>> variables{
            {"QT_QPA_PLATFORM", c.platform},
            {"DISPLAY", c.display},
            {"WAYLAND_DISPLAY", c.wayland}};
        // Each row sets or unsets all three, so the result does not depend on the session the
        // tests run in.
        for (const auto& [name, value] : variables) {
            if (value)
                environment.set(name, *value);
            else
                environment.unset(name);
        }
        // The vector holds pointers into this string, so the string must outlive it.
        std::string program = "wendrix";
        std::vector<char*> arguments{program.data()};
        EXPECT_EQ(displayAvailable(arguments), c.available)
            << c.platform.value_or("-") << " DISPLAY=" << c.display.value_or("-")
            << " WAYLAND_DISPLAY=" << c.wayland.value_or("-");
    }
}

TEST(window_system, a_platform_on_the_command_line_is_left_to_qt) {
    wendrix::testing::ScopedEnvironment environment;
    environment.unset("QT_QPA_PLATFORM");
    environment.unset("DISPLAY");
    environment.unset("WAYLAND_DISPLAY");
    std::string program = "wendrix", option = "-platform", platform = "offscreen";
    std::vector<char*> arguments{program.data(), option.data(), platform.data()};
    EXPECT_TRUE(displayAvailable(arguments));
    // The two pops take off offscreen and then -platform. The environment is the same, so the true
    // above came from the option.
    arguments.pop_back();
    arguments.pop_back();
    EXPECT_FALSE(displayAvailable(arguments));
}

} // namespace
} // namespace wendrix::app
