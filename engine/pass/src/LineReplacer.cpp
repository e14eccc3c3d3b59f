#include "wendrix/pass/LineReplacer.h"

#include "OccurrenceSides.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/ShownText.h"

namespace wendrix {

std::string_view lineAround(std::string_view line, std::size_t found, std::size_t size,
                            bool& cutBefore, bool& cutAfter) {
    cutBefore = cutAfter = false;
    if (line.size() <= promptLineLimit)
        return line;
    const std::size_t context = size >= promptLineLimit ? 0 : (promptLineLimit - size) / 2;
    const std::size_t from = found > context ? found - context : 0;
    const std::size_t to = std::min(line.size(), found + size + context);
    cutBefore = from > 0;
    cutAfter = to < line.size();
    return line.substr(from, to - from);
}

LineReplacer::LineReplacer(const RunRequest& state, PromptStyle style, Questions& questions,
                           MousePointers& pointer, PageMatcher& matcher, OccurrenceHooks hooks,
                           std::string page)
    : state_(state), style_(std::move(style)), questions_(questions), pointer_(pointer),
      matcher_(matcher), hooks_(hooks), page_(std::move(page)) {}

void LineReplacer::replace(std::string_view line, bool endsWithLf, const Emit& emit) {
    ++lineNumber_;
    crLfLine_ = endsWithLf && line.ends_with('\r');
    std::size_t copied = 0; // bytes of the line already handed on
    Place place;
    // A question tells how many occurrences its line holds before the first is replaced.
    if (asking() && left_ == PageLeft::No)
        place.n = static_cast<std::int64_t>(matcher_.count(line, endsWithLf));
    matcher_.start(line, endsWithLf);
    Occurrence found;
    for (std::size_t from = 0;
         left_ == PageLeft::No && !limitReached() && matcher_.next(from, found);
         from = found.start + found.size) {
        ++place.k;
        if (!picked(line, found) || !accepted(line, found, place))
            continue;
        if (found.start > copied)
            emit(line.substr(copied, found.start - copied), false);
        emit(replacement(), true);
        copied = found.start + found.size;
        ++replacements_;
    }
    if (copied < line.size())
        emit(line.substr(copied), false);
}

// A plan file's new text where it gives one, else the run's own.
std::string_view LineReplacer::replacement() const {
    if (hooks_.choice)
        if (const PlannedOccurrence* planned = hooks_.choice->plannedAt(found_ - 1))
            return planned->newText;
    return matcher_.replacement();
}

// The occurrence is told to a listener and looked up in the plan by its number in the page,
// whether or not it is replaced, so that a preview and its apply number them alike.
bool LineReplacer::picked(std::string_view line, const Occurrence& found) {
    const std::int64_t number = found_++;
    if (hooks_.listener)
        tell(line, found, number);
    return !hooks_.choice || hooks_.choice->isPicked(number);
}

void LineReplacer::tell(std::string_view line, const Occurrence& found, std::int64_t number) {
    const Matcher& matcher = matcher_.matcher();
    FoundOccurrence occurrence;
    occurrence.number = number;
    occurrence.line = lineNumber_;
    occurrence.column = found.start;
    occurrence.lineText = line;
    occurrence.oldText = line.substr(found.start, found.size);
    // Each occurrence's own replacement: a pattern's expands its groups.
    occurrence.newText = matcher_.replacement();
    shownNew_ = matcher.displayed(occurrence.newText);
    occurrence.shownNew = shownNew_;
    showLine(line, found, occurrence);
    OccurrenceSides sides = sidesOf(line, found.start, found.size, crLfLine_, matcher);
    before_ = std::move(sides.before);
    after_ = std::move(sides.after);
    occurrence.before = before_;
    occurrence.after = after_;
    hooks_.listener->occurrence(occurrence);
}

// The line as a prompt shows it, and where the occurrence is in it.
void LineReplacer::showLine(std::string_view line, const Occurrence& found,
                            FoundOccurrence& occurrence) {
    const Matcher& matcher = matcher_.matcher();
    bool cutBefore = false, cutAfter = false;
    const std::string_view part = lineAround(line, found.start, found.size, cutBefore, cutAfter);
    const std::size_t at = found.start - static_cast<std::size_t>(part.data() - line.data());
    std::string after = matcher.displayed(part.substr(at + found.size));
    if (!cutAfter && crLfLine_)
        after.pop_back(); // a CR LF line end is no text of the line
    // A cut end shows as the question shows it.
    shownLine_ = cutBefore ? lineCut : std::string_view();
    shownLine_.append(matcher.displayed(part.substr(0, at)));
    occurrence.shownColumn = shownLine_.size();
    const std::string old = matcher.displayed(part.substr(at, found.size));
    shownLine_.append(old).append(after);
    if (cutAfter)
        shownLine_.append(lineCut);
    occurrence.shownLine = shownLine_;
    occurrence.shownSize = old.size();
}

bool LineReplacer::accepted(std::string_view line, const Occurrence& found, const Place& place) {
    if (!asking())
        return true;
    ReplaceQuestion question = questionFor(line, found, place);
    lastQuestion_ = question.text;
    pointer_.setScreenPointer(Pointer::Default);
    const Answer answer = questions_.ask(std::move(question)).answer;
    lastAnswer_ = static_cast<int>(answer);
    switch (answer) {
    case Answer::Yes:
        return true;
    case Answer::YesToPage:
        yesToPage_ = true;
        return true;
    case Answer::SkipPage:
        left_ = PageLeft::Skipped;
        return false;
    case Answer::Stop:
        left_ = PageLeft::Stopped;
        return false;
    default:
        return false;
    }
}

ReplaceQuestion LineReplacer::questionFor(std::string_view line, const Occurrence& found,
                                          const Place& place) {
    bool cutBefore = false, cutAfter = false;
    const Matcher& matcher = matcher_.matcher();
    const std::string_view part = lineAround(line, found.start, found.size, cutBefore, cutAfter);
    const std::string& br = style_.lineBreak;
    std::string prompt;
    prompt.append(style_.lineLabel).append(br);
    if (cutBefore)
        prompt.append(lineCut);
    std::string text = matcher.displayed(part);
    // The CR of a CR LF line end is no text of the page: it stays as it is.
    const bool crLineEnd = !cutAfter && crLfLine_;
    if (crLineEnd)
        text.pop_back();
    prompt.append(shownText(text));
    if (crLineEnd)
        prompt.append("\r");
    if (cutAfter)
        prompt.append(lineCut);
    prompt.append(br).append(br);
    // A literal text shows as typed, whatever the case of its occurrence; a pattern shows
    // the text it matched and that text's replacement.
    ReplaceQuestion question;
    question.shownMatch = matcher_.shownMatch();
    question.shownReplacement = matcher_.shownReplacement();
    prompt.append("=>")
        .append(shownText(question.shownMatch))
        .append("<=")
        .append(style_.replaceLabel);
    prompt.append("=>").append(shownText(question.shownReplacement)).append("<=").append(br);
    // picked() has counted this occurrence already.
    const messages::OccurrencePlace where{found_, pageOccurrences_, place.k, place.n, lineNumber_};
    if (!page_.empty())
        prompt.append(messages::occurrencePlace(page_, where)).append(br);
    question.text = std::move(prompt);
    question.page = page_;
    question.line = lineNumber_;
    question.inPage = where.inPage;
    question.ofPage = where.ofPage;
    question.onLine = place.k;
    question.ofLine = place.n;
    question.shownLine = std::move(text);
    return question;
}

} // namespace wendrix
