/*
 * Copies what a page's work tells a listener, and later tells it to another listener in the same
 * order. The texts go into one growing string, text_, and an occurrence holds offsets into it,
 * which stay right when the string moves its bytes as it grows. replay turns the offsets back into
 * views of text_, so no text is copied a second time for the listener.
 */
#include "RecordedOccurrences.h"

namespace wendrix {

void RecordedOccurrences::pageBegins(const std::string& path, const std::string& file,
                                     const std::string& encoding) {
    begun_ = true;
    path_ = path;
    file_ = file;
    encoding_ = encoding;
}

// Only the same text of the occurrence just before is compared: if "abc" was kept at 0 and comes
// again next, {0, 3} is returned and text_ does not grow.
RecordedOccurrences::Span RecordedOccurrences::keep(std::string_view text, const Span* last) {
    if (last && view(*last) == text)
        return *last;
    const Span span{text_.size(), text.size()};
    text_.append(text);
    return span;
}

void RecordedOccurrences::occurrence(const FoundOccurrence& occurrence) {
    // Points into told_, so it is used only before the push_back below, which may move the
    // elements.
    const Told* last = told_.empty() ? nullptr : &told_.back();
    Told told;
    told.number = occurrence.number;
    told.line = occurrence.line;
    told.column = occurrence.column;
    // The old text is part of lineText, so its size is enough: with column 4 and size 3, replay
    // cuts out bytes 4 to 6.
    told.oldSize = occurrence.oldText.size();
    told.lineText = keep(occurrence.lineText, last ? &last->lineText : nullptr);
    told.newText = keep(occurrence.newText, last ? &last->newText : nullptr);
    told.shownLine = keep(occurrence.shownLine, last ? &last->shownLine : nullptr);
    told.shownNew = keep(occurrence.shownNew, last ? &last->shownNew : nullptr);
    told.before = keep(occurrence.before, nullptr);
    told.after = keep(occurrence.after, nullptr);
    told.shownColumn = occurrence.shownColumn;
    told.shownSize = occurrence.shownSize;
    told_.push_back(told);
}

void RecordedOccurrences::pageEnds(const PageGuard& guard) {
    guard_ = guard;
}

void RecordedOccurrences::replay(OccurrenceListener& listener) const {
    if (!begun_)
        return;
    listener.pageBegins(path_, file_, encoding_);
    for (const Told& told : told_) {
        FoundOccurrence occurrence;
        occurrence.number = told.number;
        occurrence.line = told.line;
        occurrence.column = told.column;
        occurrence.lineText = view(told.lineText);
        occurrence.oldText = occurrence.lineText.substr(told.column, told.oldSize);
        occurrence.newText = view(told.newText);
        occurrence.shownLine = view(told.shownLine);
        occurrence.shownColumn = told.shownColumn;
        occurrence.shownSize = told.shownSize;
        occurrence.shownNew = view(told.shownNew);
        occurrence.before = view(told.before);
        occurrence.after = view(told.after);
        listener.occurrence(occurrence);
    }
    if (guard_)
        listener.pageEnds(*guard_);
}

} // namespace wendrix
