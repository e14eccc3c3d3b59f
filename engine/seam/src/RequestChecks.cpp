/*
 * Words the refusals for a run's depth, count and exclude pattern; an empty string means the value
 * is accepted. The parsed value decides, and shown is merely the text quoted back in the message.
 */
#include "wendrix/seam/RequestChecks.h"

#include "wendrix/seam/DepthAnswer.h"
#include "wendrix/seam/ExcludeGlob.h"
#include "wendrix/text/Text.h"

namespace wendrix {

std::string depthRefusal(std::optional<std::int64_t> depth, std::string_view shown) {
    if (depth == everyLevel)
        return {};
    // Range goes first: a negative depth that DepthAnswer can hold passes this test and gets the
    // more exact message below.
    if (!depth || *depth > std::numeric_limits<DepthAnswer>::max() ||
        *depth < std::numeric_limits<DepthAnswer>::min())
        return text::fill(
            text::tr("%1 is not a whole number from 0 to %2 (-r takes every level)"),
            {std::string(shown), std::to_string(std::numeric_limits<DepthAnswer>::max())});
    if (*depth < 0)
        return text::fill(text::tr("%1 is below 0: the levels go down from 0"),
                          {std::string(shown)});
    return {};
}

std::string maxCountRefusal(std::optional<std::int64_t> count, std::string_view shown) {
    if (count && *count >= 1)
        return {};
    return text::fill(text::tr("%1 is not a whole number from 1 up"), {std::string(shown)});
}

std::string excludeRefusal(std::string_view glob) {
    // Patterns such as "/" or "./" leave no pieces, because empty and "." pieces are dropped.
    if (!readExcludeGlob(glob).pieces.empty())
        return {};
    return text::fill(text::tr("'%1' names the start directory itself; name what to leave out "
                               "below it, as in whatsnew/ or docs/**/draft.htm"),
                      {std::string(glob)});
}

} // namespace wendrix
