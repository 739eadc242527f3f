// What the track table asks of its data source: row count, cell values, cell colours and edits.
#pragma once

#include "library/TrackRecord.h"

#include <QColor>

#include <optional>
#include <string>
#include <utility>

namespace sorrel {

class TrackTableDataSource {
public:
    virtual ~TrackTableDataSource() = default;

    virtual int numberOfRowsInTableView() const = 0;
    // The value the cell of the column (a record key, or "duration"/"added" as text) shows.
    virtual std::optional<TrackValue> objectValueForTableColumn(const std::string& columnId,
                                                                int row) const = 0;
    // The background of the cell, absent when it draws none.
    virtual std::optional<QColor> willDisplayCell(const std::string& columnId, int row) const = 0;
    // An edit of the cell; only the check column takes one.
    virtual void setObjectValue(const TrackValue& value, const std::string& columnId, int row) = 0;

    // How a row reads beyond its values: the faint band of every other group (outside the
    // title column), the flag of a group whose every copy is checked, and its tooltip.
    struct RowLook {
        bool banded = false;
        bool flagged = false;
        // The group's kept copy; a track whose file is not there.
        bool keeper = false;
        bool lost = false;
        std::string toolTip;
    };
    virtual RowLook rowLook(int row) const = 0;
    // The first and last row whose look follows the row's check (its group's rows).
    virtual std::pair<int, int> rowsSharingCheck(int row) const = 0;
    // The record's own value under the column's key, as sorting wants it: the length in
    // milliseconds, the date itself, the size as a number of bytes.
    virtual std::optional<TrackValue> rawValueForTableColumn(const std::string& columnId,
                                                             int row) const = 0;
};

} // namespace sorrel
