// A plan file holds what a preview found as JSON Lines and gives back exactly the pages,
// picks and guards it was written with, whatever bytes their names and texts are; a plan
// that cannot be trusted whole is refused with the line that shows it.
#include "info/ProgramInfo.h"
#include "support/TempDir.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/plan/JsonText.h"
#include "wendrix/plan/PlanFile.h"
#include "wendrix/seam/RequestChecks.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The samples of 0, 1, 2, 3 and 4 bytes meet the three ways a group of three can end: full, one
// byte over and two bytes over. The 256 bytes of everyByte leave one over too, since 255 is 85
// groups of three. A round trip alone would pass for a pair of functions that agree on a wrong
// alphabet, so fixed encodings follow it.
TEST(base64, gives_back_every_byte_and_refuses_what_is_not_base64) {
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.push_back(static_cast<char>(byte));
    for (const std::string& bytes : {std::string(), std::string("f"), std::string("fo"),
                                     std::string("foo"), std::string("foob"), everyByte})
        EXPECT_EQ(fromBase64(base64(bytes)), bytes) << base64(bytes);
    // The first three bytes fill Zm9v; the b left over, 0x62, gives Yg and two signs of padding.
    EXPECT_EQ(base64("foob"), "Zm9vYg==");
    // The sixteen bits 11111111 11111110 split into 63, 63 and, filled up with two zero bits, 56:
    // two slashes and a 4. This pins the standard alphabet, where 63 is a slash and not an
    // underscore.
    EXPECT_EQ(base64("\xff\xfe"), "//4=");
    // In turn: a length that is no multiple of four, a character outside the alphabet, a lone
    // digit whose six bits make no byte, and padding with a digit after it. The answer is nullopt,
    // not the bytes decoded up to there.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zm=v"})
        EXPECT_EQ(fromBase64(bad), std::nullopt) << bad;
}

// A text in JSON is readable UTF-8, and its bytes go beside it only where the UTF-8 does not
// give them back.
TEST(json_text, keeps_bytes_beside_a_text_only_where_its_utf8_loses_them) {
    // The cases point at this object, so it has to outlive them.
    const PageEncoding windows1252 = windows1252Encoding();
    // shown is the UTF-8 that the JSON holds under "old", and bytesBeside says whether "old_bytes"
    // stands next to it. The same bytes caf\xe9 come twice: read as UTF-8 the last one turns into
    // U+FFFD and is lost, so the bytes are kept; read as windows-1252 it is an é that converts
    // back, so they are not.
    struct Case {
        std::string bytes;
        const PageEncoding* encoding;
        std::string shown;
        bool bytesBeside;
    } cases[] = {
        {"caf\xc3\xa9", &utf8Encoding(), "caf\xc3\xa9", false},
        {"caf\xe9", &utf8Encoding(), "caf\xef\xbf\xbd", true},
        {"caf\xe9", &windows1252, "caf\xc3\xa9", false},
        {"\x93q\x94", &windows1252, "\xe2\x80\x9cq\xe2\x80\x9d", false},
        {"a\x81z", &windows1252, "a\xc2\x81z", false}, // a C1 control, as browsers read it
    };
    for (const Case& c : cases) {
        Json object = Json::object();
        putPageText(object, "old", c.bytes, *c.encoding);
        EXPECT_EQ(object["old"], c.shown) << object.dump();
        EXPECT_EQ(object.contains("old_bytes"), c.bytesBeside) << object.dump();
        // nlohmann's dump() throws on a string that is not UTF-8, so a raw page byte that slipped
        // into the object shows here.
        EXPECT_NO_THROW(static_cast<void>(object.dump())) << "the JSON is valid UTF-8";
        // Either way back has to end at the page's own bytes: textOf takes them from "old_bytes",
        // and without that key the shown text is converted into the page's encoding again.
        if (c.bytesBeside)
            EXPECT_EQ(textOf(object, "old"), c.bytes);
        else // the UTF-8 alone, in the page's encoding again, is the page's bytes
            EXPECT_EQ(textInEncoding(object["old"].get<std::string>(), *c.encoding).bytes, c.bytes);
    }
}

// number is the occurrence's place in its page, counted from 0, and line is counted from 1. The
// texts are in the page's bytes, not in UTF-8. The context on either side stays unset for the
// caller to fill in.
FoundOccurrence found(std::int64_t number, std::int64_t line, std::size_t column,
                      std::string_view oldText, std::string_view newText) {
    FoundOccurrence occurrence;
    occurrence.number = number;
    occurrence.line = line;
    occurrence.column = column;
    occurrence.oldText = oldText;
    occurrence.newText = newText;
    return occurrence;
}

