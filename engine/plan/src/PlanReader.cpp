#include "wendrix/plan/PlanFile.h"

#include "PlanFields.h"
#include "PlanJson.h"
#include "PlanOccurrence.h"
#include "PlanStartLine.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace wendrix {

namespace f = planfield;
using namespace planjson;

namespace {

PageGuard guardOf(const json& guard) {
    if (!guard.is_object())
        throw Refused{messages::planFieldMissing(f::guard)};
    PageGuard read;
    read.identity.device = static_cast<dev_t>(count<std::uint64_t>(guard, f::device));
    read.identity.inode = static_cast<ino_t>(count<std::uint64_t>(guard, f::inode));
    read.size = count<std::uint64_t>(guard, f::size);
    read.modified.tv_sec = static_cast<time_t>(count<std::int64_t>(guard, f::modifiedSeconds));
    read.modified.tv_nsec = static_cast<long>(count<std::int64_t>(guard, f::modifiedNanoseconds));
    const json& hash = field(guard, f::hash);
    if (!hash.is_string())
        throw Refused{messages::planFieldMissing(f::hash)};
    read.hash = hash.get<std::string>();
    // A plan written before guards named links has none: its pages are taken as no links, and
    // one that was is left alone as changed.
    read.link = textOf(guard, f::link).value_or(std::string());
    return read;
}

bool sameGuard(const PageGuard& a, const PageGuard& b) {
    return a.identity == b.identity && a.size == b.size && a.hash == b.hash &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
           a.link == b.link;
}

// A page named below the start, by name alone: no absolute path, no "." or "..", nothing
// empty between slashes.
bool plainBelow(const std::string& page) {
    if (page.empty() || page.front() == '/' || page.find('\0') != std::string::npos)
        return false;
    // For "docs/a.txt" the parts are "docs" and, from 5 on, "a.txt", after which no slash is left
    // and the name passes. "a//b" fails on the empty second part, and "a/" on the empty part after
    // its last slash.
    for (std::size_t from = 0;;) {
        const std::size_t slash = page.find('/', from);
        const std::string_view part =
            std::string_view(page).substr(from, slash == std::string::npos ? slash : slash - from);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        from = slash + 1;
    }
}

// The page does not lead out of the start through a link, in its name or on the way to it.
// A page that is no longer there is not refused: it is not met, so nothing is done to it.
bool staysInside(const std::string& start, const std::string& page) {
    std::error_code ec;
    const std::filesystem::path realStart = std::filesystem::canonical(start, ec);
    if (ec)
        return true; // a start that is gone is met, and reported, by the run
    const std::filesystem::path real = std::filesystem::canonical(realStart / page, ec);
    if (ec)
        return true;
    // The closing slash keeps a neighbour from matching: with the start /srv/a, the page /srv/ab/x
    // does not begin with "/srv/a/". The root already ends in one, and "//" would match no path.
    const std::string inside = realStart.string() == "/" ? "/" : realStart.string() + "/";
    return real.string().starts_with(inside);
}

// A line gathered from pieces grows as a string does while it is short; a long one gets room
// for the longest line kept at once, since growing by doubling would ask for twice that. What
// is not written to takes no memory.
void gather(std::string& pending, std::string_view part) {
    constexpr std::size_t shortLine = std::size_t{1} << 20;
    const std::size_t needed = pending.size() + part.size();
    if (needed > pending.capacity() && needed > shortLine)
        pending.reserve(planLineMost);
    pending.append(part);
}

} // namespace

struct PlanReader::Reading {
    std::optional<PlanStart> start;
    RunPlan plan;
    std::map<std::string, std::int64_t> firstLine; // where each page was first described
    std::string pending;                           // a line begun in an earlier piece
    std::int64_t number = 0;                       // of the last line ended
    std::optional<PlanRefusal> refusal;

    void readOccurrence(const json& line);
    PageChoice& choiceOf(const std::string& page, const PageGuard& guard,
                         const PageEncoding& encoding);
    void readLine(std::string_view text);
};

