/*
 * Gathers the occurrences found on each page and offers them as a tree of two levels, pages with
 * their occurrences below, each with a check box. A page is filled by a PageGatherer, passes
 * through adopt into pending_, and reaches the visible pages_ only in published, so views see one
 * insertion. Checks are kept per occurrence, with counts per page and for the whole model that
 * setData keeps in step through check. plan and choiceOf turn the checks into what a run is to
 * replace.
 */
#include "wendrix/ui/PreviewModel.h"

#include "wendrix/text/Text.h"
#include "wendrix/ui/InterfaceNumbers.h"

namespace wendrix::ui {

namespace {

// Page rows carry no id; an occurrence row carries its page's index + 1.
constexpr quintptr pageRow = 0;

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// One page's occurrences as the list keeps them.
class PreviewModel::PageGatherer : public OccurrenceListener {
public:
    void pageBegins(const std::string& path, const std::string& file,
                    const std::string& encoding) override {
        // Everything is reset, so nothing of an earlier page is left over.
        page = Page{path, file, encoding, {}, {}, {}, 0};
        ended = false;
    }
    void occurrence(const FoundOccurrence& occurrence) override;
    void pageEnds(const PageGuard& guard) override {
        page.guard = guard;
        // Counts every occurrence as checked, which rests on Found starting out checked. Flags and
        // count must agree here, since check() later only moves the count by one for each change.
        page.checked = static_cast<std::int64_t>(page.found.size());
        // Listed pages are kept without growing further, so the spare room from appending is given
        // back.
        page.found.shrink_to_fit();
        page.text.shrink_to_fit();
        ended = true;
    }

    Page page;
    bool ended = false; // a page that failed half-way is not listed
};

namespace {

// Where text is in the page's text: where the occurrence before had it, or appended.
std::size_t keptOnce(std::string& pageText, std::size_t lastAt, std::size_t lastSize, bool hasLast,
                     std::string_view text) {
    // Only the occurrence just before is compared. For two hits in "foo foo", both replaced to
    // give the same shown text "bar bar", the first stores the line at 0 and the new text at 7;
    // the second finds both again and adds nothing, so 14 bytes serve both.
    if (hasLast && std::string_view(pageText).substr(lastAt, lastSize) == text)
        return lastAt;
    // A position is kept rather than a view, because a later append may move the text in memory.
    const std::size_t at = pageText.size();
    pageText.append(text);
    return at;
}

} // namespace

void PreviewModel::PageGatherer::occurrence(const FoundOccurrence& occurrence) {
    const bool hasLast = !page.found.empty();
    const Found last = hasLast ? page.found.back() : Found{};
    Found found;
    // The finder's own number, which choiceOf hands back to name the occurrence; the row in the
    // list does not replace it.
    found.number = occurrence.number;
    found.line = occurrence.line;
    found.lineAt = keptOnce(page.text, last.lineAt, last.lineSize, hasLast, occurrence.shownLine);
    found.lineSize = occurrence.shownLine.size();
    found.newAt = keptOnce(page.text, last.newAt, last.newSize, hasLast, occurrence.shownNew);
    found.newSize = occurrence.shownNew.size();
    // Position and size count bytes within the shown line, as lineOf cuts it; both must fit in 32
    // bits.
    found.shownColumn = static_cast<std::uint32_t>(occurrence.shownColumn);
    found.shownSize = static_cast<std::uint32_t>(occurrence.shownSize);
    page.found.push_back(found);
}

PreviewModel::PreviewModel(QObject* parent) : QAbstractItemModel(parent) {}

PreviewModel::~PreviewModel() = default;

void PreviewModel::showPathsBelow(const std::string& directory) {
    below_ = directory;
    // The closing slash makes the prefix end at a folder: "/site" becomes "/site/", which does not
    // match "/site2/a.html".
    if (!below_.empty() && below_.back() != '/')
        below_ += '/';
}

void PreviewModel::pageBegins(const std::string& path, const std::string& file,
                              const std::string& encoding) {
    // A page that was begun but never ended is dropped here, when the next one begins.
    current_ = std::make_unique<PageGatherer>();
    current_->pageBegins(path, file, encoding);
}

void PreviewModel::occurrence(const FoundOccurrence& occurrence) {
    current_->occurrence(occurrence);
}

void PreviewModel::pageEnds(const PageGuard& guard) {
    current_->pageEnds(guard);
    // current_ is empty after this, so occurrence and pageEnds may be called only after another
    // pageBegins.
    adopt(std::move(current_));
}

std::unique_ptr<OccurrenceListener> PreviewModel::forOnePage() {
    // The gatherer touches none of the model's state while it is filled; its page counts only once
    // it is handed to adopt.
    return std::make_unique<PageGatherer>();
}

// Pages without an occurrence are not listed.
void PreviewModel::adopt(std::unique_ptr<OccurrenceListener> page) {
    // The cast is unchecked: adopt may be given only a listener from forOnePage or the model's own
    // current_.
    auto* gathered = static_cast<PageGatherer*>(page.get());
    if (!gathered->ended || gathered->page.found.empty())
        return;
    pendingOccurrences_ += gathered->page.checked;
    pending_.push_back(std::move(gathered->page));
}

void PreviewModel::published() {
    if (pending_.empty())
        return;
    const int first = static_cast<int>(pages_.size());
    // The last row is inclusive: with 3 pages listed and 2 pending, rows 3 to 4 are announced.
    // This must come before pages_ changes, as the dialog uses the signal to end a search that is
    // reading the pages.
    beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
    for (Page& page : pending_) {
        // Counted before the move below, which takes the occurrences out of page.
        occurrences_ += static_cast<std::int64_t>(page.found.size());
        checked_ += page.checked;
        pages_.push_back(std::move(page));
    }
    pending_.clear();
    pendingOccurrences_ = 0;
    endInsertRows();
    // Sent after the insertion is complete, so that listeners read the new rows and totals.
    emit checksChanged();
}

QModelIndex PreviewModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(pages_.size()) ? createIndex(row, column, pageRow)
                                                     : QModelIndex();
    // Occurrences are leaves, so nothing lies below them.
    if (parent.internalId() != pageRow)
        return {};
    const auto page = static_cast<std::size_t>(parent.row());
    if (row >= static_cast<int>(pages_[page].found.size()))
        return {};
    // Occurrence 2 of page 4 gets row 2 and id 5. The added 1 keeps the occurrences of page 0
    // apart from page rows, whose id is 0.
    return createIndex(row, column, static_cast<quintptr>(page) + 1);
}

QModelIndex PreviewModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == pageRow)
        return {};
    // Undoes the id made in index(): id 5 leads back to page row 4. The parent is given in column
    // 0, the only column with children.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, pageRow);
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(pages_.size());
    // By Qt's convention children hang on the first column only; the other cells of a page row
    // report none.
    if (parent.internalId() != pageRow || parent.column() != 0)
        return 0;
    return static_cast<int>(pages_[static_cast<std::size_t>(parent.row())].found.size());
}

int PreviewModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.internalId() == pageRow)
        return pageData(static_cast<std::size_t>(index.row()), index.column(), role);
    // Neither id nor row is checked against the list, so an index must come from this model and
    // its present rows.
    const Page& page = pages_[index.internalId() - 1];
    return foundData(page, page.found[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant PreviewModel::pageData(std::size_t row, int column, int role) const {
    const Page& page = pages_[row];
    if (role == Qt::CheckStateRole && column == PlaceColumn)
        return stateOf(page);
    // The tool tip repeats the path, since a narrow column may show it shortened.
    if (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && column == PlaceColumn))
        return {};
    switch (column) {
    case PlaceColumn:
        return utf8(shownPathOf(row));
    case FoundColumn:
        // The number found, whether checked or not.
        return shownCount(static_cast<std::int64_t>(page.found.size()));
    default:
        return utf8(page.encoding);
    }
}

MarkedLine PreviewModel::lineOf(const Page& page, const Found& found, int column) {
    const std::string_view line = std::string_view(page.text).substr(found.lineAt, found.lineSize);
    const auto text = [](std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    // Both columns share the text before and after the match and differ in the middle. For the
    // line "say foo now" with column 4, size 3 and new text "bar", the found column gives "say ",
    // "foo", " now" and the other "say ", "bar", " now".
    const std::string_view marked =
        column == FoundColumn ? line.substr(found.shownColumn, found.shownSize)
                              : std::string_view(page.text).substr(found.newAt, found.newSize);
    // The cuts are made in bytes before decoding, so they must fall between characters. Column
    // plus size may not pass the end of the line, or substr throws.
    return {text(line.substr(0, found.shownColumn)), text(marked),
            text(line.substr(found.shownColumn + found.shownSize))};
}

QVariant PreviewModel::foundData(const Page& page, const Found& found, int column, int role) const {
    if (column == PlaceColumn) {
        if (role == Qt::CheckStateRole)
            return found.checked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return QString::fromUtf8(text::fill(text::tr("line %1"), {std::to_string(found.line)}));
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The row goes through cutAround, while the tool tip below takes the line whole.
        return cutAround(lineOf(page, found, column)).plain();
    case PiecesRole:
        return cutAround(lineOf(page, found, column)).pieces();
    case Qt::ToolTipRole:
        return lineOf(page, found, column).plain();
    default:
        return {};
    }
}

bool PreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != PlaceColumn)
        return false;
    // Anything but Unchecked counts as on, a partial state included.
    const bool on = value.toInt() != Qt::Unchecked;
    if (index.internalId() == pageRow) {
        Page& page = pages_[static_cast<std::size_t>(index.row())];
        // A page has no check of its own: setting it sets all its occurrences, and stateOf derives
        // its box from them.
        for (Found& found : page.found)
            check(page, found, on);
        // The boxes below change with the page's, so views must be told of that range as well as
        // of the page row.
        if (!page.found.empty())
            emit dataChanged(this->index(0, 0, index),
                             this->index(static_cast<int>(page.found.size()) - 1, 0, index),
                             {Qt::CheckStateRole});
        emit dataChanged(index, index, {Qt::CheckStateRole});
    } else {
        Page& page = pages_[index.internalId() - 1];
        check(page, page.found[static_cast<std::size_t>(index.row())], on);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        // The page's box depends on its count, so one occurrence can change it too.
        const QModelIndex pageIndex = parent(index);
        emit dataChanged(pageIndex, pageIndex, {Qt::CheckStateRole});
    }
    emit checksChanged();
    return true;
}

