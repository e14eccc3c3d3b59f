#pragma once
// The run's texts as the user gave them, checked and compiled once when the run starts:
// one search text or many pairs, literal, patterns or addresses. Every page encoding's matcher is
// made from it.

#include "wendrix/match/SearchPairs.h"
#include "wendrix/seam/RunRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace wendrix {

class RegexSet;
class AddressMap;

class RunSearch {
public:
    // Throws PatternError, with the message, for addresses asked as patterns or whole words,
    // scripts asked without links only, an empty search text, an invalid pattern, a replacement's
    // bad group reference or a malformed pairs line.
    explicit RunSearch(const RunRequest& request);
    ~RunSearch();
    RunSearch(const RunSearch&) = delete;
    RunSearch& operator=(const RunSearch&) = delete;

    // One pair, the search and replace texts, unless the run has pairs of its own.
    const std::vector<SearchPair>& pairs() const { return pairs_; }
    bool regex() const { return regex_ != nullptr; }
    // How the texts match, as the run asked.
    const MatchFlags& flags() const { return flags_; }
    // Every text ASCII: the same bytes in every encoding a page is rewritten in.
    bool asciiTexts() const { return asciiTexts_; }
    const std::shared_ptr<const RegexSet>& regexSet() const { return regex_; }
    // In address mode, the old and new addresses; else null.
    const std::shared_ptr<const AddressMap>& addresses() const { return addresses_; }
    // The rules of a redirect map its reader left out, each as a message to list.
    const std::vector<std::string>& leftOut() const { return leftOut_; }

private:
    std::vector<SearchPair> pairs_;
    MatchFlags flags_;
    bool asciiTexts_ = true;
    std::shared_ptr<const RegexSet> regex_;
    std::shared_ptr<const AddressMap> addresses_;
    std::vector<std::string> leftOut_;
};

} // namespace wendrix