void PlanReader::Reading::readOccurrence(const json& line) {
    const std::string page = textField(line, f::page);
    if (!plainBelow(page) || !staysInside(start->directory, page))
        throw Refused{messages::planPageOutside(page)};
    const auto occurrence = static_cast<std::int64_t>(count<std::uint64_t>(line, f::number));
    const PageGuard guard = guardOf(field(line, f::guard));
    const PageEncoding encoding = occurrenceEncoding(line);
    PlannedOccurrence planned = plannedOccurrence(line, number, encoding);
    PageChoice& choice = choiceOf(page, guard, encoding);
    if (const PlannedOccurrence* described = choice.plannedAt(occurrence)) {
        if (!samePlanned(*described, planned))
            throw Refused{messages::planOccurrenceDiffers(occurrence, page, described->planLine)};
        return; // a line given twice
    }
    choice.planned.emplace(occurrence, std::move(planned));
    choice.picked.push_back(occurrence);
}

// Every line of a page describes it alike.
PageChoice& PlanReader::Reading::choiceOf(const std::string& page, const PageGuard& guard,
                                          const PageEncoding& encoding) {
    const auto [first, isNew] = firstLine.emplace(page, number);
    PageChoice& choice = plan.pages[page];
    if (isNew) {
        choice.guard = guard;
        choice.encoding = encoding.name;
    } else if (!sameGuard(choice.guard, guard) || choice.encoding != encoding.name) {
        throw Refused{messages::planGuardDiffers(page, first->second)};
    }
    return choice;
}

void PlanReader::Reading::readLine(std::string_view text) {
    json line;
    try {
        line = json::parse(text);
    } catch (const json::exception& error) {
        throw Refused{messages::planNotJson(error.what())};
    }
    if (!line.is_object())
        throw Refused{messages::planNotJson(line.type_name())};
    if (!start)
        start = startOf(line);
    else
        readOccurrence(line);
}

PlanReader::PlanReader() : reading_(std::make_unique<Reading>()) {}

PlanReader::~PlanReader() = default;

// A line is parsed where it lies in the piece when it is whole there, and gathered from the
// pieces otherwise, up to planLineMost: a line longer than that is refused as soon as it is.
bool PlanReader::take(std::string_view piece) {
    Reading& reading = *reading_;
    while (!reading.refusal && !piece.empty()) {
        const std::size_t lf = piece.find('\n');
        const std::string_view part = piece.substr(0, lf);
        if (reading.pending.size() + part.size() > planLineMost) {
            reading.refusal =
                PlanRefusal{reading.number + 1, messages::planLineTooLong(planLineMostMiB)};
            break;
        }
        if (lf == std::string_view::npos) {
            gather(reading.pending, part);
            break;
        }
        if (reading.pending.empty()) {
            endLine(part);
        } else {
            gather(reading.pending, part);
            endLine(reading.pending);
            reading.pending.clear();
        }
        piece.remove_prefix(lf + 1);
    }
    return !reading.refusal;
}

void PlanReader::endLine(std::string_view line) {
    Reading& reading = *reading_;
    ++reading.number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos)
        return;
    try {
        reading.readLine(line);
    } catch (const Refused& refused) {
        reading.refusal = PlanRefusal{reading.number, refused.reason};
    }
}

std::variant<LoadedPlan, PlanRefusal> PlanReader::finish() {
    Reading& reading = *reading_;
    if (!reading.refusal && !reading.pending.empty()) // a last line without its LF
        endLine(reading.pending);
    if (reading.refusal)
        return *reading.refusal;
    if (!reading.start)
        return PlanRefusal{std::max<std::int64_t>(reading.number, 1), messages::planNotAPlan()};
    for (auto& [page, choice] : reading.plan.pages) {
        std::sort(choice.picked.begin(), choice.picked.end());
        choice.picked.erase(std::unique(choice.picked.begin(), choice.picked.end()),
                            choice.picked.end());
    }
    return LoadedPlan{std::move(*reading.start), std::move(reading.plan)};
}

std::variant<LoadedPlan, PlanRefusal> readPlan(std::string_view text) {
    PlanReader reader;
    reader.take(text);
    return reader.finish();
}

} // namespace wendrix
