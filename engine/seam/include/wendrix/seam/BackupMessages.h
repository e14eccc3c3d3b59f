/*
 * Builds the sentences a user reads about backups: why a backup's name or suffix is refused, and
 * what an undo did with the backups. Each function looks up a translatable text, fills its
 * numbered places where it has some, and returns the result; none keeps state or touches a file.
 * The checks and the counting are the caller's, which passes in the outcome.
 */
#pragma once
// The texts of the backups a run puts beside its pages, and of the suffix that names them.

#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix::messages {

// What holds a backup's name that the backup may not replace.
enum class BackupNameHolder { Link, Directory, OtherOwner, NoRegularFile, Swapped };

inline std::string backupNameHeld(BackupNameHolder holder) {
    switch (holder) {
    case BackupNameHolder::Link:
        return text::tr("a link has the backup's name, and is left as it is");
    case BackupNameHolder::Directory:
        return text::tr("a directory has the backup's name, and is left as it is");
    case BackupNameHolder::OtherOwner:
        return text::tr("a file of another owner than the page's has the backup's name, and is "
                        "left as it is");
    case BackupNameHolder::Swapped:
        return text::tr("another file took the backup's name while it was looked at, and is left "
                        "as it is");
    // Leaves the switch for the general text below, which also serves a value that has no case, so
    // every path returns a text.
    case BackupNameHolder::NoRegularFile:
        break;
    }
    return text::tr("something other than a file has the backup's name, and is left as it is");
}

inline std::string backupSuffixEmpty() {
    return text::tr("the backups' suffix is empty: each backup would be its page itself");
}

inline std::string backupSuffixNotAName(const std::string& suffix) {
    // A "/" would make the suffix lead into another directory, and a NUL would cut the name short
    // in a system call.
    return text::fill(text::tr("the backups' suffix %1 holds a '/' or a NUL character: a backup "
                               "lies beside its page, under a name of its own"),
                      {suffix});
}

inline std::string backupSuffixMakesPages(const std::string& suffix, const std::string& backup,
                                          const std::string& pattern) {
    // The three values are all strings, so a swapped pair would still compile; their order must
    // follow %1, %2 and %3. With suffix ".html", the page "a.html" would have the backup
    // "a.html.html", which "*.html" matches.
    return text::fill(text::tr("with the backups' suffix %1 the backups would be pages of the "
                               "next run: %2 matches the page pattern %3"),
                      {suffix, backup, pattern});
}

// What an undo did with the backups its run put beside the pages.
inline std::string backupsRemoved(std::int64_t backups) {
    // The count is passed twice: as a number to choose the form, and as text for %1. The singular
    // keeps %1 as well, since some languages use that form for numbers other than 1.
    return text::fill(text::trn("%1 backup that the run put beside its page was removed.",
                                "%1 backups that the run put beside their pages were removed.",
                                backups),
                      {std::to_string(backups)});
}

inline std::string earlierBackupsPutBack(std::int64_t backups) {
    return text::fill(text::trn("%1 file that a backup of the run had replaced was put back.",
                                "%1 files that backups of the run had replaced were put back.",
                                backups),
                      {std::to_string(backups)});
}

inline std::string backupsChangedSinceRun(const std::vector<std::string>& paths) {
    // An empty list would still give the sentence, with nothing under it, so this is for a caller
    // with at least one path.
    std::string text = text::trn("This backup was changed after the run, so it was left as it is:",
                                 "These backups were changed after the run, so they were left as "
                                 "they are:",
                                 static_cast<std::int64_t>(paths.size()));
    // The line break goes before each path, so the text ends without one. Paths are appended after
    // the translation rather than filled in, so a "%1" in a file's name is not taken for a place
    // to fill.
    for (const std::string& path : paths)
        text.append("\n").append(shownText(path));
    return text;
}

} // namespace wendrix::messages
