#pragma once
// The manifest of one run in the journal. It is only ever appended to: a header when the
// run keeps its first page, a record per page kept (written before the page is replaced),
// a drop record for a page that was not replaced after all, and an end record when the run
// finished. A run killed mid-way thus leaves a manifest that holds every page it replaced.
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
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

struct JournalHeader {
    std::int64_t startedAt = 0; // seconds since the epoch
    RunDescription description;
};

struct JournalPage {
    std::size_t entry = 0;  // the number keep() returned
    std::string path;       // of the page, absolute
    std::string storedName; // of the original's bytes, in the run's folder
    FileStatus original;
    std::vector<ExtendedAttribute> attributes;
    WrittenPage written;
    std::int64_t replacements = 0;
};

struct Manifest {
    JournalHeader header;
    std::vector<JournalPage> pages; // replaced, in the order they were kept; drops left out
    bool finished = false;          // false: the run was ended before it could say so
};

std::string manifestStart(const JournalHeader& header); // the first line and the header
std::string pageRecord(const JournalPage& page);
std::string dropRecord(std::size_t entry);
std::string endRecord();

// Empty when bytes do not start as a manifest does.
std::optional<Manifest> parseManifest(std::string_view bytes);

} // namespace wendrix