// Device, size and time are the same for all guards made here, so two of them differ just by
// inode, hash and link. An empty link means that the page was not reached through one, and is
// written to the plan as null.
PageGuard guard(ino_t inode, std::string hash, std::string link = {}) {
    PageGuard guard;
    guard.identity = {42, inode};
    guard.size = 1234;
    guard.modified = {1700000000, 123456789};
    guard.hash = std::move(hash);
    guard.link = std::move(link);
    return guard;
}

// An inode number past what a signed 64-bit number holds, as some file systems give.
constexpr ino_t bigInode = 0x8000000000000007;

struct WrittenPlan {
    TempDir start;
    std::vector<std::string> lines;

    // Two pages: one with a name that is not UTF-8 and three occurrences, one in windows-1252.
    WrittenPlan() {
        // Most options get a value that differs from an untouched request, so that one lost on the
        // way shows when the plan is read back. caseSensitive and wholeWords are left alone and
        // expected to be false.
        RunRequest request;
        request.match.searchText = "caf\xc3\xa9";
        request.match.replaceText = "n\xffw"; // taken as the bytes it is
        request.match.regex = true;
        request.where.includeSubdirectories = true;
        request.where.depth = 3;
        // The second pattern is not UTF-8, and neither is the second excluded directory below:
        // lists have to keep bytes as single texts do.
        request.where.patterns = {"*.htm", "*.sh\xe9"};
        request.match.forcedEncoding = "windows-1252";
        request.where.excludes = {"draft*"};
        request.where.excludedDirectories = {"old", "caf\xe9"};
        request.where.pageNames = {"notes.txt"};
        request.match.maxReplacements = 2;
        // The text of the pairs travels in the plan itself. No file pairs.tsv is made here, so the
        // name serves as a label.
        request.match.pairs = PairsText{"pairs.tsv", "a\tb\n"};
        // The writer hands over the start line while it is constructed, before any page begins,
        // which is why it is at index 0.
        PlanWriter writer({start.path().string(), request},
                          [this](std::string_view line) { lines.emplace_back(line); });
        // An empty encoding leaves the page's texts as UTF-8. The \xff in the new text below is
        // not valid there, so these lines carry "new_bytes", and the name of the page needs
        // "page_bytes" for the same reason.
        writer.pageBegins("shown", "sub/caf\xe9.htm", "");
        writer.occurrence(found(0, 1, 0, "caf\xc3\xa9", "n\xffw"));
        writer.occurrence(found(1, 1, 9, "caf\xc3\xa9", "n\xffw"));
        writer.occurrence(found(2, 7, 3, "caf\xc3\xa9", "n\xffw"));
        // The guard is given after the occurrences, yet stands in the line of each of them, so
        // those lines can be completed only once the page ends.
        writer.pageEnds(guard(bigInode, "00ff"));
        writer.pageBegins("shown", "legacy.htm", "windows-1252");
        // Numbers start again at 0 with the page. Old and new text are in windows-1252 here, while
        // the context set below is already UTF-8: the ellipsis before <p> is three bytes.
        FoundOccurrence legacy = found(0, 2, 5, "caf\xe9", "th\xe9");
        legacy.before = "\xe2\x80\xa6<p>";
        legacy.after = "s</p>";
        writer.occurrence(legacy);
        writer.pageEnds(guard(8, "abcd", "caf\xe9-link.htm"));
        // A page that begins and ends without an occurrence adds no line, which keeps the count at
        // five.
        writer.pageBegins("shown", "none.htm", "");
        writer.pageEnds(guard(9, "0000"));
    }

    // Builds a plan from the lines with the given indexes, each ended by an LF, as if the user had
    // deleted the others. An index past the last line throws from at() and fails the test.
    std::string text(const std::vector<std::size_t>& kept) const {
        std::string text;
        for (std::size_t i : kept)
            text.append(lines.at(i)).append("\n");
        return text;
    }
};

