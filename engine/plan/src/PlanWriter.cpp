/*
 * Writes a run out as lines of JSON, each handed to the sink: the start line from the constructor,
 * then the occurrences of each page when that page ends. The calls for a page are pageBegins,
 * occurrence as often as needed, then pageEnds; the last two use page_ without a test, so a page
 * must be open. The first line that is too long sets refusal_, after which nothing more reaches
 * the sink.
 */
#include "wendrix/plan/PlanFile.h"

#include "PlanFields.h"
#include "info/ProgramInfo.h"
#include "wendrix/plan/JsonText.h"
#include "wendrix/seam/PlanMessages.h"
#include "wendrix/seam/RequestChecks.h"

namespace wendrix {

namespace f = planfield;
using json = nlohmann::ordered_json;

namespace {

// The text goes in as it is and so must be UTF-8, because dump throws on other bytes; text that
// may hold any bytes goes through putText instead.
json textOrNull(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

// startOf reads these fields back through requestOf, so a change of name or form here needs the
// same change there. The ordered JSON type keeps the fields in the order they are set.
json optionsOf(const RunRequest& request) {
    json options = json::object();
    putText(options, f::search, request.match.searchText);
    putText(options, f::replace, request.match.replaceText);
    options[f::mode] = storedName(textModeOf(request.match));
    for (const MatchFlagName& named : matchFlags)
        if (named.planField)
            options[named.planField] = request.match.*named.flag;
    if (request.match.pairs) {
        json pairs = json::object();
        putText(pairs, f::pairsOrigin, request.match.pairs->origin);
        putText(pairs, f::pairsText, request.match.pairs->text);
        options[f::pairs] = std::move(pairs);
    } else {
        // Null is written out rather than the field dropped, since the reader takes null as no
        // pairs.
        options[f::pairs] = nullptr;
    }
    options[f::subdirectories] = request.where.includeSubdirectories;
    // -r's every level is no number a reader need know.
    if (request.where.depth == everyLevel)
        options[f::depth] = nullptr;
    else
        options[f::depth] = request.where.depth;
    options[f::patterns] = textObjects(request.where.patterns, f::pattern);
    options[f::excludes] = textObjects(request.where.excludes, f::glob);
    options[f::excludedDirectories] = textObjects(request.where.excludedDirectories, f::glob);
    options[f::pageNames] = textObjects(request.where.pageNames, f::name);
    options[f::maxReplacements] = request.match.maxReplacements;
    options[f::encoding] = textOrNull(request.match.forcedEncoding);
    options[f::mapFormat] = textOrNull(request.match.mapFormat);
    options[f::strictMap] = request.match.strictMap;
    if (request.match.site) // typed, so of any bytes
        putText(options, f::site, *request.match.site);
    else
        options[f::site] = nullptr;
    return options;
}

// The numbers are cast to fixed widths because the system's types for them differ between
// platforms. An empty link is stored as null.
json guardOf(const PageGuard& guard) {
    json shown = {{f::device, static_cast<std::uint64_t>(guard.identity.device)},
                  {f::inode, static_cast<std::uint64_t>(guard.identity.inode)},
                  {f::size, guard.size},
                  {f::modifiedSeconds, static_cast<std::int64_t>(guard.modified.tv_sec)},
                  {f::modifiedNanoseconds, static_cast<std::int64_t>(guard.modified.tv_nsec)},
                  {f::hash, guard.hash}};
    if (guard.link.empty())
        shown[f::link] = nullptr;
    else
        putText(shown, f::link, guard.link);
    return shown;
}

} // namespace

// A page's occurrences wait for its guard, which comes once the page has been read.
struct PlanWriter::Page {
    std::string file;
    PageEncoding encoding;
    // Lines complete but for their guard, in the order they were found.
    std::vector<json> found;
};

PlanWriter::PlanWriter(const PlanStart& start, Sink sink) : sink_(std::move(sink)) {
    json first = json::object();
    first[f::plan] = f::planName;
    first[f::version] = std::string(programVersion);
    putText(first, f::start, start.directory);
    first[f::options] = optionsOf(start.request);
    // The start line is held to the same limit as the others: if the options are too long,
    // refusal_ is set here and every later line is dropped.
    hand(first.dump(), [] { return messages::planOptionsTooLong(planLineMostMiB); });
}

// Defined here because Page is complete only in this file, and unique_ptr needs the whole type to
// delete it.
PlanWriter::~PlanWriter() = default;

void PlanWriter::pageBegins(const std::string&, const std::string& file,
                            const std::string& encoding) {
    const std::optional<PageEncoding> known = encodingForLabel(encoding);
    // An empty or unknown label falls back to UTF-8.
    page_ = std::make_unique<Page>(
        Page{file, encoding.empty() || !known ? utf8Encoding() : *known, {}});
}

void PlanWriter::occurrence(const FoundOccurrence& occurrence) {
    json line = json::object();
    putText(line, f::page, page_->file);
    line[f::line] = occurrence.line;
    line[f::column] = occurrence.column;
    line[f::number] = occurrence.number;
    putPageText(line, f::oldText, occurrence.oldText, page_->encoding);
    putPageText(line, f::newText, occurrence.newText, page_->encoding);
    putText(line, f::before, occurrence.before);
    putText(line, f::after, occurrence.after);
    // The name of the encoding in use, so a page with an unknown label is recorded as UTF-8 and
    // not under that label.
    line[f::encoding] = std::string(page_->encoding.name);
    page_->found.push_back(std::move(line));
}

void PlanWriter::pageEnds(const PageGuard& guard) {
    // Built once and copied into each line of the page.
    const json shownGuard = guardOf(guard);
    for (json& line : page_->found) {
        line[f::guard] = shownGuard;
        // If the second of three lines is too long, the first has been handed over and counted,
        // the second sets the refusal and the third is dropped, so occurrences_ grows by 1.
        const bool handed = hand(line.dump(), [&] {
            return messages::planOccurrenceTooLong(page_->file, line[f::line].get<std::int64_t>(),
                                                   planLineMostMiB);
        });
        occurrences_ += handed ? 1 : 0;
    }
    page_.reset();
}

// An empty refusal_ is the sign that all is well, so tooLong must return some text. It is called
// for the first line over the limit only, and that message stays.
bool PlanWriter::hand(const std::string& line, const std::function<std::string()>& tooLong) {
    if (!refusal_.empty())
        return false;
    // Counted in bytes; a line of exactly planLineMost still passes.
    if (line.size() > planLineMost) {
        refusal_ = tooLong();
        return false;
    }
    sink_(line);
    return true;
}

} // namespace wendrix
