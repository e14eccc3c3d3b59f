#include "RegexSet.h"

#include "wendrix/match/PatternError.h"
#include "wendrix/seam/Messages.h"

#include <cstring>

namespace wendrix {

namespace {

// A backtracking blow-up reaches tryMatchSteps in well under a second and fails that page
// instead of holding the run.
constexpr std::uint32_t depthLimit = 100'000;
// PCRE2 does not tell the steps a search took, only that it ran out of them. So a search is
// tried with firstTrySteps at each place, which nearly every search needs no more than, and
// then with four times as many each time, up to tryMatchSteps. What ran out is known to be
// spent: every try that runs out takes its limit from the page's budget, and so does the try
// that ends after one ran out. The first tries of ordinary searches take nothing: fewer than
// firstTrySteps at each place of a line, they cost no more than the page's size times that.
constexpr std::uint32_t firstTrySteps = 10'000;
constexpr std::uint32_t tryGrowth = 4;
// The larger JIT stack starts at 32 KiB and may grow to 8 MiB.
constexpr std::size_t jitStackStart = 32 * 1024;
constexpr std::size_t jitStackMost = 8 * 1024 * 1024;

// A word character on neither side, by the same rule as \b: letters and digits of every script.
constexpr std::string_view wordBefore = "(?<!\\w)";
constexpr std::string_view wordAfter = "(?!\\w)";

// The pattern as a group of its own that nothing after it can change: "\E" ends a "\Q" left
// open, and where an extended-mode comment runs to its end only a line end closes it.
pcre2::Compiled groupOf(const std::string& pattern, std::uint32_t options, bool wholeWords,
                        std::string& grouped) {
    pcre2::Compiled compiled;
    for (const char* closing : {"\\E)", "\n\\E)"}) {
        grouped = "(?:" + pattern + closing;
        if (wholeWords) {
            grouped.insert(0, wordBefore);
            grouped += wordAfter;
        }
        compiled = pcre2::compile(grouped, options);
        if (compiled.code)
            break;
    }
    return compiled;
}

std::vector<std::uint32_t> groupsNamed(const pcre2_code* code, std::string_view name) {
    std::uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    std::vector<std::uint32_t> groups;
    for (std::uint32_t i = 0; i < count; ++i) {
        // An entry is the group's number in two bytes, high byte first, then the name ending in a
        // zero byte: 0, 3, "year" is group 3. A name can occur in several entries, so all are
        // gathered.
        const PCRE2_SPTR entry = table + i * entrySize;
        if (name == reinterpret_cast<const char*>(entry + 2))
            groups.push_back(static_cast<std::uint32_t>(entry[0] << 8 | entry[1]));
    }
    return groups;
}

// Group references by number or a call of another group would mean other groups inside an
// alternation of all patterns; such patterns are tried one by one.
bool refersToGroups(const pcre2_code* code, std::string_view pattern) {
    std::uint32_t backReference = 0;
    pcre2_pattern_info(code, PCRE2_INFO_BACKREFMAX, &backReference);
    // A call written with "\g" is not counted as a back reference, so the text is searched for it.
    if (backReference > 0 || pattern.find("\\g") != std::string_view::npos)
        return true;
    // Finds calls such as (?1), (?-1), (?R), (?&name) and (?P>name). This reads plain text, so an
    // escaped "\(?1" counts too; that only costs the alternation, as the patterns are then tried
    // one by one.
    for (std::size_t at = pattern.find("(?"); at != std::string_view::npos;
         at = pattern.find("(?", at + 1)) {
        const std::string_view after = pattern.substr(at + 2);
        const auto digitAt = [&](std::size_t i) {
            return after.size() > i && after[i] >= '0' && after[i] <= '9';
        };
        if (digitAt(0) || ((after.starts_with('+') || after.starts_with('-')) && digitAt(1)) ||
            after.starts_with('R') || after.starts_with('&') || after.starts_with("P>"))
            return true;
    }
    return false;
}

// The limit a pattern sets itself, (*LIMIT_MATCH=n), where it does.
std::uint32_t ownLimit(const pcre2_code* code) {
    std::uint32_t limit = 0;
    return pcre2_pattern_info(code, PCRE2_INFO_MATCHLIMIT, &limit) == 0 ? limit : UINT32_MAX;
}

bool tooLarge(int error) {
    return error == PCRE2_ERROR_PATTERN_TOO_LARGE || error == PCRE2_ERROR_PATTERN_TOO_COMPLICATED;
}

} // namespace

RegexSet::RegexSet(const std::vector<SearchPair>& pairs, const std::string& origin,
                   const MatchFlags& flags) {
    const bool wholeWords = flags.wholeWords;
    const std::uint32_t options =
        pcre2::characterOptions | (flags.caseSensitive ? 0 : PCRE2_CASELESS);
    std::string alternation;
    std::vector<std::string> branches; // each pattern as the alternation holds it
    bool alternable = pairs.size() > 1;
    for (const SearchPair& pair : pairs) {
        const std::string place = messages::textPlace(origin, pair.line);
        // Alone first, so that an error's position is in the pattern as typed.
        pcre2::Compiled alone = pcre2::compile(pair.search, options);
        if (!alone.code)
            throw PatternError(messages::badPattern(place,
                                                    characterPosition(pair.search, alone.offset),
                                                    pcre2::errorText(alone.error)));
        std::string grouped;
        pcre2::Compiled used = std::move(alone);
        if (wholeWords || alternable)
            used = groupOf(pair.search, options, wholeWords, grouped);
        if (!used.code)
            throw PatternError(messages::badPattern(place, characterPosition(pair.search, 0),
                                                    pcre2::errorText(used.error)));
        alternable = alternable && !refersToGroups(used.code.get(), pair.search);
        if (!alternation.empty())
            alternation += '|';
        alternation += grouped;
        branches.push_back(grouped);
        std::uint32_t groups = 0;
        pcre2_pattern_info(used.code.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
        const pcre2_code* code = used.code.get();
        ReplacementTemplate replacement(
            pair.replace, groups, [code](std::string_view name) { return groupsNamed(code, name); },
            place);
        patterns_.push_back({std::move(used.code), std::move(replacement), nullptr});
    }
    if (!alternable)
        return;
    pcre2::Compiled all = pcre2::compile(alternation, options | PCRE2_DUPNAMES);
    if (!all.code && tooLarge(all.error))
        throw PatternError(messages::pairsTooLarge(origin, pcre2::errorText(all.error)));
    alternation_ = std::move(all.code); // on any other refusal the patterns go one by one
    if (!alternation_)
        return;
    // At match time PCRE2_ANCHORED sends a try to the interpreter, which checks the UTF-8 of
    // all the rest of the line each time: a long line's tries would cost its square.
    for (std::size_t i = 0; i < patterns_.size(); ++i)
        patterns_[i].anchored = pcre2::compile(branches[i], options | PCRE2_ANCHORED).code;
}

RegexMatching::RegexMatching(const RegexSet& set, MatchBudget& budget)
    : set_(set), budget_(budget), context_(pcre2_match_context_create(nullptr)) {
    if (!context_)
        throw std::bad_alloc();
    pcre2_set_depth_limit(context_.get(), depthLimit);
    for (const RegexSet::Pattern& pattern : set.patterns())
        data_.emplace_back(pcre2_match_data_create_from_pattern(pattern.code.get(), nullptr));
    if (set.alternation())
        alternationData_.reset(pcre2_match_data_create_from_pattern(set.alternation(), nullptr));
    for (const pcre2::MatchData& data : data_)
        if (!data)
            throw std::bad_alloc();
}

bool RegexMatching::matchAt(const pcre2_code* code, pcre2_match_data* data,
                            std::string_view subject, std::size_t from, std::uint32_t options) {
    bool ranOut = false;
    for (std::uint32_t steps = firstTrySteps;; steps = std::min(steps * tryGrowth, tryMatchSteps)) {
        const auto limit =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(steps, budget_.left()));
        const int result = tryWithin(limit, code, data, subject, from, options);
        if (result != PCRE2_ERROR_MATCHLIMIT) {
            if (ranOut)
                budget_.spend(limit);
            return result >= 0;
        }
        budget_.spend(limit);
        ranOut = true;
        if (limit >= std::min(tryMatchSteps, ownLimit(code)))
            throw MatchLimitReached();
        if (limit < steps)
            throw MatchBudgetSpent();
    }
}

// One pcre2_match within limit steps at each place: PCRE2's result, or MatchLimitReached where
// another of its limits ran out.
int RegexMatching::tryWithin(std::uint32_t limit, const pcre2_code* code, pcre2_match_data* data,
                             std::string_view subject, std::size_t from, std::uint32_t options) {
    pcre2_set_match_limit(context_.get(), limit);
    int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                             from, options, data, context_.get());
    // The JIT's own small stack serves most patterns; a page that needs more gets a larger
    // one, up to the limit, rather than every page paying for it.
    if (result == PCRE2_ERROR_JIT_STACKLIMIT && !stack_) {
        stack_.reset(pcre2_jit_stack_create(jitStackStart, jitStackMost, nullptr));
        if (stack_) {
            pcre2_jit_stack_assign(context_.get(), nullptr, stack_.get());
            result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                                 from, options, data, context_.get());
        }
    }
    switch (result) {
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
    case PCRE2_ERROR_NOMEMORY:
        throw MatchLimitReached();
    default:
        return result;
    }
}

