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

} // namespace
} // namespace wendrix::web
