/*
 * Shows a view the pages and occurrences of the preview that a selection keeps, by translating row
 * numbers both ways and copying no data. Without a selection, rows here and in the model are the
 * same. With one, a page's row is its position in the selection, and rowOfPage_ holds the way
 * back; an occurrence's row is its position in its page's ascending list, found again by binary
 * search. Both change only inside a model reset, so that views drop their old indexes. Changes in
 * the model are passed on cut down to the rows shown.
 */
#include "wendrix/ui/FilteredPreview.h"

#include "wendrix/ui/PreviewModel.h"

#include <algorithm>

namespace wendrix::ui {

namespace {

// Page rows carry no id; an occurrence row carries its page's row + 1, as the model's do.
constexpr quintptr pageRowId = 0;

// The positions in sorted of the values within [from, to], as a first and last (first >
// last: none), each value read by key.
template <typename Sorted, typename Key>
std::pair<int, int> positionsWithin(const Sorted& sorted, std::size_t from, std::size_t to,
                                    Key key) {
    // With 2, 5, 9 sorted, 3 to 9 gives first 1 and last 2; 6 to 8 gives 2 and 1, which is none.
    const auto first =
        std::lower_bound(sorted.begin(), sorted.end(), from,
                         [&](const auto& item, std::size_t value) { return key(item) < value; });
    const auto end =
        std::upper_bound(first, sorted.end(), to,
                         [&](std::size_t value, const auto& item) { return value < key(item); });
    return {static_cast<int>(first - sorted.begin()), static_cast<int>(end - sorted.begin()) - 1};
}

} // namespace

FilteredPreview::FilteredPreview(PreviewModel& model, QObject* parent)
    : QAbstractProxyModel(parent), model_(model) {
    QAbstractProxyModel::setSourceModel(&model);
    connect(&model, &QAbstractItemModel::dataChanged, this, &FilteredPreview::forwardChange);
    // The model's pages come all at once, after the run: all shown, until a filter chooses.
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        // The reset opened here is closed by the rowsInserted handler below, so the two must stay
        // a pair. The old selection goes, as its page numbers belong to the rows before the
        // insertion.
        beginResetModel();
        selection_.reset();
        rowOfPage_.clear();
    });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this] { endResetModel(); });
}

// No selection shows everything; a selection without pages shows nothing. Its page numbers must be
// below the model's page count, as they index rowOfPage_.
void FilteredPreview::show(std::optional<PreviewSelection> selection) {
    beginResetModel();
    selection_ = std::move(selection);
    rowOfPage_.clear();
    if (selection_) {
        // The inverse of the selection: with five pages, of which 1 and 4 are kept, it becomes -1,
        // 0, -1, -1, 1.
        rowOfPage_.assign(model_.pageCount(), -1);
        for (std::size_t row = 0; row < selection_->pages.size(); ++row)
            rowOfPage_[selection_->pages[row].page] = static_cast<int>(row);
    }
    endResetModel();
}

std::size_t FilteredPreview::pageAt(int row) const {
    const auto at = static_cast<std::size_t>(row);
    return selection_ ? selection_->pages[at].page : at;
}

int FilteredPreview::rowOfPage(std::size_t page) const {
    // Without a selection rowOfPage_ is empty and must not be read. Otherwise -1 means that the
    // filter hides the page.
    return selection_ ? rowOfPage_[page] : static_cast<int>(page);
}

std::size_t FilteredPreview::occurrenceAt(int pageRow, int row) const {
    const auto at = static_cast<std::size_t>(row);
    if (!selection_)
        return at;
    const ShownPage& page = selection_->pages[static_cast<std::size_t>(pageRow)];
    // With all set, occurrences is not consulted, and the row is the occurrence's own number.
    return page.all ? at : page.occurrences[at];
}

int FilteredPreview::rowOfOccurrence(int pageRow, std::size_t occurrence) const {
    if (!selection_)
        return static_cast<int>(occurrence);
    const ShownPage& page = selection_->pages[static_cast<std::size_t>(pageRow)];
    if (page.all)
        return static_cast<int>(occurrence);
    // A range of one value: it yields one position, or an empty range when the occurrence is
    // hidden.
    const auto [first, last] =
        positionsWithin(page.occurrences, occurrence, occurrence,
                        [](std::uint32_t at) { return static_cast<std::size_t>(at); });
    return first <= last ? first : -1;
}

QModelIndex FilteredPreview::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= PreviewModel::ColumnCount)
        return {};
    // The tree has two levels: an occurrence has no rows below it.
    if (parent.isValid() && parent.internalId() != pageRowId)
        return {};
    if (row >= (parent.isValid() ? occurrenceRows(parent.row()) : rowCount()))
        return {};
    // The id holds the page's row in this model, not in the source, so it holds good only until
    // the next reset.
    return createIndex(row, column,
                       parent.isValid() ? static_cast<quintptr>(parent.row()) + 1 : pageRowId);
}

