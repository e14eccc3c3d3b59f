/*
 * Turns a label into a refusal message, or an empty string when it names a rewritable encoding.
 */
#include "wendrix/encoding/ForcedEncoding.h"

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

namespace wendrix {

std::string forcedEncodingRefusal(std::string_view label) {
    const std::optional<PageEncoding> encoding = encodingForLabel(label);
    if (!encoding)
        return text::fill(text::tr("unknown encoding: %1"), {shownText(label)});
    // Reports the encoding's own name, not the label typed: "utf-16" is refused as UTF-16LE.
    if (!encoding->rewritable())
        return text::fill(text::tr("pages in %1 are not rewritten"), {encoding->name});
    return {};
}

} // namespace wendrix
