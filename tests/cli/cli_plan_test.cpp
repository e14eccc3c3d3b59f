// A dry run writes its occurrences as a plan; a later run applies exactly those left in it,
// in the pages still as they were, with the options the plan records, and can be undone.
// A plan that cannot be trusted whole touches nothing.
#include "CliFixtures.h"
#include "MatchingCases.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Without -d a run sees only the three occurrences in a.htm, and its plan has four lines with the
// header. With -d 1 it also reaches sub/b.htm, which makes five.
const Tree planTree{
    {"a.htm", "old 1 old 2\nold 3\n"},
    {"sub/b.htm", "x old\n"},
    {"c.htm", "none\n"},
};

class cli_plan : public ::testing::Test {
protected:
    void SetUp() override { plant(s.site, planTree); }
    Outcome cli(const std::vector<std::string>& args) { return runCli(args, s.session()); }
    std::string planFile() const { return (s.temp / "plan.jsonl").string(); }

    // The plan written by a dry run with args, its lines parsed.
    std::vector<Json> writePlan(std::vector<std::string> args, int status = 0) {
        // The options go in front, so callers pass only what follows them. A caller expecting no
        // match passes status 1, since such a run still writes its plan.
        args.insert(args.begin(), {"-n", "--plan", planFile()});
        const Outcome written = cli(args);
        EXPECT_EQ(written.status, status) << written.err;
        std::vector<Json> lines;
        // The first line is the header with the start and the options, and each later line is one
        // occurrence. A line that is not JSON throws and fails the test.
        for (const std::string& line : linesOf(readFile(planFile())))
            lines.push_back(Json::parse(line));
        return lines;
    }
    // Stands in for a user deleting lines in an editor. The caller must pass the header along with
    // the occurrences, as nothing here adds it. The lines are serialised anew, so the plan has to
    // be read as JSON and not compared byte for byte.
    void keepOnly(const std::vector<Json>& lines) {
        std::string text;
        for (const Json& line : lines)
            text.append(line.dump()).append("\n");
        writeFile(planFile(), text);
    }

    CliSite s;
};

// --apply names no mode or scope of its own: the run takes the plan's, and --json's summary
// says it.
TEST_F(cli_plan, an_applied_plan_runs_in_the_mode_and_scope_it_records) {
    for (const MatchingCase& c : matchingCases) {
        writeFile(s.site / "d.htm", movedLink);
        const std::vector<Json> plan = writePlan(c.args({}, s.site.string()));
        ASSERT_FALSE(plan.empty()) << c.options.back();
        c.expectNamedIn(plan[0]["options"]);
        const Outcome applied = cli({"--json", "--apply", planFile()});
        EXPECT_EQ(applied.status, 0) << c.options.back() << ": " << applied.err;
        const std::vector<std::string> lines = linesOf(applied.out);
        ASSERT_FALSE(lines.empty()) << c.options.back();
        const Json summary = Json::parse(lines.back());
        EXPECT_EQ(summary["type"], "summary") << c.options.back();
        c.expectNamedIn(summary);
    }
}

// The plan's name may lie where another user can write (TEMP): a link or a file standing
// there is replaced whole, never written through or truncated, and the plan is 0600.
TEST_F(cli_plan, replaces_a_link_or_a_file_at_its_name_rather_than_writing_through_it) {
    const fs::path victim = s.temp / "victim.conf";
    writeFile(victim, "keep me\n");
    // The link is in place before the dry run, so opening the plan's name for writing in the
    // ordinary way would overwrite victim.conf.
    fs::create_symlink(victim, planFile());
    const std::vector<Json> plan = writePlan({"old", "new", s.site.string()});
    EXPECT_EQ(readFile(victim), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(planFile()));
    EXPECT_EQ(plan.size(), 4u);

    // Loosened on purpose: if the second plan were written into the existing file, that file would
    // keep 0644.
    ASSERT_EQ(::chmod(planFile().c_str(), 0644), 0);
    writePlan({"old", "new", s.site.string()});
    struct stat written {};
    ASSERT_EQ(::stat(planFile().c_str(), &written), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(written.st_mode & 07777, 0600u);
    for (const fs::directory_entry& entry : fs::directory_iterator(s.temp / ""))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".wendrix-plan-"))
            << "no unfinished plan is left beside it";
}

