/*
 * Turns the first line of a plan back into the request it was written from. startOf lets nothing
 * of the request be read until the line has shown itself to be a plan of exactly this program's
 * version. requestOf then builds the request field by field through the small readers above it,
 * and each finding against a field is thrown as Refused, so a caller gets a whole PlanStart or
 * none. No state is kept between calls.
 */
#include "PlanStartLine.h"

#include "PlanFields.h"
#include "info/ProgramInfo.h"
#include "wendrix/encoding/ForcedEncoding.h"
#include "wendrix/redirects/RedirectMap.h"
#include "wendrix/seam/RequestChecks.h"

#include <filesystem>

namespace wendrix {

namespace f = planfield;
using namespace planjson;

namespace {

// A list of two objects that hold "a" and "b" under key comes back as {"a", "b"}, in the plan's
// order. An empty list gives an empty vector, so a caller that needs at least one text must test
// for it.
std::vector<std::string> textsOf(const json& options, const char* name, const char* key) {
    const json& list = field(options, name);
    if (!list.is_array())
        throw Refused{messages::planFieldMissing(name)};
    std::vector<std::string> texts;
    for (const json& one : list) {
        if (!one.is_object())
            throw Refused{messages::planFieldMissing(name)};
        texts.push_back(textField(one, key));
    }
    return texts;
}

// A value the command line would refuse is refused here by the same rule: whoever edited the
// plan could have given any.
void holds(const char* name, const std::string& refusal) {
    // The rule functions answer with the reason for a refusal, and an empty text means the value
    // is accepted.
    if (!refusal.empty())
        throw Refused{messages::planFieldRefused(name, refusal)};
}

std::vector<std::string> excludesOf(const json& options, const char* name) {
    std::vector<std::string> globs = textsOf(options, name, f::glob);
    // The first glob refused ends the reading, and the message names the list it stands in.
    for (const std::string& glob : globs)
        holds(name, excludeRefusal(glob));
    return globs;
}

// null: every level, as -r; plans of this version written before said it as the largest number.
std::int64_t depthOf(const json& options) {
    if (field(options, f::depth).is_null())
        return everyLevel;
    const auto depth = count<std::int64_t>(options, f::depth);
    holds(f::depth, depthRefusal(depth, std::to_string(depth)));
    return depth;
}

// 0: no -m was given.
std::int64_t maxReplacementsOf(const json& options) {
    const auto most = count<std::int64_t>(options, f::maxReplacements);
    // Only a number other than 0 is put to the rule for -m, so the value that stands for its
    // absence is not measured by it.
    if (most != 0)
        holds(f::maxReplacements, maxCountRefusal(most, std::to_string(most)));
    return most;
}

std::optional<std::string> encodingOf(const json& options) {
    const json& encoding = field(options, f::encoding);
    if (encoding.is_null())
        return std::nullopt;
    // The kind is tested first because get_ref on another kind throws the JSON library's own
    // exception instead of Refused.
    if (!encoding.is_string())
        throw Refused{messages::planFieldMissing(f::encoding)};
    const auto& label = encoding.get_ref<const std::string&>();
    holds(f::encoding, forcedEncodingRefusal(label));
    return label;
}

// How a map is read: a plan written before it said so reads its map as recognised, leniently,
// without a site.
void takeMapReading(const json& options, MatchRequest& match) {
    // An absent key and null both leave mapFormat unset; any other value has to be a string that
    // names a format.
    if (const auto format = options.find(f::mapFormat);
        format != options.end() && !format->is_null()) {
        if (!format->is_string())
            throw Refused{messages::planFieldMissing(f::mapFormat)};
        match.mapFormat = format->get<std::string>();
        holds(f::mapFormat, mapFormatRefusal(*match.mapFormat));
    }
    // The test for the key comes first, so that flag is asked only about a field that is there; an
    // absent one reads as false.
    match.strictMap = options.contains(f::strictMap) && flag(options, f::strictMap);
    if (const auto site = options.find(f::site); site != options.end() && !site->is_null())
        match.site = textField(options, f::site);
}

// The mode a plan names, or in a plan written before it did, its pattern flag.
TextMode modeOf(const json& options) {
    // Presence alone decides: once the mode field is there, the older flag is not consulted, even
    // if the mode turns out to be unreadable.
    if (!options.contains(f::mode))
        return flag(options, f::regexBefore) ? TextMode::Regex : TextMode::Literal;
    const json& name = field(options, f::mode);
    // A value that is no string is handled like an unknown name, so both end in the one refusal
    // below.
    const std::optional<TextMode> mode =
        name.is_string() ? textModeStoredAs(name.get_ref<const std::string&>()) : std::nullopt;
    if (!mode)
        throw Refused{messages::planFieldMissing(f::mode)};
    return *mode;
}

RunRequest requestOf(const json& options) {
    RunRequest request;
    request.match.searchText = textField(options, f::search);
    request.match.replaceText = textField(options, f::replace);
    setTextMode(request.match, modeOf(options));
    // PlanWriter's optionsOf walks this same table, so a flag given a planField is both written
    // and read back without a line of its own here.
    for (const MatchFlagName& named : matchFlags)
        if (named.planField)
            request.match.*named.flag = flag(options, named.planField);
    // Pairs are an object or null; null leaves them unset, and a list, text or number is refused.
    const json& pairs = field(options, f::pairs);
    if (pairs.is_object())
        request.match.pairs =
            PairsText{textField(pairs, f::pairsOrigin), textField(pairs, f::pairsText)};
    else if (!pairs.is_null())
        throw Refused{messages::planFieldMissing(f::pairs)};
    request.where.includeSubdirectories = flag(options, f::subdirectories);
    request.where.depth = depthOf(options);
    request.where.patterns = textsOf(options, f::patterns, f::pattern);
    // Unlike the excludes and page names, which may be empty, the patterns must hold at least one.
    if (request.where.patterns.empty())
        throw Refused{messages::planFieldMissing(f::patterns)};
    request.where.excludes = excludesOf(options, f::excludes);
    request.where.excludedDirectories = excludesOf(options, f::excludedDirectories);
    request.where.pageNames = textsOf(options, f::pageNames, f::name);
    request.match.maxReplacements = maxReplacementsOf(options);
    request.match.forcedEncoding = encodingOf(options);
    takeMapReading(options, request.match);
    return request;
}

} // namespace

PlanStart startOf(const json& first) {
    const auto name = first.find(f::plan);
    const auto version = first.find(f::version);
    // The order matters: each iterator is compared with end before it is dereferenced, and the
    // string test here is what makes get_ref below valid.
    if (name == first.end() || *name != f::planName || version == first.end() ||
        !version->is_string())
        throw Refused{messages::planNotAPlan()};
    if (version->get_ref<const std::string&>() != programVersion)
        throw Refused{
            messages::planOtherVersion(version->get<std::string>(), std::string(programVersion))};
    PlanStart start{textField(first, f::start), requestOf(field(first, f::options))};
    // A relative directory would mean a different place depending on where the reading process
    // runs.
    if (!std::filesystem::path(start.directory).is_absolute())
        throw Refused{messages::planStartNotAbsolute(start.directory)};
    return start;
}

} // namespace wendrix
