// The track table's data source: its rows, cells, colours and marks, and the commands on a row,
// all read from the loaded player's records and the search's results.
#pragma once

#include "mainwindow/DesktopFiles.h"
#include "mainwindow/TrackTableDataSource.h"
#include "session/ReviewRows.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;

namespace sorrel {

class DuplicateFinder;
class TrackTableModel;
class TrackTableView;
class iPodLoader;

class TrackTableSource : public QObject, public TrackTableDataSource {
    Q_OBJECT
public:
    // Where the table finds what it shows; asked each time, so that whoever holds the loader
    // and the results can change them under the table.
    struct Inputs {
        // The loader of the player shown, null when there is none.
        std::function<const iPodLoader*()> loader;
        // The search's rows, groups and lost tracks.
        std::function<const DuplicateFinder&()> results;
    };

    // Becomes the data source of the table, whose model it makes; the summary line shows the
    // counts of the marks.
    TrackTableSource(TrackTableView& table, QLabel& summaryLine, Inputs inputs,
                     QObject* parent = nullptr);
    ~TrackTableSource() override;

    TrackTableModel* model() const { return tableModel; }

    int numberOfRowsInTableView() const override;
    std::optional<TrackValue> objectValueForTableColumn(const std::string& columnId,
                                                        int row) const override;
    std::optional<QColor> willDisplayCell(const std::string& columnId, int row) const override;
    void setObjectValue(const TrackValue& value, const std::string& columnId, int row) override;
    RowLook rowLook(int row) const override;
    std::pair<int, int> rowsSharingCheck(int row) const override;
    std::optional<TrackValue> rawValueForTableColumn(const std::string& columnId,
                                                     int row) const override;

    // The cell backgrounds of the title column.
    static QColor lostColour();
    static QColor duplicateColour();

    // Reads the rows again and puts a keyboard user on the first one.
    void reload();
    const ReviewRows& reviewRows() const { return review; }
    // "47 of 90 tracks checked · 612 MB to free · 43 groups", as the summary line shows it.
    std::string summaryText() const;
    // What the desktop application's copy of the library lists of the checked tracks, as the
    // summary line adds it; "" when there is nothing to say.
    std::string desktopCopyText() const;

    // The mark helpers: back to the automatic marks, nothing checked, and each given row's
    // check turned over.
    void markAutomatically();
    void unmarkAll();
    void invertMarks(const std::vector<int>& rows);
    // Keep This Copy: the row becomes the only unchecked copy of its group, every other copy
    // checked; the user's marks, like clicks. Nothing for a lost row or a row of no group.
    bool canKeepOnlyRow(int row) const;
    void keepOnlyRow(int row);

    // The selected rows; the one row the row commands act on: the single selected row, else -1.
    std::vector<int> selectedRows() const;
    int singleSelectedRow() const;
    // The row's audio file on the player, "" when the row has none.
    std::string fileOfRow(int row) const;
    // Whether the row's track has a file to play or show: a lost track has none.
    bool rowHasFile(int row) const;
    // Opens the row's file with the desktop's player, or shows it in the file manager; an
    // alert says when the desktop could not.
    bool playRow(int row) const;
    bool showRowInFolder(int row) const;
    // The desktop that takes the rows' files; the session's bus and its programs unless set.
    void setDesktop(DesktopFiles files) { desktop = std::move(files); }
    void copyLocationOfRow(int row) const;

    // Writes the rows as CSV to the file; the reason it could not, else "".
    std::string exportList(const std::string& path) const;

private:
    TrackRecordPtr recordForRow(int row) const;
    // Alerts with the failure; true when there was none.
    static bool tellFailure(const DesktopFiles::Failure& failure);
    // After the marks changed behind the table's back: the flags, the summary, the rows.
    void checksChanged();
    void updateSummary();

    TrackTableView& table;
    QLabel& summary;
    Inputs inputs;
    TrackTableModel* tableModel;
    ReviewRows review;
    std::optional<DesktopFiles> desktop; // set by tests; the session's bus is reached lazily
    bool summaryScheduled = false;
};

} // namespace sorrel
