#pragma once
// An occurrence line's own texts, read in the encoding of its page, as the run that applies
// the plan finds and writes them. Throws planjson::Refused.

#include "PlanJson.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/seam/Occurrences.h"

#include <cstdint>

namespace wendrix {

// The encoding the line names, one whose pages are rewritten.
PageEncoding occurrenceEncoding(const planjson::json& line);

// The line's place in its page and its old and new texts in the page's bytes; planLine is its
// own number in the plan.
PlannedOccurrence plannedOccurrence(const planjson::json& line, std::int64_t planLine,
                                    const PageEncoding& encoding);

bool samePlanned(const PlannedOccurrence& a, const PlannedOccurrence& b);

} // namespace wendrix
