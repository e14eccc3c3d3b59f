#pragma once
// The manifest of one run in the journal. It is only ever appended to: a header when the
// run begins, a record per page kept (written before the page is replaced), one per backup put
// beside a page (before it takes its name), a drop record for a page or backup that was not
// put in place after all, and an end record when the run finished. A
// run killed mid-way thus leaves a manifest that holds every page it replaced. Each copy
// the run makes beside a page is named in it before it is made (a copy record), and
// described once it is (a made record), so that the copies of a killed run can be found.
// The log of an undo, and the list of copies of a run without a journal, are records of
// the same kind without the first line and the header.
//
// Layout: the line "wendrix run journal 1", then records. The header's fields after the
// texts (how they were matched) came later: a header without them is a literal run's. A record is a
// netstring of its fields ("<length>:<bytes>,"), each field a netstring itself, followed by the 32
// hex digits of the content hash of those fields and a line feed. Fields hold any bytes, line feeds
// and NULs included; numbers are decimal. A record cut short ends the manifest; a whole record
// whose check fails is passed over.

#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

struct JournalHeader {
    std::int64_t startedAt = 0; // seconds since the epoch
    RunDescription description;
};

// What a record of the manifest put in place: a page with its replacements, or a file the
// run wrote whole once its pages were done (the redirect rules of its map), over a file it
// kept as a page's original or where there was none, which undo then removes.
enum class JournalFile { Page, Replaced, Made };

struct JournalPage {
    std::size_t entry = 0;  // the number keep() returned
    std::string path;       // of the page, its real path when it was kept
    std::string within;     // the directory the page must lie in: the run's start directory
    std::string storedName; // of the original's bytes, in the run's folder
    FileStatus original;
    std::vector<ExtendedAttribute> attributes;
    WrittenPage written;
    std::int64_t replacements = 0;
    JournalFile kind = JournalFile::Page; // Made: no original, storedName empty
};

// A backup a run put beside its page, and what its name held before, which undo puts back.
struct JournalBackup {
    std::size_t entry = 0;
    std::size_t pageEntry = 0; // the record of its page
    std::string path;          // real path, as the page's
    std::string within;
    std::string storedName; // of what the name held before, in the run's folder; empty: nothing
    FileStatus earlier;
    std::vector<ExtendedAttribute> attributes; // the earlier file's
    WrittenPage written;
};

// A file made beside a page under a random name: a copy, or a backup before it takes its
// name. The identity and owner are known once it was made.
struct CopyInFlight {
    std::string directory; // real path
    std::string name;
    std::optional<FileIdentity> identity;
    uid_t owner = 0;
};

// What copy, made, undone and end records say.
struct LedgerLog {
    std::vector<CopyInFlight> copies;
    std::set<std::size_t> undone; // entries of pages put back by an undo
    bool finished = false;        // false: it was ended before it could say so
};

struct Manifest {
    JournalHeader header;
    std::vector<JournalPage> pages;     // replaced, in the order they were kept; drops left out
    std::vector<JournalBackup> backups; // beside the pages, in the same order
    // Files the run wrote outside its start directory, which undo does not reach.
    std::vector<std::string> outside;
    std::vector<CopyInFlight> copies;
    bool finished = false; // false: the run was ended before it could say so
};

std::string manifestStart(const JournalHeader& header); // the first line and the header
std::string pageRecord(const JournalPage& page);        // of any kind
std::string backupRecord(const JournalBackup& backup);
std::string outsideRecord(const std::string& path);
std::string dropRecord(std::size_t entry);
std::string endRecord();
std::string copyRecord(const std::string& directory, const std::string& name);
std::string madeRecord(const std::string& name, const FileStatus& file);
std::string undoneRecord(std::size_t entry);

// Empty when bytes do not start as a manifest does.
std::optional<Manifest> parseManifest(std::string_view bytes);

// The records of a log, up to the first that was cut short.
LedgerLog parseLog(std::string_view bytes);

} // namespace wendrix