// A plan names the directory and the pages to write: one that another user owns or may
// write is refused whole, whatever it says.
TEST_F(cli_plan, a_plan_another_user_may_write_or_owns_is_refused) {
    writePlan({"old", "new", s.site.string()});
    // Group write is the only thing added. The content is still a good plan, so the mode alone
    // must cause the refusal.
    ASSERT_EQ(::chmod(planFile().c_str(), 0620), 0);
    Outcome applied = cli({"--apply", planFile()});
    EXPECT_EQ(applied.status, 2);
    EXPECT_NE(applied.err.find("writable by you alone"), std::string::npos) << applied.err;
    // Put back to 0600 so that the owner is the only thing wrong in the next attempt.
    ASSERT_EQ(::chmod(planFile().c_str(), 0600), 0);
    // Giving a file away generally needs root, so an ordinary user's run leaves this half out.
    // Root can still read the file after the chown, so a refusal cannot come from a failed open.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(planFile().c_str(), 65534, 65534), 0);
        applied = cli({"--apply", planFile()});
        EXPECT_EQ(applied.status, 2) << "owned by nobody";
    }
    EXPECT_EQ(contents(s.site), planTree);
}

// Whose a plan on standard input is cannot be checked, and a link could be aimed at any file
// of the user's between a look at it and the open: neither is taken unless trusted.
TEST_F(cli_plan, a_plan_on_standard_input_or_behind_another_users_link_is_trusted_only_if_said) {
    writePlan({"old", "new", s.site.string()});
    Session piped = s.session();
    piped.input = planFile();
    Outcome applied = runCli({"--apply", "-"}, piped);
    EXPECT_EQ(applied.status, 2);
    EXPECT_NE(applied.err.find("a plan on standard input is not used"), std::string::npos)
        << applied.err;
    EXPECT_EQ(contents(s.site), planTree);
    if (::geteuid() == 0) {
        const fs::path link = s.temp / "link.jsonl";
        fs::create_symlink(planFile(), link);
        ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
        applied = cli({"--apply", link.string()});
        EXPECT_EQ(applied.status, 2) << "a link of nobody's";
        EXPECT_NE(applied.err.find("writable by you alone"), std::string::npos) << applied.err;
        EXPECT_EQ(contents(s.site), planTree);
    }

    applied = runCli({"--apply", "-", "--trust-stdin-plan"}, piped);

    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(contents(s.site), planTree) << "applied once trusted";
}

