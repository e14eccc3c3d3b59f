#pragma once
// The preview's tree as its filter leaves it: every row, or the rows of a PreviewSelection.
// Showing another selection is one reset, whatever the number of occurrences: the rows are
// looked up in the selection, never asked of the model one by one.

#include "wendrix/ui/PreviewSelection.h"

#include <QAbstractProxyModel>
#include <optional>
#include <vector>

namespace wendrix::ui {

class PreviewModel;

class FilteredPreview : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit FilteredPreview(PreviewModel& model, QObject* parent = nullptr);

    // Every row (none), or those of selection, which must be of the model as it is.
    void show(std::optional<PreviewSelection> selection);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;

private:
    std::size_t pageAt(int row) const;
    int rowOfPage(std::size_t page) const; // -1 when not shown
    std::size_t occurrenceAt(int pageRow, int row) const;
    int occurrenceRows(int pageRow) const;
    int rowOfOccurrence(int pageRow, std::size_t occurrence) const;
    void forwardChange(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

    PreviewModel& model_;
    std::optional<PreviewSelection> selection_; // none: every row
    std::vector<int> rowOfPage_;                // by page, with a selection
};

} // namespace wendrix::ui
