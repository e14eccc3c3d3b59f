/*
 * Writes manifests in memory with the record writers, reads them back with parseManifest, and
 * checks what comes through: every value, the effect of drop and end records, and the loss of a
 * cut or damaged record alone. The builders for headers, pages and backups depend only on their
 * arguments, so a test calls a builder again to get the expected value. The comparisons are
 * layered: those for pages and backups share one for the kept file, which in turn checks status,
 * attributes and written page.
 */
#include "wendrix/journal/JournalManifest.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

using namespace std::string_literals;

// Bytes that would break a format of lines, separators or C strings.
const std::string awkward = "a\nb\r\nc:d,e\0f\xff 12:x,"s;

// The texts end in awkward, whose s suffix keeps the bytes after its zero byte; as a plain C
// string it would stop there. The empty replacement puts a field of no length through the parser
// as well.
JournalHeader header() {
    return {1766000000, {"/srv/www" + awkward, "OLD\n" + awkward, "" /* empty replacement */}};
}

// Only the entry, path and stored name vary with the number, so these are what tell a mixed-up
// page from the right one: page(1) has a path ending in 1.htm and the stored name page-1.
JournalPage page(std::size_t entry) {
    JournalPage page;
    page.entry = entry;
    page.path = "/srv/www/" + awkward + std::to_string(entry) + ".htm";
    page.storedName = "page-" + std::to_string(entry);
    // The values sit at edges: 123456789012 does not fit in 32 bits, and 999999999 is the largest
    // nanosecond part a time can have. The mode is octal, a regular file with permissions 644.
    page.original = {0100644, 1000, 33, 4096, {2049, 123456789012ULL}, {1766000000, 999999999}};
    // The second value holds six bytes, four of them zero; without the s suffix only the first
    // would be kept.
    page.attributes = {{"user.note", awkward}, {"system.posix_acl_access", "\x02\0\0\0\x01\0"s}};
    page.written = {4100, {1766000001, 5}, {2049, 42}, "0123456789abcdef0123456789abcdef"};
    page.replacements = 3;
    return page;
}

// Identity and times have no line of their own here, so they are checked only as far as
// sameFileUnchanged compares them.
void expectSameStatus(const FileStatus& expected, const FileStatus& actual) {
    EXPECT_EQ(expected.mode, actual.mode);
    EXPECT_EQ(expected.owner, actual.owner);
    EXPECT_EQ(expected.group, actual.group);
    EXPECT_EQ(expected.size, actual.size);
    EXPECT_TRUE(sameFileUnchanged(expected, actual));
}

void expectSameAttributes(const std::vector<ExtendedAttribute>& expected,
                          const std::vector<ExtendedAttribute>& actual) {
    // Stops the loop from reading past the end of a shorter actual list. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].name, actual[i].name);
        EXPECT_EQ(expected[i].value, actual[i].value);
    }
}

void expectSameWritten(const WrittenPage& expected, const WrittenPage& actual) {
    EXPECT_EQ(expected.size, actual.size);
    // A timespec has no equality operator, so its two parts are compared apart.
    EXPECT_EQ(expected.modified.tv_sec, actual.modified.tv_sec);
    EXPECT_EQ(expected.modified.tv_nsec, actual.modified.tv_nsec);
    EXPECT_EQ(expected.identity, actual.identity);
    EXPECT_EQ(expected.hash, actual.hash);
}

// What a record says of a file the run kept and of what it wrote in its place.
struct Kept {
    // The members are references, so a Kept may live no longer than the page or backup it was made
    // from. Here each is a temporary used within one call.
    const std::string& storedName;
    const FileStatus& status;
    const std::vector<ExtendedAttribute>& attributes;
    const WrittenPage& written;
};

// Takes Kept and not a page, because a backup names its earlier status differently and both must
// pass the same checks.
void expectSameKept(const Kept& expected, const Kept& actual) {
    EXPECT_EQ(expected.storedName, actual.storedName);
    expectSameStatus(expected.status, actual.status);
    expectSameAttributes(expected.attributes, actual.attributes);
    expectSameWritten(expected.written, actual.written);
}