bool RegexMatching::find(std::string_view subject, std::size_t from, bool notEmptyAtFrom,
                         Found& found) {
    // After an empty match the caller searches again from the same place; without this flag it
    // would find that empty match for ever.
    const std::uint32_t options = notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0;
    if (data_.size() == 1) {
        if (!matchAt(set_.patterns()[0].code.get(), data_[0].get(), subject, from, options))
            return false;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_[0].get());
        found = {ovector[0], ovector[1], 0};
        return true;
    }
    if (!set_.alternation())
        return leftmostOfAll(subject, from, options, found);
    // The start may equal the subject's size, where an empty match is still possible. The flags
    // are dropped after the first round, since from has then moved past the place where an empty
    // match was barred.
    for (std::uint32_t flags = options; from <= subject.size(); flags = 0) {
        if (!matchAt(set_.alternation(), alternationData_.get(), subject, from, flags))
            return false;
        const std::size_t at = pcre2_get_ovector_pointer(alternationData_.get())[0];
        // The alternation stops at its first branch that matches, so only its start is used. The
        // bar on empty matches is passed on only when that start is from itself; further along an
        // empty match is allowed.
        if (longestAt(subject, at, at == from ? flags : 0, found))
            return true;
        from = at + 1; // no pattern alone matches there after all
        // Steps over continuation bytes to the next character: after a two-byte "é" at 0, from
        // goes to 1 and then to 2.
        while (from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80)
            ++from;
    }
    return false;
}

