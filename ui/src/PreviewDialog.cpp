/*
 * Shows a preview's pages in a tree that can be filtered, with the current page's diff below and
 * the state of a collecting run. A typed filter passes from a pause timer to startFilter, to a
 * search on the dialog's own pool and back to showFiltered; filterNumber_ tells which search is
 * still wanted. Changes of row or checks reach updateDiff through diffDue_. beginCollecting and
 * endCollecting enclose a run, and cancelRequested_ carries the wish to stop it. Searches read the
 * model from another thread, so endFilterWork must run before rows are inserted or the dialog goes
 * away.
 */
#include "wendrix/ui/PreviewDialog.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/DiffHighlighter.h"
#include "wendrix/ui/FilteredPreview.h"
#include "wendrix/ui/InterfaceNumbers.h"
#include "wendrix/ui/MarkedLineDelegate.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace wendrix::ui {

namespace {

QString caption(const char* translated) {
    return QString::fromUtf8(translated);
}

std::string pagesCounted(std::size_t pages) {
    return messages::pagesCounted(static_cast<std::int64_t>(pages), interfaceNumbers);
}

std::string occurrencesCounted(std::int64_t occurrences) {
    // The bare number picks the plural form; its written form fills %1.
    return text::fill(text::trn("%1 occurrence", "%1 occurrences", occurrences),
                      {shownCountText(occurrences)});
}

} // namespace

PreviewDialog::PreviewDialog(PreviewModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("previewDialog");
    setWindowTitle(caption(text::tr("Preview")));
    // The desktop's own palette and fonts, not the main form's.
    setPalette(QApplication::palette());
    setFont(QApplication::font());

    // Widgets made here without a parent belong to the dialog once the layouts at the end take
    // them.
    filter_ = new QLineEdit;
    filter_->setObjectName("previewFilter");
    filter_->setPlaceholderText(caption(text::tr("Filter by page or line")));
    filter_->setClearButtonEnabled(true);

    filtered_ = new FilteredPreview(model_, this);
    // One thread, so a newer search waits until the outdated one has noticed its number and
    // stopped.
    filtering_.setMaxThreadCount(1);
    filterDue_ = new QTimer(this);
    filterDue_->setSingleShot(true);
    filterDue_->setInterval(filterPauseMs);
    // A key ends the filter at work at once: its list would be of an older text.
    connect(filter_, &QLineEdit::textChanged, this, [this] {
        ++filterNumber_;
        // Starting a running timer sets it back, so the search begins only after a pause in
        // typing.
        filterDue_->start();
    });
    connect(filterDue_, &QTimer::timeout, this, &PreviewDialog::startFilter);
    // The model's pages are added once, after the run: no filter may be reading them then.
    connect(&model_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &PreviewDialog::endFilterWork);

    tree_ = new QTreeView;
    tree_->setObjectName("previewTree");
    tree_->setModel(filtered_);
    tree_->setUniformRowHeights(true); // rows are laid out only when seen
    tree_->setItemDelegate(new MarkedLineDelegate(tree_));
    // Pages of one folder differ in their file names: a long path loses its middle.
    tree_->setTextElideMode(Qt::ElideMiddle);
    tree_->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree_->setColumnWidth(PreviewModel::PlaceColumn, 260);
    tree_->setColumnWidth(PreviewModel::FoundColumn, 360);

    totals_ = new QLabel;
    totals_->setObjectName("previewTotals");
    done_ = new QLabel;
    done_->setObjectName("previewDone");
    done_->hide();

    diff_ = new QPlainTextEdit;
    diff_->setObjectName("previewDiff");
    diff_->setReadOnly(true);
    diff_->setLineWrapMode(QPlainTextEdit::NoWrap);
    diff_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new DiffHighlighter(*diff_);
    diff_->setPlaceholderText(caption(text::tr("Select a page to see its changes as a diff.")));
    diffDue_ = new QTimer(this);
    // No interval is set, so it fires when control is back in the event loop: several changes in
    // one go cost one diff.
    diffDue_->setSingleShot(true);
    connect(diffDue_, &QTimer::timeout, this, &PreviewDialog::updateDiff);
    // The selection model exists only since setModel above, so this connection cannot move before
    // it.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, diffDue_,
            qOverload<>(&QTimer::start));
    connect(&model_, &PreviewModel::checksChanged, diffDue_, qOverload<>(&QTimer::start));

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName("previewSplitter");
    split->addWidget(tree_);
    split->addWidget(diff_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    progress_ = new QLabel;
    progress_->setObjectName("previewProgress");
    progress_->hide();
    cancel_ = new QPushButton(caption(text::tr("Cancel")));
    cancel_->setObjectName("cancelPreviewButton");
    cancel_->hide();
    // Only a flag is set: the collecting code asks for it after serving events, and stops by
    // itself.
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    auto* collectingRow = new QHBoxLayout;
    collectingRow->addWidget(progress_, 1);
    collectingRow->addWidget(cancel_);

    auto* buttons = new QDialogButtonBox;
    // A button with the action role makes the box emit neither accepted nor rejected, so the click
    // by itself does not close the dialog.
    replace_ =
        buttons->addButton(caption(text::tr("&Replace checked")), QDialogButtonBox::ActionRole);
    replace_->setObjectName("replaceCheckedButton");
    close_ = buttons->addButton(caption(text::tr("&Close")), QDialogButtonBox::RejectRole);
    close_->setObjectName("closePreviewButton");
    connect(replace_, &QPushButton::clicked, this, &PreviewDialog::replaceChecked);
    // reject is virtual, so this reaches the override below and Close also stops a collecting run.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&model_, &PreviewModel::checksChanged, this, &PreviewDialog::updateTotals);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(split, 1);
    layout->addLayout(collectingRow);
    layout->addWidget(totals_);
    layout->addWidget(done_);
    layout->addWidget(buttons);
    resize(960, 680);
    // Needs totals_ and replace_ to exist; it also sets whether the replace button starts out
    // enabled.
    updateTotals();
}