void expectSamePage(const JournalPage& expected, const JournalPage& actual) {
    EXPECT_EQ(expected.entry, actual.entry);
    EXPECT_EQ(expected.path, actual.path);
    expectSameKept({expected.storedName, expected.original, expected.attributes, expected.written},
                   {actual.storedName, actual.original, actual.attributes, actual.written});
    EXPECT_EQ(expected.replacements, actual.replacements);
}

TEST(journal_manifest, keeps_every_byte_of_paths_texts_and_attributes) {
    // No end record follows the pages, which is why the manifest must read as unfinished below.
    const std::string bytes = manifestStart(header()) + pageRecord(page(0)) + pageRecord(page(1));
    const std::optional<Manifest> manifest = parseManifest(bytes);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(header().startedAt, manifest->header.startedAt);
    EXPECT_EQ(header().description.startDirectory, manifest->header.description.startDirectory);
    EXPECT_EQ(header().description.searchText, manifest->header.description.searchText);
    EXPECT_EQ("", manifest->header.description.replaceText);
    ASSERT_EQ(2u, manifest->pages.size());
    expectSamePage(page(0), manifest->pages[0]);
    expectSamePage(page(1), manifest->pages[1]);
    EXPECT_FALSE(manifest->finished);
}

// A file the run wrote whole keeps its kind: over a file kept as a page's original is, or
// made where none was, without an original; one written outside the start is named apart.
TEST(journal_manifest, keeps_the_kind_of_each_file_and_those_written_outside) {
    // The stored name is an expectation, not an input: each written record starts from page(0) and
    // so carries page-0, yet a Made file must come back with none.
    struct Case {
        JournalFile kind;
        std::string storedName; // what the parse gives back
    } cases[] = {
        {JournalFile::Page, "page-0"}, {JournalFile::Replaced, "page-0"}, {JournalFile::Made, ""}};
    for (const Case& c : cases) {
        JournalPage written = page(0);
        written.kind = c.kind;
        written.within = "/srv/www";
        // A plain page follows the record under test to show that its kind does not carry over to
        // the next one. The outside path must land in its own list, leaving two pages.
        const std::optional<Manifest> manifest =
            parseManifest(manifestStart(header()) + pageRecord(written) + pageRecord(page(1)) +
                          outsideRecord("/etc/nginx/" + awkward));
        ASSERT_TRUE(manifest);
        ASSERT_EQ(2u, manifest->pages.size());
        const JournalPage& read = manifest->pages[0];
        EXPECT_EQ(c.kind, read.kind);
        EXPECT_EQ(c.storedName, read.storedName);
        EXPECT_EQ(written.path, read.path);
        EXPECT_EQ("/srv/www", read.within);
        EXPECT_EQ(written.written.hash, read.written.hash);
        EXPECT_EQ(written.written.identity, read.written.identity);
        EXPECT_EQ(JournalFile::Page, manifest->pages[1].kind);
        EXPECT_EQ(std::vector<std::string>{"/etc/nginx/" + awkward}, manifest->outside);
    }
}

TEST(journal_manifest, drop_records_take_their_page_out_and_the_end_record_says_finished) {
    // Entry 7 belongs to no page here, so its drop must change nothing. Dropping entry 1 leaves 0
    // and 2 in their order.
    const std::string bytes = manifestStart(header()) + pageRecord(page(0)) + pageRecord(page(1)) +
                              pageRecord(page(2)) + dropRecord(1) + dropRecord(7) + endRecord();
    const std::optional<Manifest> manifest = parseManifest(bytes);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(2u, manifest->pages.size());
    EXPECT_EQ(0u, manifest->pages[0].entry);
    EXPECT_EQ(2u, manifest->pages[1].entry);
    EXPECT_TRUE(manifest->finished);
}

// A run killed while it wrote a record leaves any prefix of it: the records before it
// all count, the cut one never does.
TEST(journal_manifest, a_record_cut_anywhere_is_left_out_and_the_ones_before_it_count) {
    const std::string whole = manifestStart(header()) + pageRecord(page(0));
    const std::string last = pageRecord(page(1));
    // Cut 0 adds nothing, and the last cut lacks just the final byte, so even a record short by
    // one byte must not count.
    for (std::size_t cut = 0; cut < last.size(); ++cut) {
        const std::optional<Manifest> manifest = parseManifest(whole + last.substr(0, cut));
        ASSERT_TRUE(manifest) << "cut at " << cut;
        ASSERT_EQ(1u, manifest->pages.size()) << "cut at " << cut;
        EXPECT_EQ(0u, manifest->pages[0].entry);
    }
    // The same record uncut gives two pages, which shows that the loop lost it to the cut and not
    // to its content.
    const std::optional<Manifest> manifest = parseManifest(whole + last);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(2u, manifest->pages.size());
}