TEST(plan_file, gives_back_the_start_the_options_and_the_picks_left_in_it) {
    WrittenPlan written;
    // One start line, three occurrences of the first page and one of the second: 1 + 3 + 1. It is
    // an ASSERT because the lines are taken by index from here on.
    ASSERT_EQ(written.lines.size(), 5u) << "a first line and one a found occurrence";
    const Json first = Json::parse(written.lines[0]);
    EXPECT_EQ(first["version"], std::string(programVersion));
    EXPECT_EQ(first["start"], written.start.path().string());
    const Json legacy = Json::parse(written.lines[4]);
    EXPECT_EQ(legacy["old"], "caf\xc3\xa9") << "in UTF-8, converted from the page's encoding";
    EXPECT_EQ(legacy["new"], "th\xc3\xa9");
    EXPECT_FALSE(legacy.contains("old_bytes"));
    EXPECT_EQ(legacy["line"], 2);
    EXPECT_EQ(legacy["column"], 5);
    // textOf prefers the bytes beside a text, so it gives back the \xe9 and \xff that the readable
    // fields can show only as U+FFFD.
    const Json odd = Json::parse(written.lines[1]);
    EXPECT_EQ(textOf(odd, "page"), "sub/caf\xe9.htm");
    EXPECT_EQ(textOf(odd, "new"), "n\xffw");

    // The second occurrence of the first page is deleted.
    const auto read = readPlan(written.text({0, 1, 3, 4}));
    // The message is evaluated only when the check fails, and then the variant holds a
    // PlanRefusal, so std::get does not throw there. The other tests that print a reason rely on
    // the same.
    ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read))
        << std::get<PlanRefusal>(read).line << ": " << std::get<PlanRefusal>(read).reason;
    const LoadedPlan& plan = std::get<LoadedPlan>(read);
    EXPECT_EQ(plan.start.directory, written.start.path().string());
    const RunRequest& request = plan.start.request;
    EXPECT_EQ(request.match.searchText, "caf\xc3\xa9");
    EXPECT_EQ(request.match.replaceText, "n\xffw");
    // Not set in WrittenPlan, so false has to come back, as for wholeWords below.
    EXPECT_FALSE(request.match.caseSensitive);
    EXPECT_TRUE(request.match.regex);
    EXPECT_FALSE(request.match.wholeWords);
    EXPECT_TRUE(request.where.includeSubdirectories);
    EXPECT_EQ(request.where.depth, 3);
    EXPECT_EQ(request.where.patterns, (std::vector<std::string>{"*.htm", "*.sh\xe9"}));
    EXPECT_EQ(request.match.forcedEncoding, "windows-1252");
    EXPECT_EQ(request.where.excludes, (std::vector<std::string>{"draft*"}));
    EXPECT_EQ(request.where.excludedDirectories, (std::vector<std::string>{"old", "caf\xe9"}));
    EXPECT_EQ(request.where.pageNames, (std::vector<std::string>{"notes.txt"}));
    EXPECT_EQ(request.match.maxReplacements, 2);
    ASSERT_TRUE(request.match.pairs);
    EXPECT_EQ(request.match.pairs->origin, "pairs.tsv");
    EXPECT_EQ(request.match.pairs->text, "a\tb\n");

    ASSERT_EQ(plan.plan.pages.size(), 2u) << "a page without occurrences has no line";
    const PageChoice* odd_page = plan.plan.find("sub/caf\xe9.htm");
    ASSERT_NE(odd_page, nullptr);
    // Index 2, the occurrence numbered 1, was left out. The others keep the numbers they were
    // found with and are not counted anew, so the picks are 0 and 2 and not 0 and 1.
    EXPECT_EQ(odd_page->picked, (std::vector<std::int64_t>{0, 2}));
    const PageGuard& oddGuard = odd_page->guard;
    // 0x8000000000000007 is 9223372036854775815, eight past the largest signed 64-bit number. Read
    // as signed it would turn negative and no longer match the file.
    EXPECT_EQ(oddGuard.identity, (FileIdentity{42, bigInode}));
    EXPECT_EQ(oddGuard.size, 1234u);
    EXPECT_EQ(oddGuard.modified.tv_sec, 1700000000);
    EXPECT_EQ(oddGuard.modified.tv_nsec, 123456789);
    EXPECT_EQ(oddGuard.hash, "00ff");
    EXPECT_EQ(oddGuard.link, "") << "no link";
    // In the JSON, having no link is null; in a loaded guard it is the empty string.
    EXPECT_TRUE(odd["guard"]["link"].is_null());
    const PageChoice* legacy_page = plan.plan.find("legacy.htm");
    ASSERT_NE(legacy_page, nullptr);
    EXPECT_EQ(legacy_page->picked, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(legacy_page->guard.identity.inode, 8u);
    EXPECT_EQ(legacy_page->guard.link, "caf\xe9-link.htm") << "a link's name, byte for byte";
}

