// The item table's part of a load: records built from its rows, joined with what was read
// before them, and read in rowid ranges at the same time.
#pragma once

#include "library/FormatTable.h"
#include "library/LocationTable.h"
#include "library/TableReaders.h"
#include "library/TrackMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel {

namespace db {
class Connection;
}
class LoadRun;

// What the item rows are joined with; read before them, and only read while they are built.
struct ItemJoins {
    const TextMap<std::string>& genres;
    const std::unordered_map<int32_t, std::string>& kinds;
    const FormatTable& formats;
    const LocationTables& locations;
};

// Reads the item table into newTracks, one record per pid, with ids the pid of each record in
// the map's order; false when the load must stop. With pieces above 1 the table is split into
// that many rowid ranges, each but the first read on a connection of its own to the same file
// meanwhile; the records are filed in rowid order, so that they come out, and the same pid
// wins, as from one scan of the table. The connection's open read transaction keeps every
// piece at the same moment of the file; a piece that cannot be read beside it (the file is in
// WAL mode, another program waits to write, the range's rows fail) is read on the connection
// itself, whose failure goes to the run's report.
bool readItems(db::Connection& connection, const ItemJoins& joins, size_t pieces,
               TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run);

} // namespace sorrel
