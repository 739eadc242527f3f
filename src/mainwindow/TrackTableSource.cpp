// The track table's data source: its rows, cells, colours and marks, and the commands on a row,
// all read from the loaded player's records and the search's results.
#include "mainwindow/TrackTableSource.h"

#include "device/iMobileDevice.h"
#include "finder/DuplicateFinder.h"
#include "finder/DuplicateSearch.h"
#include "library/AudioFormat.h"
#include "library/TrackFields.h"
#include "library/iPodLoader.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"
#include "session/DesktopCopyLine.h"
#include "session/TrackListCsv.h"
#include "settings/Settings.h"
#include "util/SaveFile.h"
#include "util/TextFormat.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <unordered_set>

namespace sorrel {

// Feeds the track table by asking the loader and the search results afresh on each call. A row is
// a position in the results' track list, and recordForRow turns the identifier found there into
// the loader's record. What concerns a row's group (its band, its flags, whether it is the keeper)
// comes from review, which reload() rebuilds before it resets the model, so reload() has to follow
// a change of player or results. Marks live in the records: the mark commands write them there
// directly and finish in checksChanged(), while a click arrives through setObjectValue.
TrackTableSource::TrackTableSource(TrackTableView& tableView, QLabel& summaryLine, Inputs sources,
                                   QObject* parent)
    : QObject(parent)
    , table(tableView)
    , summary(summaryLine)
    , inputs(std::move(sources))
    , tableModel(new TrackTableModel(*this, this))
{
    // The model goes in first, because the header has no sections to measure, widen or fix until
    // it knows the columns.
    table.setModel(tableModel);
    // The methods here take a row as its place in the search's results, and nothing maps a sorted
    // order back to that place.
    table.setSortingEnabled(false);
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
    table.horizontalHeader()->setHighlightSections(false);
    table.horizontalHeader()->setStretchLastSection(true);
    const auto& columns = TrackTableModel::columns();
    // Never narrower than its title, which a translation may make longer.
    for (size_t i = 0; i < columns.size(); ++i)
        table.setColumnWidth(static_cast<int>(i),
                             std::max(columns[i].width, table.horizontalHeader()->sectionSizeHint(
                                                            static_cast<int>(i))));
    table.horizontalHeader()->setSectionResizeMode(TrackTableModel::checkedColumn,
                                                   QHeaderView::Fixed);
}

TrackTableSource::~TrackTableSource() = default;

// Null for a row outside the results or without a loader, so callers test the pointer. It does not
// ask whether the search is still loading; invertMarks, fileOfRow and rowHasFile compare the row
// with numberOfRowsInTableView() first for that reason.
TrackRecordPtr TrackTableSource::recordForRow(int row) const
{
    const auto& rows = inputs.results().tracks();
    const iPodLoader* loader = inputs.loader();
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || !loader)
        return nullptr;
    return loader->allTracks()->find(rows[static_cast<size_t>(row)]);
}

int TrackTableSource::numberOfRowsInTableView() const
{
    const DuplicateFinder& results = inputs.results();
    // A search that is loading counts as an empty table whatever its list already holds, which
    // also stops the loops over rows in this class.
    if (results.isloading())
        return 0;
    return static_cast<int>(results.tracks().size());
}

std::optional<TrackValue> TrackTableSource::objectValueForTableColumn(const std::string& columnId,
                                                                      int row) const
{
    const TrackRecordPtr record = recordForRow(row);
    if (!record)
        return std::nullopt;
    if (columnId == "duration") {
        // The length may be stored in either integer width. A missing value, or one of another
        // type, leaves 0, so the cell shows a time of zero and is not blank.
        int64_t milliseconds = 0;
        if (const auto value = record->value(TrackKey::duration)) {
            if (const auto* wide = std::get_if<int64_t>(&*value))
                milliseconds = *wide;
            else if (const auto* narrow = std::get_if<int32_t>(&*value))
                milliseconds = *narrow;
        }
        return TrackValue(stringOfTime(static_cast<int32_t>(milliseconds)));
    }
    if (columnId == "added") {
        const auto added = record->date(TrackKey::added);
        if (!added)
            return std::nullopt;
        return TrackValue(stringWithDate(*added));
    }
    if (columnId == "quality") {
        std::string quality = AudioFormat::qualityText(*record);
        if (quality.empty())
            return std::nullopt;
        return TrackValue(std::move(quality));
    }
    // Any other column identifier is itself the record's key, so a new plain column needs no
    // branch here.
    return record->value(columnId);
}