// Each occurrence's texts are read in its page's bytes, from what its line says now: an edited
// new text is the one written, and the bytes beside a text win over it. The text on each side
// is written for the reader alone.
TEST(plan_file, reads_each_occurrences_texts_in_its_pages_bytes_as_its_line_says_now) {
    WrittenPlan written;
    const Json legacy = Json::parse(written.lines[4]);
    EXPECT_EQ(legacy["before"], "\xe2\x80\xa6<p>");
    EXPECT_EQ(legacy["after"], "s</p>");
    // Changes one field and leaves a "_bytes" field beside it in place, as a user who edits the
    // readable text would. withField in the next test removes that field instead.
    const auto edited = [&](std::size_t line, const std::string& key, const Json& value) {
        Json object = Json::parse(written.lines[line]);
        object[key] = value;
        return object.dump();
    };
    // line is the single occurrence line put after the start line; page and number are where to
    // find it once loaded. In the second case the edited é and curly quotes are UTF-8 and come out
    // as the windows-1252 bytes \xe9, \x93 and \x94. In the third, "new_bytes" is still there, so
    // the word "edited" has no effect.
    struct Case {
        const char* what;
        std::string line;
        const char* page;
        std::int64_t number;
        std::string oldBytes, newBytes;
    } cases[] = {
        {"as written", written.lines[4], "legacy.htm", 0, "caf\xe9", "th\xe9"},
        {"new edited", edited(4, "new", "th\xc3\xa9 \xe2\x80\x9cx\xe2\x80\x9d"), "legacy.htm", 0,
         "caf\xe9", "th\xe9 \x93x\x94"},
        {"new edited beside its bytes", edited(1, "new", "edited"), "sub/caf\xe9.htm", 0,
         "caf\xc3\xa9", "n\xffw"},
        {"the sides edited", edited(4, "before", "anything"), "legacy.htm", 0, "caf\xe9", "th\xe9"},
    };
    for (const Case& c : cases) {
        const auto read = readPlan(written.lines[0] + "\n" + c.line);
        ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read))
            << c.what << ": " << std::get<PlanRefusal>(read).reason;
        const PageChoice* page = std::get<LoadedPlan>(read).plan.find(c.page);
        ASSERT_NE(page, nullptr) << c.what;
        // Looks the occurrence up by its number in the page, not by its place among those loaded.
        const PlannedOccurrence* planned = page->plannedAt(c.number);
        ASSERT_NE(planned, nullptr) << c.what;
        EXPECT_EQ(planned->planLine, 2) << c.what;
        EXPECT_EQ(planned->oldText, c.oldBytes) << c.what;
        EXPECT_EQ(planned->newText, c.newBytes) << c.what;
    }
}

