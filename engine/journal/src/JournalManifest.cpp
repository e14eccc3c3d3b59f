/*
 * Turns the journal's records into bytes and back. A record is a list of netstrings, the first
 * naming its kind, wrapped in one more netstring and followed by a hash of the fields and a
 * newline. RecordWriter builds records for the ...Record functions; takeRecord checks and unwraps
 * them, and RecordReader reads their fields in the same order, so writer and reader must change
 * together. parseManifest and parseLog apply records in file order, pass over damaged ones and
 * stop at the first that is cut short, keeping what came before.
 */
#include "wendrix/journal/JournalManifest.h"

#include "wendrix/fs/ContentHash.h"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <utility>

namespace wendrix {

namespace {

// parseManifest compares this line whole, newline included, and gives nothing for a file that
// starts in any other way.
constexpr std::string_view firstLine = "wendrix run journal 1\n";
// Must equal the length of what checkOf returns, as takeRecord looks for the newline exactly this
// far behind the fields.
constexpr std::size_t checkDigits = 32;
// More digits than any manifest needs: a longer length is damage, not a record.
constexpr std::size_t longestLengthDigits = 12;

std::string checkOf(std::string_view fields) {
    ContentHash hash;
    hash.update(fields);
    return hash.hex();
}

// "page" becomes "4:page,". As the length goes first, the bytes may hold colons, commas, newlines
// or zero bytes without any escaping.
void appendNetstring(std::string& out, std::string_view bytes) {
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
    out += ',';
}

// Takes one netstring off the front of rest; empty when rest does not start with a whole one.
std::optional<std::string_view> takeNetstring(std::string_view& rest) {
    // For "4:page,2:ab," the colon is at 1, the length is 4, the comma is checked at index 6 and
    // seven bytes are taken off. When anything fails, rest is left as it was.
    const std::size_t colon = rest.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon > longestLengthDigits)
        return std::nullopt;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + colon, length);
    // The digits must reach right up to the colon: "4x:" stops at the x and is refused.
    if (error != std::errc() || end != rest.data() + colon)
        return std::nullopt;
    // The size test has to come first, as it keeps the index of the comma inside rest. "4:page"
    // has four bytes after the colon, not more than the length 4, so it counts as cut short.
    if (rest.size() - colon - 1 <= length || rest[colon + 1 + length] != ',')
        return std::nullopt;
    const std::string_view bytes = rest.substr(colon + 1, length);
    rest.remove_prefix(colon + 2 + length);
    return bytes;
}

// Collects the fields of one record; the constructor puts the kind first, which is where the
// parsers look for it.
class RecordWriter {
public:
    explicit RecordWriter(std::string_view kind) { field(kind); }

    RecordWriter& field(std::string_view bytes) {
        appendNetstring(fields_, bytes);
        return *this;
    }
    template <class Number> RecordWriter& number(Number value) {
        static_assert(std::is_integral_v<Number>);
        return field(std::to_string(value));
    }
    // RecordReader::status reads these in the same order; the fields carry no names, so a swap on
    // one side alone would go unnoticed if the numbers still fit.
    RecordWriter& status(const FileStatus& status) {
        number(status.mode).number(status.owner).number(status.group).number(status.size);
        number(status.identity.device).number(status.identity.inode);
        return time(status.modified);
    }
    RecordWriter& time(const timespec& at) { return number(at.tv_sec).number(at.tv_nsec); }
    RecordWriter& written(const WrittenPage& page) {
        number(page.size).time(page.modified);
        return number(page.identity.device).number(page.identity.inode).field(page.hash);
    }
    // The count goes first so that the reader knows where the attributes end and a later field,
    // such as a page's within, begins.
    RecordWriter& attributes(const std::vector<ExtendedAttribute>& attributes) {
        number(attributes.size());
        for (const ExtendedAttribute& attribute : attributes)
            field(attribute.name).field(attribute.value);
        return *this;
    }

    // An end record has the fields "3:end,", six bytes, and so becomes "6:3:end,,", then the check
    // digits and a newline. The check covers the fields, not the outer length.
    std::string done() const {
        std::string record;
        appendNetstring(record, fields_);
        record += checkOf(fields_);
        record += '\n';
        return record;
    }

private:
    std::string fields_;
};

// Reads the fields of one record in order; any field missing or malformed makes it bad.
class RecordReader {
public:
    // Keeps only a view, so the bytes parsed must outlive the reader and the views that field
    // returns.
    explicit RecordReader(std::string_view fields) : rest_(fields) {}

    bool good() const { return good_; }
    bool atEnd() const { return rest_.empty(); }
    // Asks for an optional field at the end of a record; false as well once the record is bad.
    bool more() const { return good_ && !rest_.empty(); }