QColor TrackTableSource::lostColour()
{
    return QColor(254, 255, 207);
}

QColor TrackTableSource::duplicateColour()
{
    return QColor(175, 216, 255);
}

std::optional<QColor> TrackTableSource::willDisplayCell(const std::string& columnId, int row) const
{
    if (columnId != "title")
        return std::nullopt;
    const TrackRecordPtr record = recordForRow(row);
    if (!record)
        return std::nullopt;
    const DuplicateFinder& results = inputs.results();
    // Lost is asked before duplicated: a lost copy that also belongs to a group takes the lost
    // colour.
    if (results.IsLostTrack(*record))
        return lostColour();
    if (results.IsDuplicatedTrack(*record))
        return duplicateColour();
    return std::nullopt;
}

void TrackTableSource::setObjectValue(const TrackValue& value, const std::string& columnId, int row)
{
    // Only the check can be edited; a value for another column, or one that is not a bool, changes
    // nothing.
    if (columnId != "checked")
        return;
    const TrackRecordPtr record = recordForRow(row);
    const bool* checked = std::get_if<bool>(&value);
    if (record && checked) {
        record->setBoolean(TrackKey::checked, *checked);
        review.checksChanged();
        // Space on many selected rows edits them one by one: the counts are taken once, when
        // the edits are over.
        if (!summaryScheduled) {
            // The flag lets one timer serve a whole run of edits: with 50 rows flipped, the first
            // queues the update and the other 49 find it queued. The zero timeout fires once
            // control is back in the event loop, and having this object as its context drops the
            // call if the object is destroyed first.
            summaryScheduled = true;
            QTimer::singleShot(0, this, [this] { updateSummary(); });
        }
    }
}

TrackTableDataSource::RowLook TrackTableSource::rowLook(int row) const
{
    RowLook look;
    // The results can change before reload() has rebuilt review, so the row is checked against
    // both sizes; a row unknown to either gets the plain default look.
    if (row < 0 || row >= numberOfRowsInTableView() ||
        static_cast<size_t>(row) >= review.rowCount())
        return look;
    // Groups 0, 2 and 4 stay plain, 1, 3 and 5 are banded. A row of no group has a negative
    // number, and -1 % 2 is -1 in C++, not 1, so it stays plain too.
    look.banded = review.groupOf(row) % 2 == 1;
    look.flagged = review.losesEveryCopy(row);
    look.keeper = review.isKeeper(row);
    look.lost = review.isLost(row);
    look.toolTip = review.toolTip(row);
    return look;
}

std::pair<int, int> TrackTableSource::rowsSharingCheck(int row) const
{
    return review.groupRows(row);
}

// Sorting needs numbers where objectValueForTableColumn gives text, so size and quality are worked
// out here and the other columns hand over the stored value. Unknown size or quality gives
// nothing, not zero.
std::optional<TrackValue> TrackTableSource::rawValueForTableColumn(const std::string& columnId,
                                                                   int row) const
{
    const TrackRecordPtr record = recordForRow(row);
    if (!record)
        return std::nullopt;
    if (columnId == "size") {
        if (const auto bytes = TrackFields::sizeBytes(*record))
            return TrackValue(*bytes);
        return std::nullopt;
    }
    if (columnId == "quality") {
        // Sorted as the best quality rule ranks the copies, kept as one number.
        const AudioQuality quality = AudioFormat::qualityOf(*record);
        if (!quality.known)
            return std::nullopt;
        // Three ranks share one integer, the weightiest highest: the lossless bit at 62, the bit
        // rate from bit 24, the sample rate below it. A lossy 320 with 44100 gives 320 * 16777216
        // + 44100 = 5368753220, above 256 with 48000 at 4295015296. The order holds as long as the
        // sample rate stays under 16777216, or it would spill into the bit rate.
        return TrackValue((quality.lossless ? int64_t{1} << 62 : 0) +
                          (int64_t{quality.bitRate} << 24) + quality.sampleRate);
    }
    return record->value(columnId);
}