// Each way of spoiling a plan, on the line that spoils it.
TEST(plan_file, refuses_a_plan_it_cannot_trust_whole_with_the_line_that_shows_it) {
    // The links have to exist on disk: out.htm and away/x.htm look like pages inside the start,
    // and only following them shows that they lead to the other directory. The pages with ".." and
    // the absolute one can be told from their text.
    WrittenPlan written;
    TempDir outside;
    writeFile(outside / "x.htm", "old");
    fs::create_directories(written.start / "sub");
    fs::create_symlink(outside / "x.htm", written.start / "out.htm");
    fs::create_symlink(outside.path(), written.start / "away");

    // Gives a line with one field changed or, for null, removed, so it cannot set a field to null.
    // The bytes beside the field go first because they win over it: the line at index 1 has
    // "page_bytes", and with that left in, a spoiled "page" would be passed over. Given
    // "page_bytes" itself, it finds nothing to remove and just sets it.
    const auto withField = [&](std::size_t line, const std::string& key, const Json& value) {
        Json object = Json::parse(written.lines[line]);
        object.erase(key + "_bytes");
        if (value.is_null())
            object.erase(key);
        else
            object[key] = value;
        return object.dump();
    };
    // The options are an object inside the start line, so they are changed on their own and put
    // back whole. Null removes the option here too; without "mode" the reader turns to "regex",
    // which this plan does not have either, and so the refusal names "regex".
    const auto withOption = [&](const std::string& key, const Json& value) {
        Json options = Json::parse(written.lines[0])["options"];
        if (value.is_null())
            options.erase(key);
        else
            options[key] = value;
        return withField(0, "options", options);
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::int64_t line;
        std::string reasonHas;
    } cases[] = {
        {"a broken line", {written.lines[0], written.lines[1], "{\"page\":"}, 3, "JSON"},
        {"no object", {written.lines[0], "[1,2]"}, 2, "JSON"},
        {"another version", {withField(0, "version", "0.0.1"), written.lines[1]}, 1, "0.0.1"},
        {"no version", {withField(0, "version", nullptr)}, 1, "version"},
        {"no first line", {written.lines[1]}, 1, "version"},
        {"an empty file", {}, 1, "version"},
        {"a relative start", {withField(0, "start", "site"), written.lines[1]}, 1, "site"},
        {"an unknown mode", {withOption("mode", "fuzzy"), written.lines[1]}, 1, "mode"},
        {"a mode that is no word", {withOption("mode", true), written.lines[1]}, 1, "mode"},
        {"neither a mode nor a pattern flag", {withOption("mode", nullptr)}, 1, "regex"},
        {"a page up", {written.lines[0], withField(1, "page", "../x.htm")}, 2, "../x.htm"},
        {"a page up inside",
         {written.lines[0], written.lines[4], withField(1, "page", "sub/../../x.htm")},
         3,
         "sub/../../x.htm"},
        {"an absolute page", {written.lines[0], withField(1, "page", "/etc/passwd")}, 2, "/etc"},
        {"a link out", {written.lines[0], withField(1, "page", "out.htm")}, 2, "out.htm"},
        {"a directory link out",
         {written.lines[0], withField(1, "page", "away/x.htm")},
         2,
         "away/x.htm"},
        {"no guard", {written.lines[0], withField(1, "guard", nullptr)}, 2, "guard"},
        {"a number as text", {written.lines[0], withField(1, "number", "1")}, 2, "number"},
        {"a negative number", {written.lines[0], withField(1, "number", -1)}, 2, "number"},
        {"a fraction", {written.lines[0], withField(1, "line", 1.5)}, 2, "line"},
        {"bad base64", {written.lines[0], withField(1, "page_bytes", "!!!!")}, 2, "page"},
        {"a new text its page's encoding cannot hold",
         {written.lines[0], withField(4, "new", "\xe6\xbc\xa2")},
         2,
         "new holds \xe6\xbc\xa2, which windows-1252 cannot hold"},
        {"an old text its page's encoding cannot hold",
         {written.lines[0], withField(4, "old", "\xe6\xbc\xa2")},
         2,
         "old holds"},
        {"an unknown encoding",
         {written.lines[0], withField(4, "encoding", "klingon")},
         2,
         "unknown encoding: klingon"},
        {"another encoding for the same page",
         {written.lines[0], written.lines[1], withField(2, "encoding", "windows-1252")},
         3,
         "line 2"},
        {"an occurrence described twice otherwise",
         {written.lines[0], written.lines[1], withField(1, "new", "other")},
         3,
         "occurrence 0 of the page sub/caf"},
        {"another guard for the same page",
         {written.lines[0], written.lines[1],
          withField(2, "guard", Json::parse(written.lines[4])["guard"])},
         3,
         "line 2"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& line : c.lines)
            text.append(line).append("\n");
        const auto read = readPlan(text);
        ASSERT_TRUE(std::holds_alternative<PlanRefusal>(read)) << c.what;
        const PlanRefusal& refusal = std::get<PlanRefusal>(read);
        EXPECT_EQ(refusal.line, c.line) << c.what << ": " << refusal.reason;
        EXPECT_NE(refusal.reason.find(c.reasonHas), std::string::npos)
            << c.what << ": " << refusal.reason;
    }
}

