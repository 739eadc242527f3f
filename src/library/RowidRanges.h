// A whole-table read cut into rowid ranges, each read on a connection of its own beside the
// one whose read transaction holds the file still.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

namespace db {
class Connection;
}

// The rows whose rowid lies in [first, last].
struct RowidRange {
    int64_t first;
    int64_t last;

    // As a WHERE clause.
    std::string condition() const;
};

// The table's rowids cut into count ranges of equal width, lowest first; none when the table
// is not to be split: count below 2, a table without rowids or with fewer rowids than count,
// or a file in WAL mode, where each connection reads a moment of its own. Otherwise every
// connection opened beside this one, while its read transaction is open, reads the file as
// it does.
std::vector<RowidRange> splitRowids(db::Connection& connection, std::string_view table,
                                    size_t count);

// Opens beside to the file of connection, for reading only. It never waits for another
// program's lock: a writer waiting for the read transaction's lock would wait for it too, so
// a range it cannot read is left to connection. False when it cannot be opened.
bool openBeside(const db::Connection& connection, db::Connection& beside);

} // namespace sorrel
