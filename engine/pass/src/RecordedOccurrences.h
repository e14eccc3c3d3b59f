#pragma once
// What a page worked beside others tells of its occurrences, kept until the page's turn
// comes, so that a preview hears every page in page order, on the run's thread, as when
// the pages are worked one at a time.

#include "wendrix/seam/Occurrences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

class RecordedOccurrences : public OccurrenceListener {
public:
    void pageBegins(const std::string& path, const std::string& file,
                    const std::string& encoding) override;
    void occurrence(const FoundOccurrence& occurrence) override;
    void pageEnds(const PageGuard& guard) override;

    // Tells listener all it heard, in order; a page that failed half-way has no end.
    void replay(OccurrenceListener& listener) const;

private:
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    // An occurrence; its texts in text_.
    struct Told {
        std::int64_t number = 0;
        std::int64_t line = 0;
        std::size_t column = 0;
        std::size_t oldSize = 0;
        Span lineText, newText, shownLine, shownNew, before, after;
        std::size_t shownColumn = 0;
        std::size_t shownSize = 0;
    };

    Span keep(std::string_view text, const Span* last);
    std::string_view view(const Span& span) const {
        return std::string_view(text_).substr(span.at, span.size);
    }

    bool begun_ = false;
    std::string path_, file_, encoding_;
    std::vector<Told> told_;
    // The texts of the occurrences, one after another; one the occurrence before had too
    // (the same line, the same replacement) is kept once.
    std::string text_;
    std::optional<PageGuard> guard_;
};

} // namespace wendrix