void TrackTableSource::reload()
{
    const iPodLoader* loader = inputs.loader();
    const DuplicateFinder& results = inputs.results();
    if (loader && !results.isloading()) {
        // Review must be current before the model is reloaded below, since the view then asks
        // rowLook for the rows, and rowLook reads review.
        review.rebuild(results.tracks(), *loader->allTracks(), results.duplicateSongs(),
                       results.lostSongs(), loader->myDevice().get());
        review.setSound(results.lastResults().similarity, results.lastResults().sound.get());
    } else
        review.clear();
    tableModel->reload();
    // A keyboard user starts on the first row; the arrows go on from there.
    if (tableModel->rowCount() > 0 && !table.currentIndex().isValid())
        table.setCurrentIndex(tableModel->index(0, TrackTableModel::columnOf("title")));
    updateSummary();
}

std::string TrackTableSource::summaryText() const
{
    // The copy is spoken of without rows too: after a clean it lists what the player lost.
    const std::string copy = desktopCopyText();
    if (numberOfRowsInTableView() == 0)
        return copy;
    return ReviewRows::summaryText(review.summary()) + (copy.empty() ? "" : " \u00b7 " + copy);
}

std::string TrackTableSource::desktopCopyText() const
{
    const iPodLoader* loader = inputs.loader();
    if (!loader)
        return {};
    std::vector<std::string_view> checked;
    std::unordered_set<std::string_view> seen;
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        const TrackRecordPtr record = recordForRow(row);
        // The insert comes last in the condition, so only checked tracks enter the set. A track
        // with two rows is counted once: its second insert reports false.
        if (record && record->isChecked() && seen.insert(record->pid()).second)
            checked.push_back(record->pid());
    }
    return DesktopCopyLine::aboutChecked(
        DesktopCopyCount::of(loader->desktopCopy(), checked, *loader->allTracks()));
}

void TrackTableSource::updateSummary()
{
    // Cleared first, so that the next edit can queue an update again. When reload() or
    // checksChanged() gets here ahead of a queued timer, that timer merely takes the counts once
    // more.
    summaryScheduled = false;
    summary.setText(QString::fromStdString(summaryText()));
    // The line can outgrow a narrow window; the whole of it stays one pointer away.
    summary.setToolTip(summary.text());
}

void TrackTableSource::checksChanged()
{
    // The records were changed without going through the model, so review is brought up to date
    // first and the view is told afterwards; it would otherwise repaint from old flags.
    review.checksChanged();
    const int rows = tableModel->rowCount();
    // Without rows there is no bottom right cell to name. With rows the whole table is announced,
    // because one check can alter the look of its group's other rows.
    if (rows > 0)
        Q_EMIT tableModel->dataChanged(tableModel->index(0, 0),
                                       tableModel->index(rows - 1, tableModel->columnCount() - 1));
    updateSummary();
}

void TrackTableSource::markAutomatically()
{
    const iPodLoader* loader = inputs.loader();
    if (!loader || numberOfRowsInTableView() == 0)
        return;
    // The same marking as after the search, so the keepers are the same copies.
    const DuplicateFinder& results = inputs.results();
    KeptSongs kept;
    SilentProgress quiet;
    // The keeper list and the silent progress serve this call alone; the table learns of the new
    // marks from checksChanged() below.
    markingStage(results.tracks(), *loader->allTracks(), results.duplicateSongs(),
                 results.lostSongs(), kept, quiet);
    checksChanged();
}

void TrackTableSource::unmarkAll()
{
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        if (const TrackRecordPtr record = recordForRow(row))
            record->setBoolean(TrackKey::checked, false);
    }
    checksChanged();
}