// The first line of a plan of request, started in start.
std::string planStartLine(const TempDir& start, const RunRequest& request) {
    // Declared before the writer, whose callback refers to it. Constructing the writer is enough
    // to get the start line, so no page is begun.
    std::vector<std::string> lines;
    PlanWriter writer({start.path().string(), request},
                      [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines.at(0);
}

// A request with the two flags that choose the mode and an otherwise plain search text. Both false
// means literal.
RunRequest addressesOf(bool regex, bool address) {
    RunRequest request;
    request.match.searchText = "old.example";
    request.match.regex = regex;
    request.match.address = address;
    return request;
}

// How the texts are taken is one field of three words, read back as the flags it names; a
// plan written before the field was there says so by its pattern flag alone.
TEST(plan_file, names_the_mode_in_one_field_and_reads_older_plans_by_their_pattern_flag) {
    const TempDir start;
    struct Case {
        const char* mode;
        bool regex;
        bool address;
    } cases[] = {{"literal", false, false}, {"regex", true, false}, {"address", false, true}};
    for (const Case& c : cases) {
        const std::string line = planStartLine(start, addressesOf(c.regex, c.address));
        const Json options = Json::parse(line)["options"];
        EXPECT_EQ(options["mode"], c.mode);
        // "mode" takes the place of both flags, so the plan holds no second statement of the mode
        // that could contradict it.
        EXPECT_FALSE(options.contains("regex")) << c.mode;
        EXPECT_FALSE(options.contains("address")) << c.mode;
        // A start line alone, without an LF and without occurrences, is a complete plan.
        const auto read = readPlan(line);
        ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read)) << c.mode;
        const MatchRequest& match = std::get<LoadedPlan>(read).start.request.match;
        EXPECT_EQ(match.regex, c.regex) << c.mode;
        EXPECT_EQ(match.address, c.address) << c.mode;
        EXPECT_EQ(match.searchText, "old.example");
    }
    // The line is written in address mode before its "mode" is taken out, so a false address below
    // can only come from how the reader treats a plan without that field.
    for (const bool regex : {false, true}) {
        Json older = Json::parse(planStartLine(start, addressesOf(false, true)));
        older["options"].erase("mode");
        older["options"]["regex"] = regex;
        const auto read = readPlan(older.dump());
        ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read)) << std::get<PlanRefusal>(read).reason;
        const MatchRequest& match = std::get<LoadedPlan>(read).start.request.match;
        EXPECT_EQ(match.regex, regex);
        EXPECT_FALSE(match.address) << "an older plan knew no addresses";
    }
}

// The first line's values that wendrix-cli refuses on its command line are refused in a plan
// by the same rules, naming the field; those it takes, -r's every level and no -m among them,
// are read back.
TEST(plan_file, holds_the_first_line_to_the_rules_of_the_command_line) {
    WrittenPlan written;
    // Each value is put into the options of a plan that is otherwise accepted. For depth, 32767 is
    // the last number taken and 32768 the first refused, yet the largest 64-bit number passes
    // because it stands for every level. A max_count of 0 means no limit, while -3 is refused. The
    // globs "./" and "/" are refused because nothing is left of them but the start itself.
    struct Case {
        const char* field;
        Json value;
        std::string refusalHas; // empty: taken
    } cases[] = {
        {"depth", 0, ""},
        {"depth", 32767, ""},
        {"depth", std::numeric_limits<std::int64_t>::max(), ""}, // -r
        {"depth", -1, "-1 is below 0"},
        {"depth", 32768, "is not a whole number from 0 to 32767"},
        {"max_count", 0, ""}, // no -m
        {"max_count", 1, ""},
        {"max_count", -3, "-3 is not a whole number from 1 up"},
        {"encoding", nullptr, ""},
        {"encoding", "latin1", ""},
        {"encoding", "klingon", "unknown encoding: klingon"},
        {"encoding", "utf-16le", "are not rewritten"},
        {"map_format", nullptr, ""},
        {"map_format", "nginx", ""},
        {"map_format", "yaml", "yaml is not one of tsv, csv"},
        {"map_format", 3, "map_format is missing"},
        {"strict_map", "yes", "strict_map is missing"},
        {"excludes", Json::parse(R"([{"glob": "docs/**/draft.htm"}])"), ""},
        {"excludes", Json::parse(R"([{"glob": "a"}, {"glob": "./"}])"), "names the start"},
        {"excluded_directories", Json::parse(R"([{"glob": "whatsnew/"}])"), ""},
        {"excluded_directories", Json::parse(R"([{"glob": "/"}])"), "names the start"},
    };
    for (const Case& c : cases) {
        Json first = Json::parse(written.lines[0]);
        // A null is stored as null here and not taken as a wish to remove the field, unlike in
        // withOption: for encoding and map_format it is a value that the reader accepts.
        first["options"][c.field] = c.value;
        const auto read = readPlan(first.dump() + "\n" + written.lines[4]);
        const std::string what = std::string(c.field) + " " + c.value.dump();
        if (c.refusalHas.empty()) {
            EXPECT_TRUE(std::holds_alternative<LoadedPlan>(read)) << what;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PlanRefusal>(read)) << what;
        const PlanRefusal& refusal = std::get<PlanRefusal>(read);
        EXPECT_EQ(refusal.line, 1) << what;
        // The reason begins with the field's name, since the line number is 1 for all of these and
        // would not tell which option is meant.
        EXPECT_TRUE(refusal.reason.starts_with(c.field)) << what << ": " << refusal.reason;
        EXPECT_NE(refusal.reason.find(c.refusalHas), std::string::npos)
            << what << ": " << refusal.reason;
    }
}

