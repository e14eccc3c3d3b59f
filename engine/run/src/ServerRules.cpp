/*
 * Makes the redirect rules from the run's map, checks where they may go, and writes them once the
 * pages are done. The three entry points are called in that order: planRules turns the search
 * pairs into text, rulesTargetTaken finds the directory's real path, and writeRules opens the
 * directory again by that path and hands the text to putRules. Whether the file lies below the
 * run's start decides how the journal treats it, the name in the diff and the note. Problems in
 * planning throw PatternError, while later ones are reported to the run.
 */
#include "ServerRules.h"

#include "RulesPlacing.h"
#include "RulesTarget.h"
#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/redirects/RedirectMap.h"
#include "wendrix/seam/MapMessages.h"
#include "wendrix/seam/RunError.h"

#include <vector>

namespace wendrix {

namespace {

constexpr std::size_t readBufferBytes = 1 << 16;

std::vector<MapEntry> entriesOf(const RunSearch& search) {
    std::vector<MapEntry> entries;
    for (const SearchPair& pair : search.pairs())
        entries.push_back({pair.search, pair.replace,
                           pair.exact ? MapEntryKind::Exact : MapEntryKind::Prefix, pair.line});
    return entries;
}

std::string realPathOfDirectory(FileOps& files, const std::string& directory) {
    std::error_code ec;
    const int fd = files.openDirectory(directory, ec);
    if (fd < 0)
        return {};
    std::string real = files.realPathAt(fd, ".").value_or(std::string());
    files.close(fd, ec);
    return real;
}

// What the file held, for the diff: nothing where there was none.
std::string bytesBefore(FileOps& files, const RulesTarget& target) {
    std::string bytes;
    // A link at the name leaves replaced empty too, so its target's bytes are not shown as the old
    // content.
    if (!target.replaced)
        return bytes;
    const OpenedFile file(files, *target.dir, target.name);
    std::vector<char> buffer(readBufferBytes);
    readAll(files, buffer, file.fd(), file.path(),
            [&bytes](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

// Where the rules go, as the journal and a diff name them.
struct RulesPlace {
    std::string realPath; // empty where it cannot be had
    bool inside = false;  // below the run's start
    std::string diffName; // below the start, or from the root
};

RulesPlace placeOf(const RulesTarget& target, const std::string& realStart,
                   const std::string& file) {
    const std::string& directory = target.realDirectory;
    // Without a real path the file counts as outside the start, and the given path serves as its
    // name: /etc/rules.conf becomes etc/rules.conf.
    if (directory.empty())
        return {{}, false, file.starts_with('/') ? file.substr(1) : file};
    RulesPlace place{joinPath(directory, target.name), false, {}};
    // With the start /srv/site, a file at /srv/site/conf/rules is inside and named conf/rules,
    // while /etc/rules is outside and named etc/rules.
    place.inside = !realStart.empty() && isWithin(directory, realStart);
    place.diffName = place.inside ? pathBelow(place.realPath, realStart) : place.realPath.substr(1);
    return place;
}

std::string noteOf(const PlannedRules& rules, const RulesPlace& place, const RulesRun& how) {
    // Tested first, because journalled may be true for a dry run as well.
    if (how.dryRun)
        return messages::rulesWouldBeWritten(rules.file);
    if (!how.journalled)
        return messages::rulesWrittenNoUndo(rules.file);
    return place.inside ? messages::rulesWritten(rules.file)
                        : messages::rulesWrittenOutside(rules.file, how.start);
}

} // namespace

std::optional<PlannedRules> planRules(const RunRequest& request, const RunSearch& search) {
    if (!request.how.rules)
        return std::nullopt;
    const RulesOutput& asked = *request.how.rules;
    if (!request.match.address || !request.match.pairs)
        throw PatternError(messages::rulesWithoutMap());
    const std::optional<MapFormat> format = rulesFormatNamed(asked.format);
    if (!format)
        throw PatternError(messages::rulesFormatRefused(rulesFormatRefusal(asked.format)));
    PlannedRules planned{asked.file, {}};
    try {
        planned.text = redirectRules(entriesOf(search), *format);
    } catch (const MapRefused& refused) {
        // Changed to PatternError because that is what prepare catches to refuse the run.
        throw PatternError(refused.what());
    }
    return planned;
}

std::optional<std::string> rulesTargetTaken(const PlannedRules& rules, RunContext& run) {
    try {
        // Keeps the path and lets the opened directory go; writeRules looks at the target afresh
        // after the pages.
        return openRulesTarget(run.files, rules.file).realDirectory;
    } catch (const RunFailure& failure) {
        reportRunError(
            run,
            {ownMessage, messages::rulesTargetRefused(rules.file, failure.error().description)},
            LeftAloneReason::RunRefused);
        return std::nullopt;
    }
}

void writeRules(const PlannedRules& rules, RunContext& run, StoredRunJournal* journal,
                const RulesRun& how) {
    if (stopAsked(run)) {
        run.sink.note({messages::rulesNotWrittenStopped(rules.file)});
        return;
    }
    try {
        const RulesTarget target = openRulesTarget(run.files, rules.file, how.directory);
        const std::string realStart = realPathOfDirectory(run.files, how.start);
        const RulesPlace place = placeOf(target, realStart, rules.file);
        // Read before putRules, since after the rename the name leads to the new bytes.
        std::string before = bytesBefore(run.files, target);
        // RulesPlacing holds references and pointers into rules, place and realStart, which all
        // outlive the call. A null within tells putRules that the file is outside the start.
        if (!how.dryRun)
            putRules(run, target,
                     {rules.file, rules.text, journal, place.inside ? &realStart : nullptr,
                      place.realPath.empty() ? rules.file : place.realPath});
        run.sink.rulesWritten({rules.file, place.diffName, std::move(before), rules.text,
                               place.inside && how.journalled});
        run.sink.note({noteOf(rules, place, how)});
    } catch (const RunFailure& failure) {
        const RunError& error = failure.error();
        // The pages already written stay as they are; the error keeps its number and gains the
        // rules' file in its text.
        reportRunError(run,
                       {error.number, messages::rulesNotWritten(rules.file) + error.description});
    }
}

} // namespace wendrix