    std::string_view field() {
        // Once bad, the reader stays bad and gives empty fields, so callers can read a whole
        // record and ask good() once at the end.
        const std::optional<std::string_view> bytes = good_ ? takeNetstring(rest_) : std::nullopt;
        good_ = good_ && bytes;
        return bytes.value_or(std::string_view());
    }
    template <class Number> Number number() {
        const std::string_view text = field();
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number that fits the type: "12x", an empty field, or "-1" for
        // an unsigned type makes the record bad.
        good_ = good_ && !text.empty() && error == std::errc() && end == text.data() + text.size();
        return value;
    }
    FileStatus status() {
        FileStatus status;
        status.mode = number<mode_t>();
        status.owner = number<uid_t>();
        status.group = number<gid_t>();
        status.size = number<std::uint64_t>();
        // Braces evaluate their items from left to right, so the device is read before the inode;
        // as arguments of an ordinary function call the two reads could happen in either order.
        status.identity = {number<dev_t>(), number<ino_t>()};
        status.modified = time();
        return status;
    }
    timespec time() {
        timespec at{};
        at.tv_sec = number<decltype(at.tv_sec)>();
        at.tv_nsec = number<decltype(at.tv_nsec)>();
        return at;
    }

private:
    std::string_view rest_;
    bool good_ = true;
};

