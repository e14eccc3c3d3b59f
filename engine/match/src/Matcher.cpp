/*
 * Chooses one search plan for a run and applies it to pages. A Matcher holds the plan, built from
 * patterns, addresses or literal pairs; a PageMatcher binds it to a page's scratch, path and match
 * budget. Counting runs on a second search bound from the same plan, so it leaves the place of the
 * main one alone. Both may be confined to given ranges, which nextIn enforces.
 */
#include "wendrix/match/Matcher.h"

#include "SearchPlans.h"

namespace wendrix {

namespace {

// Without an encoding the typed bytes are used as they are; a character the page's encoding lacks
// throws, so no plan is made with part of a text.
std::string bytesIn(const std::string& typed, const std::optional<PageEncoding>& encoding) {
    if (!encoding)
        return typed;
    TextInPage text = textInEncoding(typed, *encoding);
    if (text.missing)
        throw TextNotInEncoding{*text.missing};
    return std::move(text.bytes);
}

} // namespace

Matcher::Matcher(const RunSearch& search, const std::optional<PageEncoding>& encoding)
    : encoding_(encoding) {
    if (search.regex()) {
        plan_ = regexPlan(search.regexSet(), encoding);
        return;
    }
    if (search.addresses()) {
        plan_ = addressPlan(search.addresses(), encoding);
        return;
    }
    std::vector<LiteralPair> pairs;
    pairs.reserve(search.pairs().size());
    for (const SearchPair& pair : search.pairs())
        pairs.push_back({pair.search, pair.replace, bytesIn(pair.search, encoding),
                         bytesIn(pair.replace, encoding)});
    const LiteralOptions options{search.flags(), encoding};
    plan_ = pairs.size() == 1 ? literalPlan(std::move(pairs.front()), options)
                              : pairsPlan(std::move(pairs), options);
}

std::string Matcher::displayed(std::string_view pageBytes) const {
    if (!encoding_ || encoding_->form == ByteForm::Utf8)
        return std::string(pageBytes);
    return displayText(pageBytes, *encoding_);
}

PageMatcher::PageMatcher(const Matcher& matcher, std::vector<char>& scratch, std::string path,
                         std::uint64_t matchBudget)
    : matcher_(matcher), scratch_(scratch), path_(path), budget_(matchBudget),
      search_(matcher.plan_->bind({scratch, std::move(path), budget_})) {}

void PageMatcher::keepTo(std::span<const PlaceRange> places) {
    // The searches get the address of offset_, so they can follow it as it changes; the ranges are
    // only viewed and must outlive their use here.
    kept_ = KeptPlaces{places, &offset_};
    // Both cursors only move forward, so new ranges need them back at the start.
    place_ = countedPlace_ = 0;
    search_->keepTo(*kept_);
    if (counter_)
        counter_->keepTo(*kept_);
}

std::size_t PageMatcher::count(std::string_view text, bool endsWithLf) {
    if (!counter_) {
        counter_ = matcher_.plan_->bind({scratch_, path_, budget_});
        if (kept_)
            counter_->keepTo(*kept_);
    }
    counter_->start(text, endsWithLf);
    std::size_t count = 0;
    Occurrence found;
    for (std::size_t from = 0; nextIn(*counter_, countedPlace_, from, found);
         from = found.start + found.size)
        ++count;
    return count;
}

// Outside the places a search starts again at the next place, or just after an occurrence
// that starts inside one but ends beyond it, where a shorter one may fit.
bool PageMatcher::nextIn(PageSearch& search, std::size_t& place, std::size_t from,
                         Occurrence& found) {
    if (!kept_)
        return search.next(from, found);
    const std::span<const PlaceRange> places = kept_->places;
    while (search.next(from, found)) {
        // Places are measured from the page's start, occurrences from the text's. With offset_ 100
        // and a place from 120 to 130, a find at 5 restarts at 20; one at 28 of size 4 ends at
        // 132, beyond the place, and restarts at 29.
        const std::uint64_t start = offset_ + found.start;
        while (place < places.size() && places[place].end <= start)
            ++place;
        // Past the last place no later occurrence can count, so the rest of the text is not
        // searched.
        if (place == places.size())
            return false;
        const PlaceRange& inside = places[place];
        if (inside.start <= start && start + found.size <= inside.end)
            return true;
        from = inside.start > start ? static_cast<std::size_t>(inside.start - offset_)
                                    : found.start + 1;
    }
    return false;
}

} // namespace wendrix