TEST(journal_manifest, a_whole_record_with_a_damaged_byte_is_passed_over_and_the_next_ones_count) {
    std::string damaged = pageRecord(page(1));
    // Hits the stored name, as the path holds no such text. The name must stand in the record as
    // plain bytes, or find gives no usable index. With the length unchanged, the parser can still
    // tell where the next record starts.
    damaged[damaged.find("page-1")] = 'P'; // same length, other bytes
    const std::string bytes =
        manifestStart(header()) + pageRecord(page(0)) + damaged + pageRecord(page(2));
    const std::optional<Manifest> manifest = parseManifest(bytes);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(2u, manifest->pages.size());
    EXPECT_EQ(0u, manifest->pages[0].entry);
    EXPECT_EQ(2u, manifest->pages[1].entry);
}

// A backup beside a page, with what its name held before and without.
JournalBackup backup(std::size_t entry, bool earlier) {
    // The entry must be at least 1, since the page is taken to be the entry before it and the
    // subtraction would wrap at 0. Without an earlier file the stored name, status and attributes
    // stay at their defaults.
    JournalBackup backup;
    backup.entry = entry;
    backup.pageEntry = entry - 1;
    backup.path = page(backup.pageEntry).path + ".b" + awkward;
    backup.within = "/srv/www" + awkward;
    if (earlier) {
        backup.storedName = "page-" + std::to_string(entry);
        backup.earlier = page(entry).original;
        backup.attributes = page(entry).attributes;
    }
    backup.written = page(entry).written;
    return backup;
}

TEST(journal_manifest, keeps_the_backups_beside_the_pages_and_their_suffix) {
    JournalHeader backedUp = header();
    backedUp.description.backupSuffix = ".b" + awkward;
    // Pages and backups share one numbering: pages are 0, 2 and 4, backups 1, 3 and 5. Dropping 4
    // and 5 takes out one of each, leaving two pages and two backups.
    const std::string bytes = manifestStart(backedUp) + pageRecord(page(0)) +
                              backupRecord(backup(1, true)) + pageRecord(page(2)) +
                              backupRecord(backup(3, false)) + pageRecord(page(4)) +
                              backupRecord(backup(5, true)) + dropRecord(4) + dropRecord(5);
    const std::optional<Manifest> manifest = parseManifest(bytes);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(backedUp.description.backupSuffix, manifest->header.description.backupSuffix);
    ASSERT_EQ(2u, manifest->pages.size());
    ASSERT_EQ(2u, manifest->backups.size());
    for (std::size_t i = 0; i < 2; ++i) {
        // Rebuilds what was written: i = 0 gives backup 1 with an earlier file, i = 1 gives backup
        // 3 without one.
        const JournalBackup expected = backup(2 * i + 1, i == 0);
        const JournalBackup& read = manifest->backups[i];
        EXPECT_EQ(expected.entry, read.entry);
        EXPECT_EQ(expected.pageEntry, read.pageEntry);
        EXPECT_EQ(expected.path, read.path);
        EXPECT_EQ(expected.within, read.within);
        expectSameKept(
            {expected.storedName, expected.earlier, expected.attributes, expected.written},
            {read.storedName, read.earlier, read.attributes, read.written});
    }
}

TEST(journal_manifest, what_does_not_start_as_a_manifest_is_none) {
    const std::string start = manifestStart(header());
    // In order: nothing at all, other text, a start short of its last byte, a first line with
    // another number before a good header, and a good first line with an end record where the
    // header belongs. Unlike a cut page record, a cut start leaves no manifest at all.
    for (const std::string& bytes : {std::string(), "<html>"s, start.substr(0, start.size() - 1),
                                     "wendrix run journal 2\n" + start.substr(start.find('\n') + 1),
                                     start.substr(0, start.find('\n') + 1) + endRecord()})
        EXPECT_FALSE(parseManifest(bytes)) << bytes;
}

} // namespace
} // namespace wendrix