TEST_F(cli_plan, applies_exactly_the_occurrences_left_in_the_plan) {
    const std::vector<Json> plan = writePlan({"-d", "1", "old", "new", s.site.string()});
    EXPECT_EQ(contents(s.site), planTree) << "a dry run writes only the plan";
    ASSERT_EQ(plan.size(), 5u);
    // The start is recorded with its links resolved, and the pages in the lines below are relative
    // to it.
    EXPECT_EQ(plan[0]["start"], fs::canonical(s.site).string());
    EXPECT_EQ(plan[0]["options"]["depth"], 1);
    struct Seen {
        std::string page;
        int line, column, number;
    };
    const std::vector<Seen> expected{
        {"a.htm", 1, 0, 0}, {"a.htm", 1, 6, 1}, {"a.htm", 2, 0, 2}, {"sub/b.htm", 1, 2, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& line = plan[i + 1];
        EXPECT_EQ(line["page"], expected[i].page) << line;
        EXPECT_EQ(line["line"], expected[i].line) << line;
        EXPECT_EQ(line["column"], expected[i].column) << line;
        EXPECT_EQ(line["number"], expected[i].number) << line;
        EXPECT_EQ(line["old"], "old");
        EXPECT_EQ(line["new"], "new");
    }
    // The user keeps the first and last occurrences of a.htm and the one of b.htm.
    keepOnly({plan[0], plan[1], plan[3], plan[4]});
    // With -n the plan is only tried. The JSON output is one line for each page and then the
    // summary, hence three lines for two pages.
    const Outcome tried = cli({"--apply", planFile(), "-n", "--json"});
    EXPECT_EQ(tried.status, 0) << tried.err;
    const std::vector<std::string> told = linesOf(tried.out);
    ASSERT_EQ(told.size(), 3u) << tried.out;
    EXPECT_EQ(Json::parse(told[0])["replacements"], 2) << "a.htm, as the plan has it now";
    EXPECT_EQ(Json::parse(told[1])["replacements"], 1);
    EXPECT_EQ(Json::parse(told[2])["dry_run"], true);
    EXPECT_EQ(contents(s.site), planTree);

    // The dropped line is number 1 of a.htm, so old 2 must stay while number 2, further on, is
    // still found and replaced. An apply that took the first two occurrences instead would change
    // old 2 and leave old 3.
    const Outcome applied = cli({"--apply", planFile()});

    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(applied.err, "");
    EXPECT_EQ(
        contents(s.site),
        (Tree{{"a.htm", "new 1 old 2\nnew 3\n"}, {"sub/b.htm", "x new\n"}, {"c.htm", "none\n"}}));
    const Outcome undone = cli({"--undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(contents(s.site), planTree) << "the plan's run is undone as any other";
}

// An undo puts the very bytes back in new files: the plan holds for them again.
TEST_F(cli_plan, applies_again_after_its_run_is_undone) {
    writePlan({"-d", "1", "old", "new", s.site.string()});
    ASSERT_EQ(cli({"--apply", planFile()}).status, 0);
    const Tree applied = contents(s.site);
    ASSERT_NE(applied, planTree);
    ASSERT_EQ(cli({"--undo"}).status, 0);
    ASSERT_EQ(contents(s.site), planTree);

    const Outcome again = cli({"--apply", planFile()});

    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(contents(s.site), applied);
}

// -r's every level is null, and the plan's run tells its pages, in each format, as a run from
// its start tells them, wherever it is applied from.
TEST_F(cli_plan, writes_every_level_as_null_and_names_pages_as_a_run_from_its_start) {
    writeFile(s.site / "sub/deeper/d.htm", "old\n");
    const std::vector<Json> plan = writePlan({"-r", "old", "new", s.site.string()});
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(plan[0]["options"]["depth"].is_null()) << plan[0];
    Session fromStart = s.session();
    fromStart.directory = s.site.string();
    for (const std::vector<std::string>& format :
         {std::vector<std::string>{"-n"}, std::vector<std::string>{"-n", "--json"}}) {
        std::vector<std::string> direct = format;
        direct.insert(direct.end(), {"-r", "old", "new", "."});
        std::vector<std::string> applying = format;
        applying.insert(applying.end(), {"--apply", planFile()});
        const Outcome fromThere = runCli(direct, fromStart);

        const Outcome applied = cli(applying);

        EXPECT_EQ(applied.status, 0) << applied.err;
        EXPECT_EQ(applied.out, fromThere.out) << format.back();
        EXPECT_NE(applied.out.find("deeper/d.htm"), std::string::npos) << "every level";
    }
}

TEST_F(cli_plan, takes_the_options_it_records_and_not_the_ones_of_the_day) {
    const std::vector<Json> plan =
        writePlan({"-c", "-p", "*.txt", "OLD", "new", s.site.string()}, 1);
    EXPECT_EQ(plan.size(), 1u) << "no .txt page, no exact-case OLD";
    writeFile(s.site / "t.txt", "OLD old\n");
    // The same command now finds one occurrence: -c takes OLD and passes over old on the same
    // line.
    const std::vector<Json> again = writePlan({"-c", "-p", "*.txt", "OLD", "new", s.site.string()});
    ASSERT_EQ(again.size(), 2u);

    // Neither -c nor -p is given here. Without the recorded ones, the lower-case old in t.txt or
    // the .htm pages could be drawn in.
    const Outcome applied = cli({"--apply", planFile()});

    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(readFile(s.site / "t.txt"), "new old\n");
    EXPECT_EQ(readFile(s.site / "a.htm"), planTree.at("a.htm"));
}

// A path's glob is recorded as given and held by the plan's own run: a plan whose first line
// was given one leaves out what it names, as the dry run that wrote it would have.
TEST_F(cli_plan, records_an_exclude_of_a_path_and_applies_it) {
    const std::vector<Json> every = writePlan({"-r", "old", "new", s.site.string()});
    const std::vector<Json> plan =
        writePlan({"-r", "--exclude", "sub/*.htm", "old", "new", s.site.string()});
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan[0]["options"]["excludes"], Json::parse(R"([{"glob": "sub/*.htm"}])"));
    for (const Json& line : plan)
        EXPECT_NE(line.value("page", ""), "sub/b.htm");
    std::vector<Json> edited = every;
    edited[0]["options"]["excludes"] = plan[0]["options"]["excludes"];
    keepOnly(edited);

    cli({"--apply", planFile()});

    EXPECT_EQ(readFile(s.site / "sub/b.htm"), planTree.at("sub/b.htm"));
    EXPECT_EQ(readFile(s.site / "a.htm"), "new 1 new 2\nnew 3\n");
}

// A page named on its own is taken whatever its name; so is it by the plan's run.
TEST_F(cli_plan, applies_to_a_page_named_on_its_own) {
    writeFile(s.site / "notes.txt", "old old\n");
    const std::vector<Json> plan = writePlan({"old", "new", (s.site / "notes.txt").string()});
    ASSERT_EQ(plan.size(), 3u);
    // For a page named on its own the start is the directory that holds it, and the page is
    // recorded by its name below that.
    EXPECT_EQ(plan[0]["start"], fs::canonical(s.site).string());
    EXPECT_EQ(plan[1]["page"], "notes.txt");
    // Only the second occurrence is kept, so the first old on the same line must survive.
    keepOnly({plan[0], plan[2]});

    const Outcome applied = cli({"--apply", planFile()});

    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(readFile(s.site / "notes.txt"), "old new\n");
    EXPECT_EQ(readFile(s.site / "a.htm"), planTree.at("a.htm")) << "only the page named";
}

TEST_F(cli_plan, leaves_alone_and_names_each_page_changed_since) {
    writeFile(s.site / "sub/gone.htm", "old\n");
    const std::vector<Json> plan = writePlan({"-d", "1", "old", "new", s.site.string()});
    fs::remove(s.site / "sub/gone.htm");
    // b.htm visibly; a.htm in place with its size and modification time as they were, so
    // that only its bytes tell.
    writeFile(s.site / "sub/b.htm", "x old, edited\n");
    struct stat before {};
    ASSERT_EQ(::stat((s.site / "a.htm").c_str(), &before), 0);
    writeFile(s.site / "a.htm", "old 1 old 2\nold 4\n");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (s.site / "a.htm").c_str(), times, 0), 0);
    writeFile(s.site / "c.htm", "old now\n"); // not in the plan, so not touched either

    const Outcome applied = cli({"--apply", planFile()});

    EXPECT_EQ(applied.status, 2) << "a plan applied in part";
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "old 1 old 2\nold 4\n"},
                                      {"sub/b.htm", "x old, edited\n"},
                                      {"c.htm", "old now\n"}}));
    EXPECT_EQ(applied.err, "wendrix-cli: These pages changed since the preview and were left "
                           "alone:\n./a.htm\n./sub/b.htm\n./sub/gone.htm\n")
        << "one message, naming them below the start as its other lines do";
}

// The plan is the list of what to write: an edited new text is written in the page's own
// encoding, where the page still holds the old text in the place the line gives; a line its
// page says otherwise than, or a new text the page could not take, refuses the plan whole.
TEST_F(cli_plan, writes_an_edited_new_text_and_refuses_a_line_its_page_does_not_hold) {
    const std::string legacy = "<meta charset=\"windows-1252\">\n<p>old</p>\n";
    writeFile(s.site / "legacy.htm", legacy);
    const std::vector<Json> plan = writePlan({"old", "new", s.site.string()});
    const auto lineOf = [&](const std::string& page, int number) {
        return static_cast<std::size_t>(std::find_if(plan.begin(), plan.end(),
                                                     [&](const Json& line) {
                                                         return line.value("page", "") == page &&
                                                                line["number"] == number;
                                                     }) -
                                        plan.begin());
    };
    const std::size_t second = lineOf("a.htm", 1), inLegacy = lineOf("legacy.htm", 0);
    ASSERT_LT(inLegacy, plan.size());
    const std::string secondLine = "line " + std::to_string(second + 1) + ": ";
    struct Case {
        std::size_t line;
        const char* field;
        Json value;
        std::string said;  // the refusal; empty: applied
        const char* page;  // applied: the page
        std::string bytes; // and what it holds then
    } cases[] = {
        {second, "new", "n\xc3\xa9w!", "", "a.htm", "new 1 n\xc3\xa9w! 2\nnew 3\n"},
        {inLegacy, "new", "th\xc3\xa9", "", "legacy.htm",
         "<meta charset=\"windows-1252\">\n<p>th\xe9</p>\n"},
        {second, "old", "olx", secondLine + "old is not the text the page holds", "", ""},
        {second, "column", 7, secondLine + "the page holds this occurrence at line 1, column 6", "",
         ""},
        {second, "number", 9, secondLine + "the page holds no occurrence 9", "", ""},
        {second, "new", "a\nb", secondLine + "new was edited to hold a line end", "", ""},
        {second, "new", "a\rb", secondLine + "new was edited to hold a line end", "", ""},
        {inLegacy, "new", "\xe6\xbc\xa2",
         "line " + std::to_string(inLegacy + 1) + ": new holds \xe6\xbc\xa2, which windows-1252",
         "", ""},
    };
    for (const Case& c : cases) {
        plant(s.site, planTree);
        writeFile(s.site / "legacy.htm", legacy);
        std::vector<Json> edited = plan;
        edited[c.line][c.field] = c.value;
        keepOnly(edited);
        const auto timesBefore = modificationTimes(s.site);

        const Outcome applied = cli({"--apply", planFile()});

        if (c.said.empty()) {
            EXPECT_EQ(applied.status, 0) << applied.err;
            EXPECT_EQ(readFile(s.site / c.page), c.bytes);
            continue;
        }
        EXPECT_EQ(applied.status, 2) << c.said;
        EXPECT_NE(applied.err.find("nothing was done: " + c.said), std::string::npos)
            << applied.err;
        EXPECT_EQ(modificationTimes(s.site), timesBefore) << c.said;
    }
}

TEST_F(cli_plan, refuses_a_plan_it_cannot_trust_whole_and_touches_nothing) {
    TempDir outside;
    writeFile(outside / "x.htm", "old\n");
    const std::vector<Json> plan = writePlan({"-d", "1", "old", "new", s.site.string()});
    fs::create_symlink(outside / "x.htm", s.site / "link.htm");
    ASSERT_GE(plan.size(), 3u);
    const auto withPage = [&](const std::string& page) {
        Json line = plan[1];
        line["page"] = page;
        return line.dump();
    };
    Json otherVersion = plan[0];
    otherVersion["version"] = "99.1";
    // A first line with a value the command line refuses, by the command line's rule.
    const auto withOption = [&](const std::string& option, const Json& value) {
        Json line = plan[0];
        line["options"][option] = value;
        return line.dump();
    };
    const std::string pastLongest((std::size_t{65} << 20), 'x'); // 64 MiB a line at most
    struct Case {
        std::vector<std::string> lines;
        std::string said;
    } cases[] = {
        {{plan[0].dump(), plan[1].dump(), "{\"page\": \"a.htm\","}, "line 3: not a JSON object"},
        {{otherVersion.dump(), plan[1].dump()}, "line 1: written by version 99.1"},
        {{withOption("depth", -2), plan[1].dump()}, "line 1: depth cannot be taken: -2 is below 0"},
        {{withOption("max_count", -1), plan[1].dump()},
         "line 1: max_count cannot be taken: -1 is not a whole number from 1 up"},
        {{withOption("encoding", "utf-16le"), plan[1].dump()},
         "line 1: encoding cannot be taken: pages in UTF-16LE are not rewritten"},
        {{plan[0].dump(), pastLongest, plan[1].dump()},
         "line 2: the line is longer than the 64 MiB a line of a plan may hold"},
        {{plan[0].dump(), plan[2].dump(), withPage("../x.htm")}, "line 3: the page is outside"},
        {{plan[0].dump(), withPage(outside.path().string() + "/x.htm")},
         "line 2: the page is outside"},
        {{plan[0].dump(), withPage("link.htm")}, "line 2: the page is outside"},
    };
    const auto timesBefore = modificationTimes(s.site);
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& line : c.lines)
            text.append(line).append("\n");
        writeFile(planFile(), text);

        const Outcome refused = cli({"--apply", planFile()});

        EXPECT_EQ(refused.status, 2) << c.said;
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("nothing was done"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(readFile(outside / "x.htm"), "old\n");
        EXPECT_EQ(modificationTimes(s.site), timesBefore) << c.said;
    }
    EXPECT_FALSE(fs::exists(s.state)) << "not even a journal";
}

// A name that is not UTF-8 comes with its bytes; the replacement, typed in UTF-8 (a text
// that is not is refused), is written in the page's own encoding, where it is not UTF-8.
TEST_F(cli_plan, keeps_a_name_that_is_not_utf8_byte_for_byte_and_a_text_in_the_pages_encoding) {
    const std::string name = "caf\xe9.htm";
    const std::string meta = "<meta charset=\"windows-1252\">\n";
    writeFile(s.site / name, meta + "<p>old</p>\n");
    const std::vector<Json> plan = writePlan({"old", "n\xc3\xa9w", s.site.string()});
    const auto line = std::find_if(plan.begin(), plan.end(),
                                   [](const Json& line) { return line.contains("page_bytes"); });
    ASSERT_NE(line, plan.end());
    EXPECT_EQ((*line)["page_bytes"], "Y2Fm6S5odG0=") << "base64 of the name";
    EXPECT_EQ((*line)["page"], "caf\xef\xbf\xbd.htm");
    EXPECT_EQ((*line)["new"], "n\xc3\xa9w");
    keepOnly({plan[0], *line});

    const Outcome applied = cli({"--apply", planFile()});

    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(readFile(s.site / name), meta + "<p>n\xe9w</p>\n");
    EXPECT_EQ(readFile(s.site / "a.htm"), planTree.at("a.htm"));
}

// A page in windows-1252 comes out of plan and apply with the very bytes a direct run gives.
TEST_F(cli_plan, applies_to_a_legacy_page_as_a_direct_run_does) {
    // The literal is split after \x93 because a hex escape takes every hex digit that follows, and
    // the c, a and f of café are such digits.
    const std::string legacy = "<meta charset=\"windows-1252\">\r\n<p>Caf\xe9 \x93"
                               "caf\xe9\x94 "
                               "caf\xe9s</p>\r\n";
    writeFile(s.site / "legacy.htm", legacy);
    // A second site with its own session, so the direct run and the planned run cannot affect each
    // other.
    CliSite direct;
    writeFile(direct.site / "legacy.htm", legacy);
    // The arguments are UTF-8, where é takes two bytes, while the page stores it as the single
    // byte 0xe9. With -c the capital Café is passed over, and the café in cafés counts because -w
    // is not given.
    const std::vector<std::string> texts{"-c", "caf\xc3\xa9", "th\xc3\xa9"};
    std::vector<std::string> directArgs = texts;
    directArgs.push_back(direct.site.string());
    ASSERT_EQ(runCli(directArgs, direct.session()).status, 0);

    std::vector<std::string> planArgs = texts;
    planArgs.push_back(s.site.string());
    const std::vector<Json> plan = writePlan(planArgs);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[1]["encoding"], "windows-1252");
    EXPECT_EQ(plan[1]["old"], "caf\xc3\xa9") << "in UTF-8, converted from the page";
    EXPECT_EQ(plan[1]["new"], "th\xc3\xa9");
    EXPECT_FALSE(plan[1].contains("old_bytes"));
    EXPECT_EQ(plan[1]["line"], 2);
    // The tag takes 3 bytes, Café 4, the space 1 and the opening quote 1, which puts the match at
    // column 9. Counted in UTF-8 it would be 12.
    EXPECT_EQ(plan[1]["column"], 9) << "in bytes of the page";

    const Outcome applied = cli({"--apply", planFile()});

    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(readFile(s.site / "legacy.htm"), readFile(direct.site / "legacy.htm"));
    EXPECT_EQ(readFile(s.site / "legacy.htm"),
              "<meta charset=\"windows-1252\">\r\n<p>Caf\xe9 \x93th\xe9\x94 th\xe9s</p>\r\n");
}

// A line the plan could not hold is not written: the plan is not made, rather than made
// without the page's occurrences.
TEST_F(cli_plan, writes_no_plan_with_an_occurrence_longer_than_a_line_may_hold) {
    // Each control character is written in six bytes: 66 MiB for the text found alone.
    writeFile(s.site / "long.htm", std::string(std::size_t{11} << 20, '\x01') + "\n");
    const Outcome written =
        cli({"-n", "--plan", planFile(), "-E", "\x01+|old", "x", s.site.string()});
    EXPECT_EQ(written.status, 2);
    EXPECT_NE(written.err.find("cannot write the plan"), std::string::npos) << written.err;
    EXPECT_NE(written.err.find("line 1 of long.htm"), std::string::npos) << written.err;
    EXPECT_FALSE(fs::exists(planFile()));
    for (const fs::directory_entry& entry : fs::directory_iterator(s.temp / ""))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".wendrix-plan-"));
}

TEST_F(cli_plan, refuses_combinations_that_cannot_be) {
    // In order: a plan without -n, a plan from two starts, an apply given texts, an apply given a
    // search option, and two output formats at once.
    const std::vector<std::vector<std::string>> wrong{
        {"--plan", planFile(), "old", "new", s.site.string()},
        {"-n", "--plan", planFile(), "old", "new", s.site.string(), s.site.string()},
        {"--apply", planFile(), "old", "new"},
        {"--apply", planFile(), "-E"},
        {"--json", "--diff", "old", "new", s.site.string()},
    };
    for (const auto& args : wrong) {
        const Outcome refused = cli(args);
        EXPECT_EQ(refused.status, 2) << args[0] << " " << args[1];
        // The message has to name an option, whichever it is, so the user can see what clashed.
        EXPECT_NE(refused.err.find("--"), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(planFile()));
    }
    // This combination is allowed and only the pattern is bad, so it shows that the pattern is
    // checked before the plan's file is created.
    const Outcome badPattern = cli({"-n", "--plan", planFile(), "-E", "(", "x", s.site.string()});
    EXPECT_EQ(badPattern.status, 2);
    EXPECT_FALSE(fs::exists(planFile())) << "no plan of a run that never began";
    EXPECT_EQ(contents(s.site), planTree);
}

} // namespace
} // namespace wendrix::testing