bool RegexMatching::longestAt(std::string_view subject, std::size_t at, std::uint32_t options,
                              Found& found) {
    bool any = false;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const RegexSet::Pattern& pattern = set_.patterns()[i];
        const bool anchored = pattern.anchored != nullptr;
        if (!matchAt(anchored ? pattern.anchored.get() : pattern.code.get(), data_[i].get(),
                     subject, at, anchored ? options : options | PCRE2_ANCHORED))
            continue;
        // The interpreter, after a byte that is no UTF-8 ends the part of the line it tried,
        // goes on to the next part even when anchored: a match begun there is none at this
        // place. (Where it began, not its start, which \K moves.)
        if (pcre2_get_startchar(data_[i].get()) != at)
            continue;
        const std::size_t end = pcre2_get_ovector_pointer(data_[i].get())[1];
        if (!any || end > found.end)
            found = {at, end, i};
        any = true;
    }
    return any;
}

bool RegexMatching::leftmostOfAll(std::string_view subject, std::size_t from, std::uint32_t options,
                                  Found& found) {
    bool any = false;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (!matchAt(set_.patterns()[i].code.get(), data_[i].get(), subject, from, options))
            continue;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_[i].get());
        // An earlier start wins over any length; a full tie stays with the pattern listed first.
        const bool better = !any || ovector[0] < found.start ||
                            (ovector[0] == found.start && ovector[1] > found.end);
        if (better)
            found = {ovector[0], ovector[1], i};
        any = true;
    }
    return any;
}

// The subject must be the text last searched, since the stored offsets point into it.
void RegexMatching::expand(std::string_view subject, const Found& found, std::string& out) const {
    pcre2_match_data* data = data_[found.pattern].get();
    set_.patterns()[found.pattern].replacement.expand(subject, pcre2_get_ovector_pointer(data),
                                                      pcre2_get_ovector_count(data), out);
}

} // namespace wendrix