PreviewDialog::~PreviewDialog() {
    // A search reads the model and filterNumber_ through this, so none may outlive the members.
    endFilterWork();
}

void PreviewDialog::endFilterWork() {
    // Raised before the wait: the search sees that its number is outdated and gives up at its next
    // page, which keeps the wait short. A finished search whose result is still on its way is
    // dropped by the same number.
    ++filterNumber_;
    filtering_.waitForDone();
}

// While the pages are collected the list has none: the filter starts once they are all in.
void PreviewDialog::startFilter() {
    if (collecting_)
        return;
    const std::uint64_t number = ++filterNumber_;
    // Copied here, since the search thread must not read the widget.
    const QString text = filter_->text();
    if (text.isEmpty()) {
        showFiltered(std::nullopt);
        return;
    }
    using Work = QFutureWatcher<std::optional<PreviewSelection>>;
    auto* watcher = new Work(this);
    // Connected before setFuture, so that the end of a very short search is not missed.
    connect(watcher, &Work::finished, this, [this, watcher, number] {
        watcher->deleteLater();
        std::optional<PreviewSelection> rows = watcher->result();
        // Both tests are needed: a search stopped half-way has no rows, while one that finished
        // just before a new key has rows for the older text.
        if (rows && number == filterNumber_)
            showFiltered(std::move(rows));
    });
    watcher->setFuture(QtConcurrent::run(&filtering_, [this, text, number] {
        return selectRows(model_, text, [this, number] { return number != filterNumber_; });
    }));
}

