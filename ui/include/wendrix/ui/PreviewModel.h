#pragma once
// The occurrences a preview found, as a tree: each page with its occurrences, each with a
// check box, the page's tristate. It collects them itself as the engine's listener and keeps
// them compact (no item object per occurrence), so that a site of hundreds of thousands of
// occurrences opens and scrolls at once. What is checked becomes the run's plan.

#include "wendrix/engine/Run.h"
#include "wendrix/ui/MarkedLine.h"

#include <QAbstractItemModel>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::ui {

class PreviewModel : public QAbstractItemModel, public RunSink, public OccurrenceListener {
    Q_OBJECT
public:
    // An occurrence's line shows cut around its match (in pieces too, for the delegate that
    // marks the match), and whole in its tooltip; a page's path is whole in its tooltip.
    enum Column { PlaceColumn, FoundColumn, WillBeColumn, ColumnCount };

    explicit PreviewModel(QObject* parent = nullptr);
    ~PreviewModel() override;

    // RunSink, OccurrenceListener: fill the model while the preview runs.
    OccurrenceListener* occurrences() override { return this; }
    // Both bases have a pageBegins; the run's, by index, stays RunSink's own.
    using RunSink::pageBegins;
    void pageBegins(const std::string& path, const std::string& file,
                    const std::string& encoding) override;
    void occurrence(const FoundOccurrence& occurrence) override;
    void pageEnds(const PageGuard& guard) override;
    // A page worked beside others is gathered on its worker in the form the list keeps,
    // so that taking it costs nothing per occurrence.
    std::unique_ptr<OccurrenceListener> forOnePage() override;
    void adopt(std::unique_ptr<OccurrenceListener> page) override;
    // Called after the run: the rows appear at once.
    void published();
    // Pages are shown by their path below the run's start directory.
    void showPathsBelow(const std::string& directory);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::size_t pageCount() const { return pages_.size(); }
    std::int64_t occurrenceCount() const { return occurrences_; }
    std::int64_t checkedCount() const { return checked_; }
    // The checked occurrences, by page, with each page's guard.
    RunPlan plan() const;
    // Of the page at row (of the tree's first level): its file below the start, its
    // encoding's label (empty for UTF-8), and its checked occurrences with its guard.
    const std::string& fileOf(std::size_t page) const { return pages_[page].file; }
    const std::string& encodingOf(std::size_t page) const { return pages_[page].encoding; }
    PageChoice choiceOf(std::size_t page) const;
    // The page a row stands for, itself or as the parent of an occurrence; none when invalid.
    std::optional<std::size_t> pageOf(const QModelIndex& index) const;

    // What a filter reads, on any thread: published() alone changes it, and a check box
    // never does. A page's path as its row shows it, in UTF-8; its occurrences' count; an
    // occurrence's line as its tooltip shows it, the same view for occurrences of one line.
    std::string_view shownPathOf(std::size_t page) const;
    std::size_t occurrencesOf(std::size_t page) const { return pages_[page].found.size(); }
    std::string_view shownLineOf(std::size_t page, std::size_t occurrence) const;
    // Collected so far, shown or not: for the progress while a preview runs.
    std::size_t pagesCollected() const { return pages_.size() + pending_.size(); }
    std::int64_t occurrencesCollected() const { return occurrences_ + pendingOccurrences_; }

signals:
    void checksChanged();

private:
    // An occurrence, its texts in its page's text.
    struct Found {
        std::int64_t number = 0;
        std::int64_t line = 0;
        std::size_t lineAt = 0; // the shown line, UTF-8
        std::size_t lineSize = 0;
        std::size_t newAt = 0; // the replacement, UTF-8
        std::size_t newSize = 0;
        std::uint32_t shownColumn = 0;
        std::uint32_t shownSize = 0;
        bool checked = true;
    };
    struct Page {
        std::string path; // as listed
        std::string file; // below the start
        std::string encoding;
        PageGuard guard;
        std::vector<Found> found;
        // The shown lines and replacements of its occurrences, one after another; a text
        // the occurrence before had too is kept once, so that the many occurrences of one
        // line or one replacement cost one allocation and one copy.
        std::string text;
        std::int64_t checked = 0;
    };

    class PageGatherer;

    QVariant pageData(std::size_t row, int column, int role) const;
    QVariant foundData(const Page& page, const Found& found, int column, int role) const;
    // The occurrence's line as found (FoundColumn) or as it will be, whole.
    static MarkedLine lineOf(const Page& page, const Found& found, int column);
    void check(Page& page, Found& found, bool on);
    Qt::CheckState stateOf(const Page& page) const;

    std::vector<Page> pages_;
    std::string below_; // the start directory with its '/', left off each page's path
    std::unique_ptr<PageGatherer> current_; // of the page told to the model itself
    std::vector<Page> pending_;             // collected, not yet shown
    std::int64_t pendingOccurrences_ = 0;
    std::int64_t occurrences_ = 0;
    std::int64_t checked_ = 0;
};

} // namespace wendrix::ui
