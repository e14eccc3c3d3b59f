#include "wendrix/plan/PlanFile.h"

#include "PlanFields.h"
#include "info/ProgramInfo.h"
#include "wendrix/plan/JsonText.h"
#include "wendrix/seam/PlanMessages.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

namespace wendrix {

namespace f = planfield;
using json = nlohmann::ordered_json;

namespace {

// What a line lacks, thrown to the loop that knows the line's number.
struct Refused {
    std::string reason;
};

const json& field(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end())
        throw Refused{messages::planFieldMissing(name)};
    return *found;
}

bool flag(const json& object, const char* name) {
    const json& value = field(object, name);
    if (!value.is_boolean())
        throw Refused{messages::planFieldMissing(name)};
    return value.get<bool>();
}

// A whole number that fits Number: JSON reads one without a sign as unsigned.
template <typename Number> Number count(const json& object, const char* name) {
    const json& value = field(object, name);
    const bool fits =
        std::is_unsigned_v<Number>
            ? value.is_number_unsigned()
            : value.is_number_integer() &&
                  (!value.is_number_unsigned() ||
                   value.get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!fits)
        throw Refused{messages::planFieldMissing(name)};
    return value.get<Number>();
}

std::string text(const json& object, const char* name) {
    std::optional<std::string> bytes = textOf(object, name);
    if (!bytes)
        throw Refused{messages::planFieldMissing(name)};
    return std::move(*bytes);
}

std::vector<std::string> textsOf(const json& options, const char* name, const char* key) {
    const json& list = field(options, name);
    if (!list.is_array())
        throw Refused{messages::planFieldMissing(name)};
    std::vector<std::string> texts;
    for (const json& one : list) {
        if (!one.is_object())
            throw Refused{messages::planFieldMissing(name)};
        texts.push_back(text(one, key));
    }
    return texts;
}

// The mode a plan names, or in a plan written before it did, its pattern flag.
TextMode modeOf(const json& options) {
    if (!options.contains(f::mode))
        return flag(options, f::regexBefore) ? TextMode::Regex : TextMode::Literal;
    const json& name = field(options, f::mode);
    const std::optional<TextMode> mode =
        name.is_string() ? textModeStoredAs(name.get_ref<const std::string&>()) : std::nullopt;
    if (!mode)
        throw Refused{messages::planFieldMissing(f::mode)};
    return *mode;
}

RunRequest requestOf(const json& options) {
    RunRequest request;
    request.match.searchText = text(options, f::search);
    request.match.replaceText = text(options, f::replace);
    setTextMode(request.match, modeOf(options));
    for (const MatchFlagName& named : matchFlags)
        if (named.planField)
            request.match.*named.flag = flag(options, named.planField);
    const json& pairs = field(options, f::pairs);
    if (pairs.is_object())
        request.match.pairs = PairsText{text(pairs, f::pairsOrigin), text(pairs, f::pairsText)};
    else if (!pairs.is_null())
        throw Refused{messages::planFieldMissing(f::pairs)};
    request.where.includeSubdirectories = flag(options, f::subdirectories);
    request.where.depth = count<std::int64_t>(options, f::depth);
    request.where.patterns = textsOf(options, f::patterns, f::pattern);
    if (request.where.patterns.empty())
        throw Refused{messages::planFieldMissing(f::patterns)};
    request.where.excludes = textsOf(options, f::excludes, f::glob);
    request.where.excludedDirectories = textsOf(options, f::excludedDirectories, f::glob);
    request.where.pageNames = textsOf(options, f::pageNames, f::name);
    request.match.maxReplacements = count<std::int64_t>(options, f::maxReplacements);
    const json& encoding = field(options, f::encoding);
    if (encoding.is_string())
        request.match.forcedEncoding = encoding.get<std::string>();
    else if (!encoding.is_null())
        throw Refused{messages::planFieldMissing(f::encoding)};
    return request;
}

PlanStart startOf(const json& first) {
    const auto name = first.find(f::plan);
    const auto version = first.find(f::version);
    if (name == first.end() || *name != f::planName || version == first.end() ||
        !version->is_string())
        throw Refused{messages::planNotAPlan()};
    if (version->get_ref<const std::string&>() != programVersion)
        throw Refused{
            messages::planOtherVersion(version->get<std::string>(), std::string(programVersion))};
    PlanStart start{text(first, f::start), requestOf(field(first, f::options))};
    if (!std::filesystem::path(start.directory).is_absolute())
        throw Refused{messages::planStartNotAbsolute(start.directory)};
    return start;
}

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
    return read;
}

bool sameGuard(const PageGuard& a, const PageGuard& b) {
    return a.identity == b.identity && a.size == b.size && a.hash == b.hash &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

// A page named below the start, by name alone: no absolute path, no "." or "..", nothing
// empty between slashes.
bool plainBelow(const std::string& page) {
    if (page.empty() || page.front() == '/' || page.find('\0') != std::string::npos)
        return false;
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
    const std::string inside = realStart.string() == "/" ? "/" : realStart.string() + "/";
    return real.string().starts_with(inside);
}

struct Reading {
    std::optional<PlanStart> start;
    RunPlan plan;
    std::map<std::string, std::int64_t> firstLine; // where each page was first described
};

void readOccurrence(const json& line, std::int64_t number, Reading& reading) {
    const std::string page = text(line, f::page);
    if (!plainBelow(page) || !staysInside(reading.start->directory, page))
        throw Refused{messages::planPageOutside(page)};
    count<std::uint64_t>(line, f::line);
    count<std::uint64_t>(line, f::column);
    const auto occurrence = static_cast<std::int64_t>(count<std::uint64_t>(line, f::number));
    const PageGuard guard = guardOf(field(line, f::guard));
    const auto [first, isNew] = reading.firstLine.emplace(page, number);
    PageChoice& choice = reading.plan.pages[page];
    if (isNew)
        choice.guard = guard;
    else if (!sameGuard(choice.guard, guard))
        throw Refused{messages::planGuardDiffers(page, first->second)};
    choice.picked.push_back(occurrence);
}

void readLine(std::string_view text, std::int64_t number, Reading& reading) {
    json line;
    try {
        line = json::parse(text);
    } catch (const json::exception& error) {
        throw Refused{messages::planNotJson(error.what())};
    }
    if (!line.is_object())
        throw Refused{messages::planNotJson(line.type_name())};
    if (!reading.start)
        reading.start = startOf(line);
    else
        readOccurrence(line, number, reading);
}

} // namespace

std::variant<LoadedPlan, PlanRefusal> readPlan(std::string_view text) {
    Reading reading;
    std::int64_t number = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t lf = text.find('\n', from);
        const std::string_view line =
            text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        from = lf == std::string_view::npos ? text.size() : lf + 1;
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        try {
            readLine(line, number, reading);
        } catch (const Refused& refused) {
            return PlanRefusal{number, refused.reason};
        }
    }
    if (!reading.start)
        return PlanRefusal{std::max<std::int64_t>(number, 1), messages::planNotAPlan()};
    for (auto& [page, choice] : reading.plan.pages) {
        std::sort(choice.picked.begin(), choice.picked.end());
        choice.picked.erase(std::unique(choice.picked.begin(), choice.picked.end()),
                            choice.picked.end());
    }
    return LoadedPlan{std::move(*reading.start), std::move(reading.plan)};
}

} // namespace wendrix
