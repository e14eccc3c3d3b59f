#pragma once
// The texts of a run that applies a preview's picks.

#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <string>
#include <vector>

namespace wendrix::messages {

// One message for every page of the plan that changed since the preview, one per line.
inline std::string changedSincePreview(const std::vector<std::string>& pages) {
    std::string text = text::tr("These pages changed since the preview and were left alone:");
    for (const std::string& page : pages)
        text.append("\r").append(shownText(page));
    return text;
}

} // namespace wendrix::messages