// -r's every level is written as null, and read back from null and from the largest number,
// which plans of this version wrote before.
TEST(plan_file, writes_every_level_as_null_and_reads_it_back) {
    const TempDir start;
    RunRequest request;
    request.match.searchText = "old";
    request.where.includeSubdirectories = true;
    // 0 and 7 are there to show that ordinary depths stay numbers; only everyLevel becomes null.
    for (const std::int64_t depth : {std::int64_t{0}, std::int64_t{7}, everyLevel}) {
        request.where.depth = depth;
        const Json first = Json::parse(planStartLine(start, request));
        EXPECT_EQ(first["options"]["depth"].is_null(), depth == everyLevel) << first.dump();
        // For everyLevel this puts the number where the null was, which gives the older form. For
        // 0 and 7 it changes nothing, and both lines are the same.
        Json older = first;
        older["options"]["depth"] = depth;
        for (const Json& line : {first, older}) {
            const auto read = readPlan(line.dump());
            ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read))
                << std::get<PlanRefusal>(read).reason;
            EXPECT_EQ(std::get<LoadedPlan>(read).start.request.where.depth, depth) << line.dump();
        }
    }
}

// How address mode read its map goes into the plan, so that --apply reads the map again the
// same way; a plan of this version written before it said so reads as a map recognised,
// leniently, without a site.
TEST(plan_file, keeps_how_the_map_was_read_and_reads_plans_without_it_as_the_defaults) {
    const TempDir start;
    // format and site are optional, and leaving them out has to come back as no value, not as an
    // empty text. The last site has a byte that is not UTF-8 and must come back unchanged.
    struct Case {
        std::optional<std::string> format;
        bool strict;
        std::optional<std::string> site;
    } cases[] = {
        {std::nullopt, false, std::nullopt},
        {"nginx", true, "https://old.example"},
        {"netlify", false, "https://caf\xe9.example"}, // typed bytes, not UTF-8
    };
    for (const Case& c : cases) {
        RunRequest request = addressesOf(false, true);
        request.match.mapFormat = c.format;
        request.match.strictMap = c.strict;
        request.match.site = c.site;
        const auto read = readPlan(planStartLine(start, request));
        ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read)) << std::get<PlanRefusal>(read).reason;
        const MatchRequest& match = std::get<LoadedPlan>(read).start.request.match;
        EXPECT_EQ(match.mapFormat, c.format);
        EXPECT_EQ(match.strictMap, c.strict);
        EXPECT_EQ(match.site, c.site);
    }
    // All three fields are set away from their defaults first, so that the defaults found below
    // cannot be left over from the request.
    RunRequest request = addressesOf(false, true);
    request.match.mapFormat = "apache";
    request.match.strictMap = true;
    request.match.site = "https://old.example";
    Json older = Json::parse(planStartLine(start, request));
    for (const char* field : {"map_format", "strict_map", "site"}) {
        // Without this check the test would pass even if the writer had stopped writing the field,
        // as erasing a missing key does nothing.
        ASSERT_TRUE(older["options"].contains(field)) << field;
        older["options"].erase(field);
    }
    const auto read = readPlan(older.dump());
    ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read)) << std::get<PlanRefusal>(read).reason;
    const MatchRequest& match = std::get<LoadedPlan>(read).start.request.match;
    EXPECT_EQ(match.mapFormat, std::nullopt);
    EXPECT_FALSE(match.strictMap);
    EXPECT_EQ(match.site, std::nullopt);
}

