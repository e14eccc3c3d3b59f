// Address mode on one line: every form in which a page writes the old address is found and
// rewritten in its own form, nothing past a host's or a segment's boundary is, and the bytes
// around each match come back as they were, in UTF-8, windows-1252 and Shift_JIS pages.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/match/RunSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix::testing {
namespace {

// The pair a row falls back on when it names no addresses of its own. Scheme, host and path all
// differ, so a result shows which parts came from the new address and which the occurrence kept:
// "//old.example/blog/a.png" becomes "//new.example/news/a.png", still without a scheme.
constexpr const char* oldAddress = "http://old.example/blog/";
constexpr const char* newAddress = "https://new.example/news/";

// Nothing is checked here: a text that is no address is refused only when a RunSearch is built
// from the request, and the refusal tests rely on that.
RunRequest addressRun(std::string search, std::string replace) {
    RunRequest request;
    request.match.address = true;
    request.match.searchText = std::move(search);
    request.match.replaceText = std::move(replace);
    return request;
}

// The map holds one pair to a line, the old address and the new one parted by a tab. The name
// given here is the one a message about the map quotes, and the test of doubled addresses looks
// for it.
RunRequest mapRun(std::string map) {
    RunRequest request;
    request.match.address = true;
    request.match.pairs = PairsText{"map.tsv", std::move(map)};
    return request;
}

// The line with every occurrence replaced, in the page's bytes.
std::string replaced(const RunRequest& request, std::string_view line,
                     const std::optional<PageEncoding>& encoding) {
    const RunSearch search(request);
    const Matcher matcher(search, encoding);
    std::vector<char> scratch;
    PageMatcher page(matcher, scratch, "page.htm");
    page.start(line);
    std::string out;
    std::size_t kept = 0;
    Occurrence found;
    // Each search goes on from the end of the last occurrence, and replacement() is asked for
    // before the next one is sought. If an occurrence starts at 4 and is 24 bytes long, the 4
    // bytes before it are copied, the replacement follows, and both kept and from become 28.
    for (std::size_t from = 0; page.next(from, found); from = found.start + found.size) {
        out.append(line.substr(kept, found.start - kept)).append(page.replacement());
        kept = found.start + found.size;
    }
    // The rest after the last occurrence. Without any occurrence kept is still 0 and the whole
    // line comes back, which is what a row that expects no change compares with.
    return out.append(line.substr(kept));
}

struct PageForm {
    const char* label;  // none: UTF-8 taken as typed
    const char* around; // characters of the encoding on either side of the address
};

// The neighbours are not ASCII, so a match that took or lost a byte at its edge would show: they
// are two and three bytes long in UTF-8, one byte each in windows-1252 and two each in Shift_JIS.
constexpr PageForm pageForms[] = {
    {nullptr, "é—"},
    {"windows-1252", "é€"},
    // Each of these ends in 0x5C, a "\" as a byte: never the start of a JSON escape.
    {"shift_jis", "ソ表"},
};

// No value means that the encoding lacks one of the characters, so a text converted only in part
// is never searched. Without an encoding the UTF-8 bytes are returned as they are.
std::optional<std::string> inPage(const std::string& utf8,
                                  const std::optional<PageEncoding>& page) {
    if (!page)
        return utf8;
    TextInPage text = textInEncoding(utf8, *page);
    return text.missing ? std::nullopt : std::optional(text.bytes);
}

// The defaults let a row give just the two texts. A third member changes the search text alone and
// a fourth the replacement too, so a row that needs its own replacement must spell out the search
// text as well.
struct Row {
    const char* written;
    const char* expected; // nullptr: left as it is
    const char* search = oldAddress;
    const char* replace = newAddress;
};

// Each row is tried with the address alone in the line's middle and inside an attribute.
void expectRows(const std::vector<Row>& rows) {
    for (const PageForm& form : pageForms) {
        const std::optional<PageEncoding> page =
            form.label ? encodingForLabel(form.label) : std::nullopt;
        for (const Row& row : rows) {
            // The address ends once at a space and once at a quotation mark, so both are tried as
            // its boundary.
            for (const std::string& line :
                 {std::string(form.around) + " " + row.written + " " + form.around,
                  std::string(form.around) + "<a href=\"" + row.written + "\">" + form.around}) {
                // A row is passed over only for an encoding that cannot hold it. The UTF-8 form
                // holds every row, so each is tried there at least.
                const std::optional<std::string> bytes = inPage(line, page);
                if (!bytes) // the page's encoding cannot hold this row's characters
                    continue;
                // The expected line is put together in UTF-8 and converted afterwards, so the
                // bytes around the address must survive as well. The written text is part of the
                // line, so find always has a place to return.
                std::string expected = line;
                if (row.expected)
                    expected.replace(expected.find(row.written),
                                     std::string_view(row.written).size(), row.expected);
                const std::optional<std::string> expectedBytes = inPage(expected, page);
                // A result the encoding cannot hold is an error in the row and not a reason to
                // skip it. The assertion leaves this function at once, so later rows are not
                // tried.
                ASSERT_TRUE(expectedBytes) << expected;
                EXPECT_EQ(replaced(addressRun(row.search, row.replace), *bytes, page),
                          *expectedBytes)
                    << (form.label ? form.label : "utf-8") << ": " << line;
            }
        }
    }
}

TEST(address_mode, every_written_form_of_the_old_address_is_rewritten_in_its_own_form) {
    // Where a row mixes spellings, the first slash decides for the whole address: plain slashes
    // after "http%3A" give a plain colon, while "http:&#X2f;&#X2f;old.example/blog/" gets "&#X3a;"
    // as its colon and "&#X2f;" in its path as well. Leading zeros are carried over too, so
    // "&#0047;" goes with "&#0058;".
    expectRows({
        {"http://old.example/blog/x.htm?a=1#t", "https://new.example/news/x.htm?a=1#t"},
        {"https://old.example/blog/", "https://new.example/news/"},
        {"HTTP://OLD.EXAMPLE/blog/", "https://new.example/news/"},
        {"//old.example/blog/a.png", "//new.example/news/a.png"},
        {"http://www.old.example/blog/", "https://new.example/news/"},
        {"http://old.example/blog/", "https://new.example/news/", "www.old.example/blog/"},
        {"http://old.example:80/blog/", "https://new.example/news/"},
        {"https://old.example:443/blog/", "https://new.example/news/"},
        {"http://old.example/blog", "https://new.example/news"},
        {"http://old.example/blog?x", "https://new.example/news?x"},
        {"http://old.example/blog#x", "https://new.example/news#x"},
        {"http:\\/\\/old.example\\/blog\\/x", "https:\\/\\/new.example\\/news\\/x"},
        {"http:\\u002F\\u002Fold.example\\u002Fblog\\u002F",
         "https:\\u002F\\u002Fnew.example\\u002Fnews\\u002F"},
        {"http%3A%2F%2Fold.example%2Fblog%2F", "https%3A%2F%2Fnew.example%2Fnews%2F"},
        {"http%3a%2f%2fold.example%2fblog%2f", "https%3a%2f%2fnew.example%2fnews%2f"},
        {"http%3A//old.example/blog/", "https://new.example/news/"},
        {"http&#58;&#47;&#47;old.example&#47;blog&#47;",
         "https&#58;&#47;&#47;new.example&#47;news&#47;"},
        {"http:&#x2F;&#x2F;old.example&#x2F;blog&#x2F;",
         "https&#x3A;&#x2F;&#x2F;new.example&#x2F;news&#x2F;"},
        {"http:&#X2f;&#X2f;old.example/blog/",
         "https&#X3a;&#X2f;&#X2f;new.example&#X2f;news&#X2f;"},
        {"http:&#0047;&#0047;old.example/blog/",
         "https&#0058;&#0047;&#0047;new.example&#0047;news&#0047;"},
        {"http&colon;&sol;&sol;old.example&sol;blog&sol;",
         "https&colon;&sol;&sol;new.example&sol;news&sol;"},
        {"http://user@old.example/blog/", "https://user@new.example/news/"},
        {"https://share.example/?url=http%3A%2F%2Fold.example%2Fblog%2F",
         "https://share.example/?url=https%3A%2F%2Fnew.example%2Fnews%2F"},
        {"http://old.example./blog/", "https://new.example./news/"},
        {"https://old.example/blog/x", "https://new.example/news/x", oldAddress,
         "new.example/news/"},
        {"old.example/blog/", "new.example/blog/", "old.example", "new.example"},
        {"old.example/blog/x", "new.example/news/x", "old.example/blog/",
         "https://new.example/news/"},
        {"see http://old.example/blog/", "see https://new.example/blog/", "old.example",
         "https://new.example"},
    });
}

TEST(address_mode, nothing_past_a_boundary_nor_of_another_origin_is_touched) {
    expectRows({
        {"http://old.example:8080/blog/", nullptr},
        {"http://old.example:443/blog/", nullptr},
        {"http://old.example/blogger/", nullptr},
        {"http://old.example/Blog/", nullptr},
        {"http%253A%252F%252Fold.example%252Fblog%252F", nullptr},
        {"http&#58&#47&#47old.example&#47blog&#47", nullptr},
        {"mailto:info@old.example", nullptr, "old.example", "new.example"},
        {"info@old.example", nullptr, "old.example", "new.example"},
        {"http://bold.example/", nullptr, "old.example", "new.example"},
        {"http://cdn.old.example/", nullptr, "old.example", "new.example"},
        {"http://old.example.net/", nullptr, "old.example", "new.example"},
        {"http://old-example.com/", nullptr, "old.example", "new.example"},
        {"http://old.example_x/", nullptr, "old.example", "new.example"},
        {"https://web.archive.org/web/2019/http://old.example/blog/", nullptr},
        {"https:\\/\\/web.archive.org\\/web\\/2019\\/http:\\/\\/old.example\\/blog\\/", nullptr},
        {"ftp://old.example/blog/", nullptr},
        {"old.example/blog/", nullptr}, // running text, where the old address has a scheme
    });
}

// Either spelling of the search text finds either spelling in the page. In the last row the host
// is in Unicode but its separators are percent-encoded, and there the new host is written as its
// A-label. Shift_JIS has no "ü", so for that form only the rows whose written text is ASCII are
// tried.
TEST(address_mode, an_internationalised_host_matches_in_unicode_and_as_its_a_label) {
    expectRows({
        {"http://bücher.example/x", "http://new.example/x", "bücher.example", "new.example"},
        {"http://BÜCHER.example/x", "http://new.example/x", "bücher.example", "new.example"},
        {"http://xn--bcher-kva.example/x", "http://new.example/x", "bücher.example", "new.example"},
        {"http://bücher.example/x", "http://new.example/x", "xn--bcher-kva.example", "new.example"},
        // The new host in Unicode where the occurrence was written so, else its A-label.
        {"http://old.example/x", "http://xn--mnchen-3ya.example/x", "old.example",
         "münchen.example"},
        {"http://bücher.example/x", "http://münchen.example/x", "bücher.example",
         "münchen.example"},
        {"http%3A%2F%2Fbücher.example", "http%3A%2F%2Fxn--mnchen-3ya.example", "bücher.example",
         "münchen.example"},
    });
}

TEST(address_mode, a_second_byte_of_shift_jis_is_never_read_as_a_json_escape) {
    const std::optional<PageEncoding> page = encodingForLabel("shift_jis");
    // Without this check a missing encoding would go unnoticed: inPage would hand back UTF-8, and
    // the bytes this test is about would not occur.
    ASSERT_TRUE(page);
    // "ソ" is 0x83 0x5C: read as bytes, "ソu002F" would hold "\u002F", a second "/".
    const std::optional<std::string> line = inPage("x http:ソu002F/old.example/blog/ y", page);
    ASSERT_TRUE(line);
    // Read as characters, the line has a single slash after "http:", so it holds no address and
    // must come back unchanged.
    EXPECT_EQ(replaced(addressRun(oldAddress, newAddress), *line, page), *line);
    // The counterpart: real escapes between the same characters are still found, so the line above
    // is not left alone merely because escapes are ignored in Shift_JIS.
    const std::optional<std::string> escaped =
        inPage("ソ http:\\/\\/old.example\\/blog\\/ ソ", page);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(replaced(addressRun(oldAddress, newAddress), *escaped, page),
              *inPage("ソ https:\\/\\/new.example\\/news\\/ ソ", page));
}

// The order of the pairs does not decide. "/blog/" stands before "/blog/post-1/", yet
// "/blog/post-1/a.png" goes to "/p1/a.png". The pair without a scheme serves what the longer ones
// leave, such as "/shop/", and is the one that takes a bare host in running text.
TEST(address_mode, the_old_address_of_a_map_that_matches_the_most_wins) {
    const RunRequest map = mapRun("http://old.example/blog/\thttps://new.example/news/\n"
                                  "http://old.example/blog/post-1/\thttps://new.example/p1/\n"
                                  "old.example\tnew.example\n"
                                  "http://old.example:8080/\thttps://staging.example/\n"
                                  "http://old.example/a(b)/\thttps://new.example/ab/\n"
                                  "http://old.example/blog/post-1/c/d/\thttps://new.example/cd/\n");
    // Where the longest path fails, the next shorter one still applies: "/blog/post-1/c/e" differs
    // from "/c/d/" in its last segment and so becomes "/p1/c/e". The full stop after "post-1."
    // ends a sentence and is kept, and the brackets in "a(b)" are plain text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://old.example/blog/post-1/a.png", "https://new.example/p1/a.png"},
        {"http://old.example/blog/post-2/", "https://new.example/news/post-2/"},
        {"http://old.example/blog/post-1", "https://new.example/p1"},
        {"http://old.example/shop/", "http://new.example/shop/"},
        {"old.example/blog/ and old.example", "new.example/blog/ and new.example"},
        {"http://old.example:8080/x", "https://staging.example/x"},
        {"http://old.example/a(b)/x", "https://new.example/ab/x"},
        {"http://old.example/blog/post-1/c/d", "https://new.example/cd"},
        {"http://old.example/blog/post-1/c/e", "https://new.example/p1/c/e"},
        {"see http://old.example/blog/post-1.", "see https://new.example/p1."},
        {"<a href=\"//old.example/blog/post-1/\">http://old.example/blog/</a>",
         "<a href=\"//new.example/p1/\">https://new.example/news/</a>"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(replaced(map, line, std::nullopt), expected) << line;
}

// Few hosts are found by skipping through the line, many by an automaton: both alike.
TEST(address_mode, a_map_of_many_hosts_finds_each_as_a_map_of_one_does) {
    // With twelve hosts "site1" is also the beginning of "site10" and "site11", so a host must be
    // matched to its end to get its own replacement.
    for (const int hosts : {1, 12}) {
        std::string map;
        std::string line;
        std::string expected;
        for (int host = 0; host < hosts; ++host) {
            const std::string n = std::to_string(host);
            map.append("site")
                .append(n)
                .append(".example/a/\tnew")
                .append(n)
                .append(".example/b/\n");
            line.append("<a href=\"https://www.SITE").append(n).append(".example/a/x\">site");
            line.append(n).append(".example/ab</a> ");
            expected.append("<a href=\"https://new").append(n).append(".example/b/x\">site");
            expected.append(n).append(".example/ab</a> ");
        }
        EXPECT_EQ(replaced(mapRun(map), line, std::nullopt), expected) << map;
    }
}

TEST(address_mode, texts_that_are_no_address_are_refused_before_any_page) {
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "empty"}, // as the replacement: an empty search text has its own message
        {"old example", "white space"},
        {"old.example/\"x", "quote"},
        {"ftp://old.example/", "not ftp"},
        {"mailto:info@old.example", "not mailto"},
        {"/blog/", "path without a host"},
        {"http://", "no host"},
        {"http:old.example", "no host"},
        {"old.example/?p=1", "query"},
        {"http://user@old.example/", "user name"},
        {"http://old.example:99999/", "port"},
        {"-x-.example", "host is not valid"},
        {"intranet", "no dot"},
        {"old.example/a//b", "empty segment"},
    };
    for (const auto& [text, reason] : refused) {
        for (const bool asSearch : {true, false}) {
            if (text.empty() && asSearch)
                continue;
            // The other side is a good address, so a refusal can only come from the text under
            // test.
            const RunRequest request =
                asSearch ? addressRun(text, newAddress) : addressRun(oldAddress, text);
            try {
                // Building the search is enough to be refused: no matcher is made and no line is
                // read. If a text is taken, the failure is recorded and the loop goes on to the
                // rest.
                const RunSearch search(request);
                ADD_FAILURE() << "taken: " << text;
            } catch (const PatternError& error) {
                const std::string message = error.what();
                // The message must name the side at fault as well as the reason, since the same
                // text is tried on both.
                EXPECT_NE(message.find(asSearch ? "search text" : "replacement"), std::string::npos)
                    << message;
                EXPECT_NE(message.find(reason), std::string::npos) << message;
            }
        }
    }
}

TEST(address_mode, a_map_naming_one_old_address_twice_is_refused_naming_both_lines) {
    for (const char* twice :
         {"old.example/blog\tnew.example\n# a note\nhttp://www.old.example/blog/\tx.example\n",
          "old.example/blog\tnew.example\n\nhttps://old.example:443/blog\tx.example\n"}) {
        try {
            const RunSearch search(mapRun(twice));
            ADD_FAILURE() << "taken: " << twice;
        } catch (const PatternError& error) {
            EXPECT_NE(std::string(error.what()).find("map.tsv, lines 1 and 3"), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace wendrix::testing
