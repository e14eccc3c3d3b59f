#include "wendrix/ui/PreviewSelection.h"

#include "wendrix/ui/PreviewModel.h"

#include <QStringDecoder>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <iterator>
#include <numeric>

namespace wendrix::ui {

namespace {

// Whether UTF-8 text holds a text, decoded into a buffer kept from line to line.
class Holds {
public:
    explicit Holds(const QString& text) : text_(text) {}

    bool operator()(std::string_view utf8) {
        buffer_.resize(static_cast<qsizetype>(utf8.size()));
        QChar* end = decoder_.appendToBuffer(buffer_.data(), QByteArrayView(utf8));
        return QStringView(buffer_.data(), end - buffer_.data())
            .contains(text_, Qt::CaseInsensitive);
    }

private:
    const QString& text_;
    QString buffer_;
    QStringDecoder decoder_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

// The occurrences of page whose line holds the text; one line is read once for all its
// occurrences, which share its view.
std::vector<std::uint32_t> occurrencesHolding(const PreviewModel& model, std::size_t page,
                                              Holds& holds) {
    std::vector<std::uint32_t> shown;
    const char* lastLine = nullptr;
    bool lastHeld = false;
    for (std::size_t occurrence = 0; occurrence < model.occurrencesOf(page); ++occurrence) {
        const std::string_view line = model.shownLineOf(page, occurrence);
        if (line.data() != lastLine) {
            lastLine = line.data();
            lastHeld = holds(line);
        }
        if (lastHeld)
            shown.push_back(static_cast<std::uint32_t>(occurrence));
    }
    return shown;
}

} // namespace

namespace {

// The pages [from, to) that hold the text, in order; none once cancelled.
std::optional<PreviewSelection> selectAmong(const PreviewModel& model, const QString& text,
                                            std::size_t from, std::size_t to,
                                            const std::function<bool()>& cancelled) {
    PreviewSelection selection;
    Holds holds(text);
    for (std::size_t page = from; page < to; ++page) {
        if (cancelled())
            return std::nullopt;
        if (holds(model.shownPathOf(page))) {
            selection.pages.push_back({page, true, {}});
            continue;
        }
        std::vector<std::uint32_t> shown = occurrencesHolding(model, page, holds);
        if (shown.empty())
            continue;
        if (shown.size() == model.occurrencesOf(page))
            selection.pages.push_back({page, true, {}});
        else
            selection.pages.push_back({page, false, std::move(shown)});
    }
    return selection;
}

// Parts enough for the pool's threads to share the work evenly, though pages differ in size.
constexpr std::size_t partsPerThread = 8;

} // namespace

// The pages are read in parts side by side on Qt's pool, and the parts joined in page order.
std::optional<PreviewSelection> selectRows(const PreviewModel& model, const QString& text,
                                           const std::function<bool()>& cancelled) {
    const std::size_t pages = model.pageCount();
    const auto threads = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    const std::size_t partCount = std::clamp<std::size_t>(pages, 1, threads * partsPerThread);
    std::vector<std::size_t> parts(partCount);
    std::iota(parts.begin(), parts.end(), 0);
    std::vector<std::optional<PreviewSelection>> selected(partCount);
    QtConcurrent::blockingMap(parts, [&](std::size_t part) {
        selected[part] = selectAmong(model, text, pages * part / partCount,
                                     pages * (part + 1) / partCount, cancelled);
    });
    PreviewSelection joined;
    for (std::optional<PreviewSelection>& part : selected) {
        if (!part)
            return std::nullopt;
        std::move(part->pages.begin(), part->pages.end(), std::back_inserter(joined.pages));
    }
    return joined;
}

} // namespace wendrix::ui
