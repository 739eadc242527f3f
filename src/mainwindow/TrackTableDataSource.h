// What the track table asks of its data source: row count, cell values, cell colours and edits.
#pragma once

#include "library/TrackRecord.h"

#include <QColor>

#include <optional>
#include <string>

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
};

} // namespace sorrel