// A plan is taken piece by piece, and a line longer than a plan may hold is refused as soon as
// it is, with its number, having kept no more of it than that: the rest is never read.
TEST(plan_file, refuses_a_line_longer_than_a_plan_holds_before_its_end) {
    WrittenPlan written;
    // The longest line that is taken and one byte more, to pin the limit on both sides.
    for (const std::size_t length : {planLineMost, planLineMost + 1}) {
        PlanReader reader;
        ASSERT_TRUE(reader.take(written.lines[0] + "\n"));
        // One piece of 1 MiB is fed again and again, so the test need not build the whole line in
        // memory. Blanks keep the line free of content: when it is taken, nothing in it has to be
        // parsed.
        const std::string piece(std::size_t{1} << 20, ' '); // a blank line, which is skipped
        std::size_t fed = 0;
        // take answers false once the line is too long, which ends the loop. fed grows only after
        // a piece was taken, and the last piece is cut to what is left, so the second round goes
        // over the limit by exactly one byte.
        while (fed < length &&
               reader.take(std::string_view(piece).substr(0, std::min(piece.size(), length - fed))))
            fed += std::min(piece.size(), length - fed);
        const bool refused = fed < length;
        EXPECT_EQ(refused, length > planLineMost) << length;
        EXPECT_LE(fed, planLineMost) << "no more of the line was taken in than may be kept";
        // The LF ends the blank line, and the occurrence after it shows that the reader carries on
        // as usual after a line of full length.
        if (!refused)
            reader.take("\n" + written.lines[4]);
        const auto read = reader.finish();
        if (!refused) {
            EXPECT_TRUE(std::holds_alternative<LoadedPlan>(read)) << "a line as long as may be";
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PlanRefusal>(read));
        EXPECT_EQ(std::get<PlanRefusal>(read).line, 2);
        EXPECT_NE(std::get<PlanRefusal>(read).reason.find(std::to_string(planLineMostMiB) + " MiB"),
                  std::string::npos)
            << std::get<PlanRefusal>(read).reason;
    }
}

// An occurrence whose texts are as long as a plan promises to hold, in the bytes that take the
// most room, is written and read back; one that would make a longer line leaves the plan
// refused, naming the page and the line, and nothing after it is written.
TEST(plan_file, writes_only_lines_it_can_read_back) {
    TempDir start;
    RunRequest request;
    request.match.searchText = "\x01";
    // textBytes is the length of the old and of the new text alike. A byte \x01 takes six
    // characters in JSON, so planLineMost / 6 + 1 of them make a single text longer than a line
    // may be, whatever the division rounds off: with a limit of 100 it would be 17 bytes and 102
    // characters. With planTextMost, both texts together, twelve characters for each byte of that
    // length, still fit in the line.
    struct Case {
        std::size_t textBytes;
        bool written;
    } cases[] = {{planTextMost, true}, {planLineMost / 6 + 1, false}};
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        PlanWriter writer({start.path().string(), request},
                          [&](std::string_view line) { lines.emplace_back(line); });
        const std::string controls(c.textBytes, '\x01'); // "\u0001" in JSON
        writer.pageBegins("shown", "long.htm", "");
        writer.occurrence(found(0, 7, 0, controls, controls));
        writer.pageEnds(guard(8, "abcd"));
        // A small page that would fit by itself. It shows that the writer stays refused after the
        // long occurrence and does not go on with a plan that has a gap.
        writer.pageBegins("shown", "after.htm", "");
        writer.occurrence(found(0, 1, 0, "\x01", "x"));
        writer.pageEnds(guard(9, "abcd"));
        // An empty refusal means that the plan was written whole. The caller has to ask for it:
        // the calls above return as usual in both cases.
        EXPECT_EQ(writer.refusal().empty(), c.written) << writer.refusal();
        if (!c.written) {
            EXPECT_EQ(lines.size(), 1u) << "the first line alone";
            EXPECT_NE(writer.refusal().find("line 7 of long.htm"), std::string::npos)
                << writer.refusal();
            continue;
        }
        // The start line and one occurrence for each of the two pages.
        ASSERT_EQ(lines.size(), 3u);
        std::string text;
        for (const std::string& line : lines)
            text.append(line).append("\n");
        const auto read = readPlan(text);
        ASSERT_TRUE(std::holds_alternative<LoadedPlan>(read)) << std::get<PlanRefusal>(read).reason;
        EXPECT_EQ(std::get<LoadedPlan>(read).plan.pages.size(), 2u);
    }
}

// The lines are: 1 the start, 2 empty, 3 two blanks, 4 the occurrence, 5 the broken "{". Were the
// blank ones skipped without being counted, the refusal would say 3 and send the user to the wrong
// line.
TEST(plan_file, skips_blank_lines_and_counts_them) {
    WrittenPlan written;
    const std::string text = written.lines[0] + "\n\n  \n" + written.lines[4] + "\n{\n";
    const auto read = readPlan(text);
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(read));
    EXPECT_EQ(std::get<PlanRefusal>(read).line, 5);
    const auto good = readPlan(written.lines[0] + "\n\n" + written.lines[4]);
    ASSERT_TRUE(std::holds_alternative<LoadedPlan>(good)) << "a last line without its LF too";
    EXPECT_EQ(std::get<LoadedPlan>(good).plan.pages.size(), 1u);
}

} // namespace
} // namespace wendrix::testing