std::vector<ExtendedAttribute> readAttributes(RecordReader& in) {
    std::vector<ExtendedAttribute> attributes;
    const auto count = in.number<std::size_t>();
    // The count comes from the file, so the loop also ends at the first missing field, and no room
    // is reserved for it beforehand. A half-read attribute may be in the result; callers drop the
    // record when good() is false.
    for (std::size_t i = 0; i < count && in.good(); ++i) {
        ExtendedAttribute attribute;
        attribute.name = in.field();
        attribute.value = in.field();
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

constexpr std::string_view pageKind = "page";
constexpr std::string_view replacedKind = "file";
constexpr std::string_view madeKind = "new";
constexpr std::string_view outsideKind = "outside";

void readWritten(RecordReader& in, WrittenPage& written) {
    written.size = in.number<std::uint64_t>();
    written.modified = in.time();
    written.identity = {in.number<dev_t>(), in.number<ino_t>()};
    written.hash = in.field();
}

// Writes the same fields as RecordWriter::written. Both must match readWritten, and the copy of it
// in readBackup.
RecordWriter& writeWritten(RecordWriter& record, const WrittenPage& written) {
    record.number(written.size).time(written.modified);
    return record.number(written.identity.device)
        .number(written.identity.inode)
        .field(written.hash);
}

// A file the run made: nothing was there before it.
JournalPage readMade(RecordReader& in) {
    JournalPage page;
    page.entry = in.number<std::size_t>();
    page.path = in.field();
    readWritten(in, page.written);
    // Required here, unlike in readPage: a made file's record without it is bad and is not kept.
    page.within = in.field();
    return page;
}

JournalPage readPage(RecordReader& in) {
    JournalPage page;
    page.entry = in.number<std::size_t>();
    page.path = in.field();
    page.storedName = in.field();
    page.original = in.status();
    readWritten(in, page.written);
    page.replacements = in.number<std::int64_t>();
    page.attributes = readAttributes(in);
    // Records from before the field was written hold the run's start directory only in its
    // header.
    if (!in.atEnd())
        page.within = in.field();
    return page;
}

JournalBackup readBackup(RecordReader& in) {
    JournalBackup backup;
    backup.entry = in.number<std::size_t>();
    backup.pageEntry = in.number<std::size_t>();
    backup.path = in.field();
    backup.within = in.field();
    backup.storedName = in.field();
    backup.earlier = in.status();
    backup.written.size = in.number<std::uint64_t>();
    backup.written.modified = in.time();
    backup.written.identity = {in.number<dev_t>(), in.number<ino_t>()};
    backup.written.hash = in.field();
    backup.attributes = readAttributes(in);
    return backup;
}

// Searches from the end, because a made record gives a name without a directory and the latest
// copy of that name is the one meant. The pointer holds only until copies grows.
CopyInFlight* copyNamed(std::vector<CopyInFlight>& copies, std::string_view name) {
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
        if (copy->name == name)
            return &*copy;
    return nullptr;
}

// A record that a manifest and a log both hold; false for a kind of neither.
bool applyLedgerRecord(std::vector<CopyInFlight>& copies, std::set<std::size_t>& undone,
                       bool& finished, std::string_view kind, RecordReader& in) {
    if (kind == "copy") {
        CopyInFlight copy;
        copy.directory = in.field();
        copy.name = in.field();
        if (in.good())
            copies.push_back(std::move(copy));
    } else if (kind == "made") {
        const std::string_view name = in.field();
        const FileIdentity identity{in.number<dev_t>(), in.number<ino_t>()};
        const auto owner = in.number<uid_t>();
        CopyInFlight* copy = in.good() ? copyNamed(copies, name) : nullptr;
        // A made record with no copy record before it has nothing to complete and is ignored.
        if (copy) {
            copy->identity = identity;
            copy->owner = owner;
        }
    } else if (kind == "undone") {
        const auto entry = in.number<std::size_t>();
        if (in.good())
            undone.insert(entry);
    } else if (kind == "end") {
        finished = true;
    } else {
        return false;
    }
    // Also true for a malformed record of a known kind, which changes nothing but must not be
    // tried as another kind.
    return true;
}

// The fields of the next whole record; empty at the end or where the manifest is cut short.
// A record whose check fails comes back as no fields at all.
std::optional<std::string_view> takeRecord(std::string_view& rest) {
    std::optional<std::string_view> fields = takeNetstring(rest);
    // At exactly 32 remaining bytes the newline has not been written yet, so the record counts as
    // cut short.
    if (!fields || rest.size() <= checkDigits || rest[checkDigits] != '\n')
        return std::nullopt;
    const bool intact = rest.substr(0, checkDigits) == checkOf(*fields);
    // A damaged record is stepped over as well, so the ones behind it can still be read. Its empty
    // view then fails at the kind field, and the callers skip it.
    rest.remove_prefix(checkDigits + 1);
    return intact ? *fields : std::string_view();
}

void applyRecord(Manifest& manifest, std::string_view kind, RecordReader& in) {
    std::set<std::size_t> undone; // a manifest holds none
    if (applyLedgerRecord(manifest.copies, undone, manifest.finished, kind, in))
        return;
    if (kind == pageKind || kind == replacedKind || kind == madeKind) {
        // Page and replaced files share one layout; a made file has no stored original and
        // therefore a shorter one.
        JournalPage page = kind == madeKind ? readMade(in) : readPage(in);
        page.kind = kind == pageKind       ? JournalFile::Page
                    : kind == replacedKind ? JournalFile::Replaced
                                           : JournalFile::Made;
        if (in.good())
            manifest.pages.push_back(std::move(page));
    } else if (kind == "backup") {
        JournalBackup backup = readBackup(in);
        if (in.good())
            manifest.backups.push_back(std::move(backup));
    } else if (kind == outsideKind) {
        std::string path(in.field());
        if (in.good())
            manifest.outside.push_back(std::move(path));
    } else if (kind == "drop") {
        const auto entry = in.number<std::size_t>();
        if (in.good()) {
            // Takes back what earlier records with this entry number added, be it a page or a
            // backup. Order matters: a record of the same number that follows the drop is kept.
            std::erase_if(manifest.pages,
                          [entry](const JournalPage& page) { return page.entry == entry; });
            std::erase_if(manifest.backups,
                          [entry](const JournalBackup& backup) { return backup.entry == entry; });
        }
    }
}

// The mode's flags as words, so that a later flag is one more word.
std::string flagsOf(const MatchMode& mode) {
    std::string flags;
    // Words are joined by single spaces, so a journalWord must not contain a space: modeOf splits
    // there.
    for (const MatchFlagName& named : matchFlags)
        if (mode.*named.flag)
            flags.append(flags.empty() ? "" : " ").append(named.journalWord);
    return flags;
}

MatchMode modeOf(std::string_view flags, std::string_view pairsOrigin, std::int64_t pairs) {
    MatchMode mode;
    const auto has = [flags](std::string_view word) {
        // Compares whole words, so "ab" in the flags does not count as "a". For "a bc" the words
        // are cut at 0 to 1 and 2 to 4; a word that matchFlags does not list has no effect.
        for (std::size_t at = 0; at < flags.size();) {
            const std::size_t end = std::min(flags.find(' ', at), flags.size());
            if (flags.substr(at, end - at) == word)
                return true;
            at = end + 1;
        }
        return false;
    };
    for (const MatchFlagName& named : matchFlags)
        mode.*named.flag = has(named.journalWord);
    mode.pairsOrigin = pairsOrigin;
    mode.pairs = pairs;
    return mode;
}

void readMode(RecordReader& in, MatchMode& mode) {
    if (!in.more()) // written before runs recorded their mode
        return;
    // The three fields belong together: if the first is there and another is missing, the header
    // is bad and parseManifest gives nothing.
    const std::string_view flags = in.field();
    const std::string_view origin = in.field();
    const auto pairs = in.number<std::int64_t>();
    mode = modeOf(flags, origin, pairs);
}

} // namespace

std::string manifestStart(const JournalHeader& header) {
    // parseManifest reads these fields in this order. The mode and the suffix may be absent when
    // read, so a further optional field belongs behind them.
    const RunDescription& run = header.description;
    return std::string(firstLine) + RecordWriter("run")
                                        .number(header.startedAt)
                                        .field(run.startDirectory)
                                        .field(run.searchText)
                                        .field(run.replaceText)
                                        .field(flagsOf(run.mode))
                                        .field(run.mode.pairsOrigin)
                                        .number(run.mode.pairs)
                                        .field(run.backupSuffix)
                                        .done();
}

std::string pageRecord(const JournalPage& page) {
    if (page.kind == JournalFile::Made) {
        RecordWriter record(madeKind);
        record.number(page.entry).field(page.path);
        return writeWritten(record, page.written).field(page.within).done();
    }
    RecordWriter record(page.kind == JournalFile::Page ? pageKind : replacedKind);
    record.number(page.entry).field(page.path).field(page.storedName).status(page.original);
    record.written(page.written).number(page.replacements).attributes(page.attributes);
    // Comes last because readPage accepts records that end before it.
    return record.field(page.within).done();
}

// The field order is that of readBackup, where each field is required.
std::string backupRecord(const JournalBackup& backup) {
    RecordWriter record("backup");
    record.number(backup.entry).number(backup.pageEntry).field(backup.path).field(backup.within);
    record.field(backup.storedName).status(backup.earlier).written(backup.written);
    return record.attributes(backup.attributes).done();
}

std::string outsideRecord(const std::string& path) {
    return RecordWriter(outsideKind).field(path).done();
}

// Records are cancelled by a later one rather than edited, so the bytes already written stay as
// they are.
std::string dropRecord(std::size_t entry) {
    return RecordWriter("drop").number(entry).done();
}

std::string endRecord() {
    return RecordWriter("end").done();
}

std::string copyRecord(const std::string& directory, const std::string& name) {
    return RecordWriter("copy").field(directory).field(name).done();
}

// Repeats the name so that applyLedgerRecord can find the copy record, which must come earlier in
// the same file.
std::string madeRecord(const std::string& name, const FileStatus& file) {
    return RecordWriter("made")
        .field(name)
        .number(file.identity.device)
        .number(file.identity.inode)
        .number(file.owner)
        .done();
}

std::string undoneRecord(std::size_t entry) {
    return RecordWriter("undone").number(entry).done();
}

// Reads the kinds that applyLedgerRecord knows and passes over others. An empty log gives an empty
// result, not a failure.
LedgerLog parseLog(std::string_view bytes) {
    LedgerLog log;
    while (const std::optional<std::string_view> fields = takeRecord(bytes)) {
        RecordReader in(*fields);
        const std::string_view kind = in.field();
        if (in.good())
            applyLedgerRecord(log.copies, log.undone, log.finished, kind, in);
    }
    return log;
}

std::optional<Manifest> parseManifest(std::string_view bytes) {
    if (!bytes.starts_with(firstLine))
        return std::nullopt;
    bytes.remove_prefix(firstLine.size());
    const std::optional<std::string_view> head = takeRecord(bytes);
    // A missing or damaged header becomes an empty view, whose first field is already bad, so the
    // test further down turns it away.
    RecordReader headIn(head.value_or(std::string_view()));
    Manifest manifest;
    JournalHeader& header = manifest.header;
    const bool isHeader = headIn.field() == "run";
    header.startedAt = headIn.number<std::int64_t>();
    header.description.startDirectory = headIn.field();
    header.description.searchText = headIn.field();
    header.description.replaceText = headIn.field();
    readMode(headIn, header.description.mode);
    if (headIn.more()) // written before runs named their backups' suffix
        header.description.backupSuffix = headIn.field();
    // Only a bad first line or header costs the whole manifest; a damaged record after it costs
    // just itself.
    if (!isHeader || !headIn.good())
        return std::nullopt;
    const std::string& within = header.description.startDirectory;
    while (const std::optional<std::string_view> fields = takeRecord(bytes)) {
        RecordReader in(*fields);
        const std::string_view kind = in.field();
        if (in.good())
            applyRecord(manifest, kind, in);
    }
    // Fills in the run's start directory for pages whose record had no within or an empty one.
    // This waits until the records are read, when dropped pages are already gone.
    for (JournalPage& page : manifest.pages)
        if (page.within.empty())
            page.within = within;
    return manifest;
}

} // namespace wendrix