QModelIndex FilteredPreview::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == pageRowId)
        return {};
    // An occurrence with id 3 lies under page row 2. The parent is in column 0, the only column
    // that has children.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, pageRowId);
}

int FilteredPreview::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(selection_ ? selection_->pages.size() : model_.pageCount());
    if (parent.internalId() != pageRowId || parent.column() != 0)
        return 0;
    return occurrenceRows(parent.row());
}

int FilteredPreview::occurrenceRows(int pageRow) const {
    const std::size_t page = pageAt(pageRow);
    if (!selection_)
        return static_cast<int>(model_.occurrencesOf(page));
    const ShownPage& shown = selection_->pages[static_cast<std::size_t>(pageRow)];
    // A page matched by its path is counted by the model, since its own list of occurrences says
    // nothing.
    return static_cast<int>(shown.all ? model_.occurrencesOf(page) : shown.occurrences.size());
}

int FilteredPreview::columnCount(const QModelIndex&) const {
    return PreviewModel::ColumnCount;
}

bool FilteredPreview::hasChildren(const QModelIndex& parent) const {
    // Asked of the filtered rows, as the source would count hidden occurrences too.
    return rowCount(parent) > 0;
}

QVariant FilteredPreview::headerData(int section, Qt::Orientation orientation, int role) const {
    // Columns are the same on both sides, so the section needs no mapping, even when no row is
    // shown.
    return model_.headerData(section, orientation, role);
}

QModelIndex FilteredPreview::mapToSource(const QModelIndex& proxy) const {
    if (!proxy.isValid())
        return {};
    if (proxy.internalId() == pageRowId)
        return model_.index(static_cast<int>(pageAt(proxy.row())), proxy.column());
    const int pageRow = static_cast<int>(proxy.internalId() - 1);
    // The model wants its own page index as parent, so the page is mapped first and the occurrence
    // looked up beneath it.
    const QModelIndex page = model_.index(static_cast<int>(pageAt(pageRow)), 0);
    return model_.index(static_cast<int>(occurrenceAt(pageRow, proxy.row())), proxy.column(), page);
}

QModelIndex FilteredPreview::mapFromSource(const QModelIndex& source) const {
    if (!source.isValid())
        return {};
    const QModelIndex sourcePage = source.parent();
    if (!sourcePage.isValid()) {
        const int row = rowOfPage(static_cast<std::size_t>(source.row()));
        return row < 0 ? QModelIndex() : createIndex(row, source.column(), pageRowId);
    }
    // A hidden page hides its occurrences, so the page is looked up first; its row here then makes
    // the id.
    const int pageRow = rowOfPage(static_cast<std::size_t>(sourcePage.row()));
    if (pageRow < 0)
        return {};
    const int row = rowOfOccurrence(pageRow, static_cast<std::size_t>(source.row()));
    return row < 0 ? QModelIndex()
                   : createIndex(row, source.column(), static_cast<quintptr>(pageRow) + 1);
}

// A change of a run of rows in one parent (a page's check box, or all of its occurrences')
// is the change of those of them shown.
void FilteredPreview::forwardChange(const QModelIndex& first, const QModelIndex& last,
                                    const QList<int>& roles) {
    const QModelIndex sourceParent = first.parent();
    if (sourceParent != last.parent())
        return;
    const auto from = static_cast<std::size_t>(first.row());
    const auto to = static_cast<std::size_t>(last.row());
    QModelIndex parent;
    // Source rows serve as they are where nothing is filtered at this level: without a selection,
    // or in a page that shows all.
    std::pair<int, int> rows{first.row(), last.row()};
    if (sourceParent.isValid()) {
        parent = mapFromSource(sourceParent);
        if (!parent.isValid())
            return;
        const ShownPage* shown =
            selection_ ? &selection_->pages[static_cast<std::size_t>(parent.row())] : nullptr;
        // With occurrences 2, 5 and 9 shown, a change of source rows 3 to 9 becomes rows 1 to 2
        // here.
        if (shown && !shown->all)
            rows = positionsWithin(shown->occurrences, from, to,
                                   [](std::uint32_t at) { return static_cast<std::size_t>(at); });
    } else if (selection_) {
        rows = positionsWithin(selection_->pages, from, to,
                               [](const ShownPage& page) { return page.page; });
    }
    // An empty range means that none of the changed rows is shown, so views hear nothing.
    if (rows.first <= rows.second)
        emit dataChanged(index(rows.first, first.column(), parent),
                         index(rows.second, last.column(), parent), roles);
}

} // namespace wendrix::ui
