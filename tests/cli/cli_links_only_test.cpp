// A run in links only replaces inside the places where a page holds addresses, in every mode
// and in pages of legacy encodings, and leaves text, comments, <code>, <pre> and <textarea>
// as they were, byte for byte.
#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// One line a place, then the lines no match may touch; "ソ" ends in 0x5C in Shift_JIS.
const std::string places = "<a\n  HREF=http://old.example/x title='old.example'>old.example</a>\n"
                           "<img srcset=\"http://old.example/a.png 1x, //old.example/b.png 2x\">\n"
                           "<meta http-equiv=refresh content=\"0; url=http://old.example/\">\n"
                           "<meta content=\"http://old.example/i.png\" property=\"og:image\">\n"
                           "<div style=\"background:url('http://old.example/bg.png')\"></div>\n";
const std::string untouched = "<p>old.example in text</p><!-- http://old.example/ -->\n"
                              "<code>http://old.example/</code><pre>http://old.example/</pre>\n"
                              "<textarea>http://old.example/</textarea>\n";
const std::string script = "<script>var u = \"http://old.example/s\"; // http://old.example/\n"
                           "</script>\n";

std::string moved(std::string text) {
    for (std::size_t at = 0; (at = text.find("old.example", at)) != std::string::npos;)
        text.replace(at, 11, "new.example");
    return text;
}

struct ModeCase {
    const char* name;
    std::vector<std::string> args;
};

const ModeCase modeCases[] = {
    {"literal", {"old.example", "new.example"}},
    {"pattern", {"-E", "o(l)d\\.example", "new.example"}},
    {"address", {"--address", "old.example", "new.example"}},
};

class cli_links_only : public ::testing::TestWithParam<ModeCase> {};

TEST_P(cli_links_only, replaces_in_the_places_of_addresses_alone) {
    CliSite s;
    // In the places' lines the text between tags and a title are no places either.
    std::string expected = moved(places);
    expected.replace(expected.find("title='new.example'>new.example<"), 32,
                     "title='old.example'>old.example<");
    plant(s.site, {{"a.htm", places + untouched + script}});
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "--links-only");
    args.push_back(s.site.string());
    const Outcome run = runCli(args, s.session());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), expected + untouched + script);

    args.insert(args.begin(), "--in-scripts");
    const Outcome scripts = runCli(args, s.session());
    EXPECT_EQ(scripts.status, 0) << scripts.err;
    std::string inScripts = script;
    inScripts.replace(inScripts.find("old.example/s"), 11, "new.example");
    EXPECT_EQ(readFile(s.site / "a.htm"), expected + untouched + inScripts);
}

INSTANTIATE_TEST_SUITE_P(modes, cli_links_only, ::testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Legacy pages: a windows-1252 page and a Shift_JIS one whose script string ends in "ソ", the
// second byte of which is "\": the string still ends at its quote.
TEST(cli_links_only_encodings, legacy_pages_keep_their_bytes_around_the_places) {
    CliSite s;
    const std::string latin =
        "<meta charset=\"windows-1252\"><a href=\"http://old.example/\">caf\xE9"
        " old.example</a>\n";
    const std::string sjis = "<meta charset=\"shift_jis\"><script>var a = \"\x83\x5C\"; "
                             "var b = \"http://old.example/\";</script>old.example\n";
    plant(s.site, {{"latin.htm", latin}, {"sjis.htm", sjis}});
    const Outcome run = runCli({"--links-only", "--in-scripts", "--address", "old.example",
                                "new.example", s.site.string()},
                               s.session());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string latinMoved = latin;
    latinMoved.replace(latinMoved.find("old.example"), 11, "new.example");
    std::string sjisMoved = sjis;
    sjisMoved.replace(sjisMoved.find("old.example"), 11, "new.example");
    EXPECT_EQ(readFile(s.site / "latin.htm"), latinMoved);
    EXPECT_EQ(readFile(s.site / "sjis.htm"), sjisMoved);
}

// The question counts the page's occurrences in its places alone.
TEST(cli_links_only_ask, the_question_counts_the_places_alone) {
    CliSite s;
    plant(s.site, {{"a.htm", "old.example <a href=\"http://old.example/\">old.example</a>\n"}});
    Session session = s.session();
    session.terminal = true;
    session.answers = {{"a.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1", "y\n"},
                       {"Save all changes (1)?", "y\n"}};
    const Outcome run =
        runCli({"--ask", "--links-only", "old.example", "new.example", s.site.string()}, session);
    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"),
              "old.example <a href=\"http://new.example/\">old.example</a>\n");
}

TEST(cli_links_only_filter, a_stream_is_refused_as_it_has_no_places_ahead) {
    CliSite s;
    Session session = s.session();
    writeFile(s.temp / "in.htm", "<a href=\"http://old.example/\">\n");
    session.input = (s.temp / "in.htm").string();
    const Outcome run = runCli({"--links-only", "old.example", "new.example"}, session);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--links-only"), std::string::npos) << run.err;
}

} // namespace
} // namespace wendrix::testing
