/*
 * Checks how a browser's command line is split into arguments and how the address gets into it.
 * Both tests walk a table of lines, using an address with blanks and quotes that must always
 * arrive as part of a single argument.
 */
#include "wendrix/web/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::web {
namespace {

using Arguments = std::vector<std::string>;

TEST(command_line, splits_quotes_and_fills_the_placeholder) {
    // Blanks, both quotes, a semicolon, '$', '`' and a backslash: still one argument.
    const std::string a = "http://host/a b;c\"d'e $f`g\\h %u";
    // The address itself ends in "%u", which must not be filled in again. Other known codes such
    // as %i vanish, along with an argument made of nothing else, while "--name=%c" leaves
    // "--name=". Unknown ones like %z stay. An empty pair of quotes gives an empty argument,
    // blanks alone give none.
    const struct {
        const char* line;
        Arguments expected;
    } cases[] = {
        {"firefox %u", {"firefox", a}},
        {"firefox %U", {"firefox", a}},
        {"lynx %s", {"lynx", a}},
        {"\"C:\\Program Files\\Firefox\\firefox.exe\" -url \"%1\"",
         {"C:\\Program Files\\Firefox\\firefox.exe", "-url", a}},
        {"browser --url=%u --again %u", {"browser", "--url=" + a, "--again", a}},
        {"browser --new-window", {"browser", "--new-window"}},
        {"browser --icon %i %c %k %f %F %d %D %n %N %v %m %u", {"browser", "--icon", a}},
        {"browser --name=%c", {"browser", "--name="}},
        {"browser 100%% %%u", {"browser", "100%", "%u"}},
        {"browser %z 50% %", {"browser", "%z", "50%", "%"}},
        {"a\\ b \"c\\\"d\" 'e\\f' \"g\\h\" \"\\$x\"", {"a b", "c\"d", "e\\f", "g\\h", "$x"}},
        {"'it''s' \"say 'hi'\" ''", {"its", "say 'hi'", ""}},
        {"  spaced\t out  \n", {"spaced", "out"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandArguments(c.line, a), c.expected) << c.line;
}

TEST(command_line, knows_a_place_for_the_address_and_adds_one_after_the_arguments) {
    const std::string a = "http://host/a b'c";
    // Plain appending would fail on some lines: after "odd\" the backslash would escape the added
    // blank, and an open quote would swallow the placeholder. In "100%%s" the doubled percent sign
    // is a literal one, so no place is found.
    const struct {
        const char* line;
        bool holds;
        Arguments appended; // the line with a placeholder appended, for a
    } cases[] = {
        {"lynx", false, {"lynx", a}},
        {"my\\ browser --new", false, {"my browser", "--new", a}},
        {"browser %i 100%%s", false, {"browser", "100%s", a}},
        {"odd\\", false, {"odd\\", a}},
        {"\"open quote", false, {"open quote", a}},
        {"'it''s' x", false, {"its", "x", a}},
        {"lynx %s", true, {"lynx", a, a}},
        {"firefox --url=%u", true, {"firefox", "--url=" + a, a}},
        {"'%U'", true, {a, a}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holdsPlaceholder(c.line), c.holds) << c.line;
        // Appending does not look for an existing placeholder, so "lynx %s" ends up with the
        // address twice.
        EXPECT_EQ(commandArguments(withPlaceholderAppended(c.line), a), c.appended) << c.line;
    }
}

} // namespace
} // namespace wendrix::web
