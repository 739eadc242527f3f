// Cutting a table into rowid ranges, and the connections that read them.
#include "library/RowidRanges.h"

#include "library/Database.h"

#include <chrono>

namespace sorrel {

std::string RowidRange::condition() const
{
    return "rowid BETWEEN " + std::to_string(first) + " AND " + std::to_string(last);
}

std::vector<RowidRange> splitRowids(db::Connection& connection, std::string_view table,
                                    size_t count)
{
    if (count < 2)
        return {};
    db::Rows mode = connection.query("PRAGMA journal_mode");
    if (!mode.next() || mode.textOrEmpty(0) == "wal")
        return {};
    mode.close();
    // A table without rowids, or a view, fails here and is read whole. Each bound on its own
    // is one look at the table's b-tree; both in one aggregate would scan the whole table.
    std::string name(1, '"');
    name.append(table).push_back('"');
    db::Rows bounds = connection.query("SELECT (SELECT min(rowid) FROM " + name +
                                       "), (SELECT max(rowid) FROM " + name + ")");
    if (!bounds.next() || bounds.isNull(0))
        return {};
    const int64_t lowest = bounds.int64(0);
    const int64_t highest = bounds.int64(1);
    const uint64_t width = static_cast<uint64_t>(highest) - static_cast<uint64_t>(lowest);
    if (width < count)
        return {};
    const uint64_t step = width / count;
    std::vector<RowidRange> ranges;
    uint64_t first = static_cast<uint64_t>(lowest);
    for (size_t i = 0; i < count; ++i) {
        const uint64_t last = i + 1 == count ? static_cast<uint64_t>(highest) : first + step - 1;
        ranges.push_back({static_cast<int64_t>(first), static_cast<int64_t>(last)});
        first = last + 1;
    }
    return ranges;
}

bool openBeside(const db::Connection& connection, db::Connection& beside)
{
    beside.setWaitPolicy({std::chrono::milliseconds(0), {}, {}});
    return beside.open(connection.filePath(), db::OpenMode::ReadOnly);
}

} // namespace sorrel
