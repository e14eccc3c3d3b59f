/*
 * Lists the recorded runs in a read-only table, highest number first, and lets the user pick one
 * to undo. The constructor sorts the runs and fills the rows in that order, so a table row is also
 * an index into runs_, which chosenRun relies on. Each change of selection asks chosenRun whether
 * the undo button may be used. The button merely accepts the dialog; the undoing itself is not
 * done here.
 */
#include "wendrix/ui/RunListDialog.h"

#include "wendrix/text/Text.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace wendrix::ui {

namespace {

// The order must match the texts in fillRow, which are placed by position. A column added here
// without a text there compiles and shows blank cells.
constexpr std::array columns{RunListText::NumberColumn,    RunListText::DateColumn,
                             RunListText::DirectoryColumn, RunListText::SearchColumn,
                             RunListText::ReplaceColumn,   RunListText::PagesColumn,
                             RunListText::StateColumn};

// The size is passed along, so a zero byte inside the text does not cut it short.
QString fromBytes(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The flags leave out editing. The table takes ownership of the item in setItem.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

RunListDialog::RunListDialog(std::vector<RunRecord> runs, QWidget* parent)
    : QDialog(parent), runs_(std::move(runs)) {
    setObjectName("runListDialog");
    setWindowTitle(text(RunListText::Title));
    // Must come before the rows are filled. Sorting the table or runs_ later on its own would make
    // chosenRun return the wrong run.
    std::sort(runs_.begin(), runs_.end(),
              [](const RunRecord& a, const RunRecord& b) { return a.number > b.number; });

    table_ = new QTableWidget(static_cast<int>(runs_.size()), static_cast<int>(columns.size()));
    table_->setObjectName("runTable");
    QStringList headers;
    for (const RunListText column : columns)
        headers << text(column);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table_->rowCount(); ++row)
        fillRow(row, runs_[static_cast<std::size_t>(row)]);
    // Measures the cells, so it has to follow the filling.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    buttons_ = new QDialogButtonBox;
    buttons_->setObjectName("runListButtons");
    undoButton_ = buttons_->addButton(text(RunListText::UndoButton), QDialogButtonBox::AcceptRole);
    undoButton_->setObjectName("undoRunButton");
    closeButton_ =
        buttons_->addButton(text(RunListText::CloseButton), QDialogButtonBox::RejectRole);
    closeButton_->setObjectName("closeRunListButton");
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &RunListDialog::selectionChanged);

    // The layout makes the dialog the parent of the table and the buttons, which were created
    // without one.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons_);
    resize(720, 320);

    if (!runs_.empty())
        table_->selectRow(0);
    // With no runs nothing gets selected and no signal comes, so this call is what disables the
    // undo button.
    selectionChanged();
}

// A selected row yields one item per column, all in the same row, so the first is enough. A fully
// undone run counts as no choice, while a partly undone one can still be chosen.
std::optional<int> RunListDialog::chosenRun() const {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const RunRecord& run = runs_[static_cast<std::size_t>(selected.front()->row())];
    if (run.undone)
        return std::nullopt;
    return run.number;
}

// Gives an empty string for a text that runListTable does not hold. Inside, text::tr still means
// the namespace, because a name before :: is never looked up as a function.
QString RunListDialog::text(RunListText which) const {
    for (const RunListRow& row : runListTable)
        if (row.text == which)
            return QString::fromUtf8(text::tr(row.english));
    return {};
}

void RunListDialog::fillRow(int row, const RunRecord& run) {
    // A run of 12 pages with 5 undone shows "12 (5)"; once the whole run is undone it shows plain
    // "12", as the state column tells the rest.
    const QString pages = run.pagesUndone > 0 && !run.undone
                              ? QString("%1 (%2)").arg(run.pages).arg(run.pagesUndone)
                              : QString::number(run.pages);
    const std::array<QString, columns.size()> texts{
        QString::number(run.number),
        QDateTime::fromSecsSinceEpoch(run.startedAt).toString("yyyy-MM-dd HH:mm:ss"),
        fromBytes(run.description.startDirectory),
        fromBytes(run.description.searchText),
        fromBytes(run.description.replaceText),
        pages,
        stateOf(run)};
    for (std::size_t column = 0; column < texts.size(); ++column)
        table_->setItem(row, static_cast<int>(column), cell(texts[column]));
}

QString RunListDialog::stateOf(const RunRecord& run) const {
    // The qualifier is needed: a bare stateOf would find this member, which hides the free
    // function.
    switch (wendrix::stateOf(run)) {
    case RunState::Undone:
        return text(RunListText::Undone);
    case RunState::PartlyUndone:
        return text(RunListText::PartlyUndone);
    case RunState::EndedMidWay:
        return text(RunListText::EndedMidWay);
    case RunState::Done:
        break;
    }
    return text(RunListText::Finished);
}

void RunListDialog::selectionChanged() {
    undoButton_->setEnabled(chosenRun().has_value());
}

} // namespace wendrix::ui
