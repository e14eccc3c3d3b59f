#pragma once
// Which of a preview's rows a filter keeps: the pages whose path holds the text, with all
// their occurrences, and the occurrences whose line holds it, with their pages. Worked out
// away from the window's thread, so that typing in the filter never holds the dialog.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace wendrix::ui {

class PreviewModel;

struct ShownPage {
    std::size_t page = 0;
    bool all = false;                       // every occurrence, as the page's path matched
    std::vector<std::uint32_t> occurrences; // otherwise those shown, ascending
};

struct PreviewSelection {
    std::vector<ShownPage> pages; // ascending
};

// The rows of model that hold text, without regard to case; none when cancelled says so,
// which it is asked between pages, from several threads at once.
std::optional<PreviewSelection> selectRows(const PreviewModel& model, const QString& text,
                                           const std::function<bool()>& cancelled);

} // namespace wendrix::ui