void PreviewModel::check(Page& page, Found& found, bool on) {
    // Leaving unchanged ones alone keeps the counts right: checking a whole page of 3 with 1
    // already checked adds 2, not 3, to both counts.
    if (found.checked == on)
        return;
    found.checked = on;
    const int step = on ? 1 : -1;
    page.checked += step;
    checked_ += step;
}

Qt::CheckState PreviewModel::stateOf(const Page& page) const {
    // Of 3 occurrences, 0 checked gives Unchecked, 1 or 2 PartiallyChecked and 3 Checked.
    if (page.checked == 0)
        return Qt::Unchecked;
    return page.checked == static_cast<std::int64_t>(page.found.size()) ? Qt::Checked
                                                                        : Qt::PartiallyChecked;
}

Qt::ItemFlags PreviewModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == PlaceColumn)
        flags |= Qt::ItemIsUserCheckable;
    // Automatic rather than user tristate: the partial state follows from the occurrences and is
    // not one a click should choose.
    if (index.internalId() == pageRow && index.column() == PlaceColumn)
        flags |= Qt::ItemIsAutoTristate;
    return flags;
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Each heading names first what a page row shows, then what an occurrence row shows.
    switch (section) {
    case PlaceColumn:
        return QString::fromUtf8(text::tr("Page / line"));
    case FoundColumn:
        return QString::fromUtf8(text::tr("Occurrences / line as found"));
    default:
        return QString::fromUtf8(text::tr("Encoding / line as it will be"));
    }
}

RunPlan PreviewModel::plan() const {
    RunPlan plan;
    // Pages with nothing checked stay out of the plan. The key is the page's file, not the path
    // shown in the list.
    for (std::size_t page = 0; page < pages_.size(); ++page)
        if (pages_[page].checked > 0)
            plan.pages.emplace(pages_[page].file, choiceOf(page));
    return plan;
}

PageChoice PreviewModel::choiceOf(std::size_t page) const {
    const Page& listed = pages_[page];
    // The guard taken when the page was read goes along with the choice. With nothing checked,
    // picked stays empty, which the dialog's diff can ask for.
    PageChoice choice{listed.guard, {}, {}, {}};
    for (const Found& found : listed.found)
        if (found.checked)
            choice.picked.push_back(found.number);
    return choice;
}

std::optional<std::size_t> PreviewModel::pageOf(const QModelIndex& index) const {
    // An index of the filtered list is refused, as its rows number the pages differently; callers
    // map it to this model first.
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    return index.internalId() == pageRow ? static_cast<std::size_t>(index.row())
                                         : static_cast<std::size_t>(index.internalId() - 1);
}

} // namespace wendrix::ui

namespace wendrix::ui {

std::string_view PreviewModel::shownPathOf(std::size_t page) const {
    const std::string_view path = pages_[page].path;
    // Only the shown path is shortened: below "/site/", "/site/a/b.html" reads "a/b.html", and a
    // path elsewhere stays whole. The view points into the page, so it holds only while the list
    // is unchanged.
    return !below_.empty() && path.starts_with(below_) ? path.substr(below_.size()) : path;
}

std::string_view PreviewModel::shownLineOf(std::size_t page, std::size_t occurrence) const {
    const Page& listed = pages_[page];
    const Found& found = listed.found[occurrence];
    // Occurrences that share a stored line get views with the same start; the filter compares that
    // address to read such a line only once.
    return std::string_view(listed.text).substr(found.lineAt, found.lineSize);
}

} // namespace wendrix::ui
