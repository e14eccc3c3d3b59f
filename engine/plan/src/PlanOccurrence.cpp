/*
 * Turns one parsed line of a plan into a PlannedOccurrence. The encoding is read first, because
 * the old and new texts are converted into it. Every failure leaves as a Refused.
 */
#include "PlanOccurrence.h"

#include "PlanFields.h"
#include "wendrix/encoding/ForcedEncoding.h"
#include "wendrix/plan/JsonText.h"

#include <system_error>

namespace wendrix {

namespace f = planfield;
using namespace planjson;

namespace {

// A text the page can hold, in its bytes: whoever edited the plan could have typed any.
std::string pageText(const json& line, const char* name, const PageEncoding& encoding) {
    std::optional<TextInPage> text;
    try {
        text = pageTextOf(line, name, encoding);
    } catch (const std::system_error& error) {
        // PlanReader::endLine catches Refused alone, so a failed conversion is turned into one
        // here.
        throw Refused{messages::planFieldRefused(f::encoding, error.what())};
    }
    if (!text)
        throw Refused{messages::planFieldMissing(name)};
    if (text->missing)
        throw Refused{
            messages::planTextNotInEncoding(name, std::string(encoding.name), text->missing->text)};
    return std::move(text->bytes);
}

} // namespace

PageEncoding occurrenceEncoding(const json& line) {
    const std::string label = textField(line, f::encoding);
    // The label is checked before the lookup below, whose result is dereferenced without a test.
    const std::string refusal = forcedEncodingRefusal(label);
    if (!refusal.empty())
        throw Refused{messages::planFieldRefused(f::encoding, refusal)};
    return *encodingForLabel(label);
}

PlannedOccurrence plannedOccurrence(const json& line, std::int64_t planLine,
                                    const PageEncoding& encoding) {
    PlannedOccurrence planned;
    planned.planLine = planLine;
    // Reading as unsigned refuses a negative number before the cast to a signed type.
    planned.line = static_cast<std::int64_t>(count<std::uint64_t>(line, f::line));
    planned.column = static_cast<std::size_t>(count<std::uint64_t>(line, f::column));
    planned.oldText = pageText(line, f::oldText, encoding);
    planned.newText = pageText(line, f::newText, encoding);
    return planned;
}

// planLine is left out, so that a line repeated further down the plan still counts as the same.
bool samePlanned(const PlannedOccurrence& a, const PlannedOccurrence& b) {
    return a.line == b.line && a.column == b.column && a.oldText == b.oldText &&
           a.newText == b.newText;
}

} // namespace wendrix