void TrackTableSource::invertMarks(const std::vector<int>& rows)
{
    std::vector<TrackRecordPtr> records;
    for (const int row : rows) {
        // Only the upper end is tested here; a negative row gets a null record from recordForRow
        // and is skipped there.
        if (row >= numberOfRowsInTableView())
            continue;
        if (TrackRecordPtr record = recordForRow(row))
            records.push_back(std::move(record));
    }
    // A track listed twice (a lost copy of a group) turns over once.
    std::sort(records.begin(), records.end());
    // Unique drops only neighbours, hence the sort by pointer. A track on rows 3 and 9 would
    // otherwise be flipped twice and end as it began.
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (const TrackRecordPtr& record : records)
        record->setBoolean(TrackKey::checked, !record->isChecked());
    checksChanged();
}

bool TrackTableSource::canKeepOnlyRow(int row) const
{
    // The range is tested first, so review is asked only about a row the table has. A negative
    // group number means the row is in no group.
    return row >= 0 && row < numberOfRowsInTableView() && review.groupOf(row) >= 0 &&
           !review.isLost(row);
}

void TrackTableSource::keepOnlyRow(int row)
{
    if (!canKeepOnlyRow(row))
        return;
    const TrackRecordPtr kept = recordForRow(row);
    if (!kept)
        return;
    const auto [first, last] = review.groupRows(row);
    for (int member = first; member <= last; ++member) {
        // With rows 4 to 6 as the group and 5 kept, 4 and 6 become checked and 5 unchecked.
        // Records are compared, not row numbers, so a second row of the kept track could not check
        // it again.
        if (const TrackRecordPtr record = recordForRow(member))
            record->setBoolean(TrackKey::checked, record != kept);
    }
    checksChanged();
}

std::vector<int> TrackTableSource::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

int TrackTableSource::singleSelectedRow() const
{
    const QModelIndexList rows = table.selectionModel()->selectedRows();
    if (rows.size() != 1)
        return -1;
    return rows.front().row();
}

std::string TrackTableSource::fileOfRow(int row) const
{
    const TrackRecordPtr record = row < numberOfRowsInTableView() ? recordForRow(row) : nullptr;
    const iPodLoader* loader = inputs.loader();
    if (!record || !loader || !loader->myDevice())
        return {};
    const auto location = record->text(TrackKey::location);
    if (!location || location->empty())
        return {};
    return loader->myDevice()->fullPath(std::string(*location));
}

bool TrackTableSource::rowHasFile(int row) const
{
    const TrackRecordPtr record = row < numberOfRowsInTableView() ? recordForRow(row) : nullptr;
    return record && !inputs.results().IsLostTrack(*record) && !fileOfRow(row).empty();
}

bool TrackTableSource::playRow(int row) const
{
    if (!rowHasFile(row))
        return false;
    // Either branch yields a temporary, a copy of the set desktop or a new one, which lives until
    // the statement ends.
    return tellFailure((desktop ? *desktop : DesktopFiles()).play(fileOfRow(row)));
}

bool TrackTableSource::showRowInFolder(int row) const
{
    if (!rowHasFile(row))
        return false;
    return tellFailure((desktop ? *desktop : DesktopFiles()).showInFolder(fileOfRow(row)));
}

bool TrackTableSource::tellFailure(const DesktopFiles::Failure& failure)
{
    if (failure.message.empty())
        return true;
    Settings::MsgBox(
        Settings::Alert{Settings::Alert::Kind::Warning, failure.message, failure.details, {}});
    return false;
}

void TrackTableSource::copyLocationOfRow(int row) const
{
    const std::string file = fileOfRow(row);
    if (!file.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(file));
}

std::string TrackTableSource::exportList(const std::string& path) const
{
    std::vector<TrackRecordPtr> rows;
    std::vector<TrackListCsv::ReviewPlace> places;
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        // A null record is added as well, so that rows and places keep the same length and entry n
        // of both describes row n.
        rows.push_back(recordForRow(row));
        // Groups count from 0 in review and from 1 in the list; -1, for no group, comes out as 0.
        places.push_back({review.groupOf(row) + 1, review.isKeeper(row), review.isLost(row)});
    }
    const std::string csv = TrackListCsv::document(rows, places);
    return saveFile(path, csv);
}

} // namespace sorrel
