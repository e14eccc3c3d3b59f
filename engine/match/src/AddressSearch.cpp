#include "AddressForm.h"
#include "AddressUnits.h"
#include "HostFinder.h"
#include "SearchPlans.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/match/LineCharacters.h"

#include <algorithm>

namespace wendrix {

namespace {

// An old address's hosts, as the page's bytes may write them, each a needle of the scan.
struct HostNeedle {
    std::string bytes;
    std::size_t group = 0; // the old addresses of this host
    bool unicode = false;
};

std::vector<std::string> bytesOf(const std::vector<HostNeedle>& needles) {
    std::vector<std::string> bytes;
    bytes.reserve(needles.size());
    for (const HostNeedle& needle : needles)
        bytes.push_back(needle.bytes);
    return bytes;
}

class AddressPlan : public SearchPlan {
public:
    AddressPlan(std::shared_ptr<const AddressMap> map, const std::optional<PageEncoding>& encoding)
        : map(std::move(map)), encoding(encoding) {
        for (const AddressPair& pair : this->map->pairs())
            if (std::optional<OldAddress> old = oldAddressIn(pair, encoding))
                add(std::move(*old));
        for (std::vector<OldAddress>& group : groups)
            mostSegmentsFirst(group);
        mostSegmentsFirst(roots);
        // The trees point into the groups, which no longer move.
        for (const std::vector<OldAddress>& group : groups)
            trees.push_back(treeOf(group));
        rootTree = treeOf(roots);
        hosts.emplace(bytesOf(needles));
    }

    std::unique_ptr<PageSearch> bind(const PageContext& context) const override;
    std::size_t longest() const override { return hosts->longest(); }

    const std::shared_ptr<const AddressMap> map; // what the old addresses point into
    const std::optional<PageEncoding> encoding;
    std::vector<std::vector<OldAddress>> groups;
    std::vector<OldAddress> roots;    // paths alone, for root-relative links
    std::vector<CandidateTree> trees; // one a group
    CandidateTree rootTree;
    std::vector<HostNeedle> needles;
    std::optional<HostFinder> hosts;

private:
    static CandidateTree treeOf(const std::vector<OldAddress>& candidates) {
        CandidateTree tree;
        for (const OldAddress& old : candidates)
            tree.add(old);
        return tree;
    }

    static void mostSegmentsFirst(std::vector<OldAddress>& candidates) {
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.segments.size() > b.segments.size();
        });
    }

    void add(OldAddress old) {
        if (old.pair->from.rootPath) {
            roots.push_back(std::move(old));
            return;
        }
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
            return group.front().pair->from.matchedAsciiHost == old.pair->from.matchedAsciiHost;
        });
        if (same != groups.end()) {
            same->push_back(std::move(old));
            return;
        }
        const std::size_t group = groups.size();
        for (const auto& [bytes, unicode] : hostForms(old.pair->from, encoding))
            needles.push_back({bytes, group, unicode});
        groups.push_back({std::move(old)});
    }
};

class AddressSearch : public PageSearch {
public:
    AddressSearch(const AddressPlan& plan, const PageContext& context)
        : plan_(plan), characters_(plan.encoding), units_(characters_), path_(context.path) {}

    void start(std::string_view text, bool /*endsWithLf*/) override {
        characters_.startLine(text);
        units_.startLine(text);
    }

    void keepTo(const KeptPlaces& kept) override {
        kept_ = &kept;
        place_ = 0;
    }

    // The leftmost of the next host's occurrence and the next root-relative link's.
    bool next(std::size_t from, Occurrence& found) override {
        AhoCorasick::Hit hit;
        const auto accept = [&](std::size_t start, std::size_t size, std::size_t needle) {
            return take(start, size, plan_.needles[needle], from);
        };
        const bool byHost = plan_.hosts->find(units_.line(), from, accept, hit);
        const std::size_t before = byHost ? last_.start : units_.line().size();
        if (std::optional<FoundAddress> root = nextRoot(from, before))
            last_ = *root;
        else if (!byHost)
            return false;
        found = {last_.start, last_.end - last_.start};
        replacement_.clear();
        return true;
    }

    std::string_view replacement() override {
        if (replacement_.empty())
            replacement_ = writtenAddress(last_, units_.line());
        return replacement_;
    }
    std::string shownMatch() override {
        return shown(units_.line().substr(last_.start, last_.end - last_.start));
    }
    std::string shownReplacement() override { return shown(replacement()); }

private:
    bool take(std::size_t start, std::size_t size, const HostNeedle& needle, std::size_t from) {
        if (characters_.multiByte() && !characters_.wholeCharacters(start, needle.bytes, false))
            return false;
        std::optional<FoundAddress> found =
            addressAround(units_, {start, start + size, needle.unicode}, plan_.trees[needle.group]);
        if (!found || found->start < from)
            return false;
        last_ = *found;
        return true;
    }

    // Only the places a run keeps to hold root-relative links worth the name.
    std::optional<FoundAddress> nextRoot(std::size_t from, std::size_t before) {
        if (!kept_ || plan_.roots.empty())
            return std::nullopt;
        const std::uint64_t offset = *kept_->textOffset;
        const std::span<const PlaceRange> places = kept_->places;
        while (place_ < places.size() && places[place_].start < offset + from)
            ++place_;
        for (std::size_t p = place_; p < places.size() && places[p].start < offset + before; ++p)
            if (std::optional<FoundAddress> found = rootPathAt(
                    units_, static_cast<std::size_t>(places[p].start - offset), plan_.rootTree))
                return found;
        return std::nullopt;
    }

    std::string shown(std::string_view bytes) const {
        if (!plan_.encoding || plan_.encoding->form == ByteForm::Utf8)
            return std::string(bytes);
        return displayText(bytes, *plan_.encoding);
    }

    const AddressPlan& plan_;
    LineCharacters characters_;
    AddressUnits units_;
    std::string path_;
    FoundAddress last_;
    std::string replacement_;
    const KeptPlaces* kept_ = nullptr;
    std::size_t place_ = 0; // the first place at or after the last search's start
};

std::unique_ptr<PageSearch> AddressPlan::bind(const PageContext& context) const {
    return std::make_unique<AddressSearch>(*this, context);
}

} // namespace

std::shared_ptr<const SearchPlan> addressPlan(std::shared_ptr<const AddressMap> addresses,
                                              const std::optional<PageEncoding>& encoding) {
    return std::make_shared<AddressPlan>(std::move(addresses), encoding);
}

} // namespace wendrix