// The list shows the rows kept, with the expanded pages and the current row kept where
// they are still shown.
void PreviewDialog::showFiltered(std::optional<PreviewSelection> selection) {
    // Rows of the filtered list move when the selection changes, so expanded pages and the current
    // row are remembered as indexes of model_ and looked up again afterwards.
    std::vector<QModelIndex> expanded;
    for (int row = 0; row < filtered_->rowCount(); ++row) {
        const QModelIndex page = filtered_->index(row, 0);
        if (tree_->isExpanded(page))
            expanded.push_back(filtered_->mapToSource(page));
    }
    const QModelIndex current = filtered_->mapToSource(tree_->currentIndex());
    filtered_->show(std::move(selection));
    for (const QModelIndex& page : expanded)
        if (const QModelIndex shown = filtered_->mapFromSource(page); shown.isValid())
            tree_->expand(shown);
    if (const QModelIndex shown = filtered_->mapFromSource(current); shown.isValid())
        tree_->setCurrentIndex(shown);
    emit filterShown();
}

void PreviewDialog::updateTotals() {
    const std::int64_t occurrences = model_.occurrenceCount();
    // TRANSLATORS: the preview's totals; %1 is "N pages", %2 "N occurrences", %3 a number.
    totals_->setText(QString::fromUtf8(
        text::fill(text::tr("%1, %2, %3 checked"),
                   {pagesCounted(model_.pageCount()), occurrencesCounted(occurrences),
                    shownCountText(model_.checkedCount())})));
    // Checks can change this at any time outside collecting, as checksChanged leads here.
    replace_->setEnabled(!collecting_ && model_.checkedCount() > 0);
}

void PreviewDialog::showDone(const QString& what) {
    done_->setText(what);
    done_->show();
    replace_->setEnabled(false); // the pages changed: a new preview shows them as they are
}

void PreviewDialog::setDiffSource(DiffSource source) {
    diffSource_ = std::move(source);
    // The page already current gets its diff from the new source without a new selection.
    diffDue_->start();
}

void PreviewDialog::updateDiff() {
    // An occurrence row gives its page too, so moving between the lines of one page keeps showing
    // that page's diff.
    const std::optional<std::size_t> page =
        model_.pageOf(filtered_->mapToSource(tree_->currentIndex()));
    if (!page || !diffSource_ || *page >= model_.pageCount()) {
        diff_->clear();
        return;
    }
    // The choice holds just the checked occurrences, which is why a change of checks also starts
    // diffDue_.
    diff_->setPlainText(
        diffSource_(model_.fileOf(*page), model_.choiceOf(*page), model_.encodingOf(*page)));
}

void PreviewDialog::beginCollecting() {
    collecting_ = true;
    // Cleared so that a cancel from an earlier run does not stop this one at once.
    cancelRequested_ = false;
    replace_->setEnabled(false);
    progress_->show();
    cancel_->show();
    showCollected();
}

void PreviewDialog::showCollected() {
    // The collected counts, not those of the list: pages enter the list only when the model
    // publishes them.
    const std::int64_t occurrences = model_.occurrencesCollected();
    // TRANSLATORS: while the preview reads the pages; %1 is "N pages", %2 "N occurrences".
    progress_->setText(QString::fromUtf8(
        text::fill(text::tr("Collecting: %1, %2 so far"),
                   {pagesCounted(model_.pagesCollected()), occurrencesCounted(occurrences)})));
}

// Call this after the model's published(): rows inserted later would end the filter started here,
// and it would not start again before the next key.
void PreviewDialog::endCollecting(bool cancelled) {
    // Comes first, because updateTotals and startFilter both test it.
    collecting_ = false;
    cancel_->hide();
    // After a cancel the label stays up to carry the notice.
    progress_->setVisible(cancelled);
    if (cancelled)
        progress_->setText(
            caption(text::tr("Collecting was cancelled: only the pages read so far are listed.")));
    updateTotals();
    if (!filter_->text().isEmpty())
        startFilter(); // typed while the pages were collected
}

// Closing the dialog while it collects ends the collecting as Cancel does.
void PreviewDialog::reject() {
    if (collecting_)
        cancelRequested_ = true;
    // The dialog closes at once, though the run that served this click may still be going until it
    // reads the flag.
    QDialog::reject();
}

} // namespace wendrix::ui
