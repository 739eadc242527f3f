// The per-table readers of a load, one whole-table query each.
#pragma once

#include "library/LocationTable.h"
#include "library/TrackMap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorrel {

namespace db {
class Connection;
}
class LoadRun;

// The music folders and file locations of Locations.itdb are read first, then the items with
// their genres, file kinds and formats of Library.itdb, then the play counts of Dynamic.itdb.

// What Locations.itdb says about the items' files, read before the items.
struct LocationTables {
    std::unordered_map<int32_t, std::string> basePaths;
    LocationTable locations;
};

// Reads base_location and location into tables, the location rows in that many rowid ranges at
// the same time (see RowidRanges.h). False when the load must stop.
bool readLocations(db::Connection& connection, LocationTables& tables, LoadRun& run,
                   size_t pieces = 1);

// Reads genre_map, location_kind_map, avformat_info and item into newTracks (a library without
// avformat_info gives records without "audioFormat", "bitRate" and "sampleRate"), one record per
// pid, and ids with the pid of each record in the map's order. False when the load must stop.
bool readLibrary(db::Connection& connection, const LocationTables& locationTables,
                 TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run);
// The same, with the location tables asked for only when the item rows need them, so that they
// can still be read elsewhere meanwhile (null from locationTables stops the load), and the item
// table read in that many pieces at the same time (see readItems).
bool readLibrary(db::Connection& connection,
                 const std::function<const LocationTables*()>& locationTables, size_t pieces,
                 TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run);

// Adds "stars" and "playCount" from item_stats to the records it names; a failure goes to the
// run's report.
void readDynamic(db::Connection& connection, TrackMap& tracks, LoadRun& run);

// The rows of item_stats in the table's order, read while the records are not there yet.
class DynamicRows {
public:
    void add(std::string_view pid, int32_t stars, int32_t playCount);
    void clear();
    // Gives the records their "stars" and "playCount" as readDynamic does, row by row.
    void applyTo(TrackMap& tracks) const;

private:
    struct Row {
        uint32_t offset;
        uint32_t length;
        int32_t stars;
        int32_t playCount;
    };
    std::string pids; // one after the other
    std::vector<Row> rows;
};

// Reads item_stats into rows; a failure goes to the run's report.
void readDynamic(db::Connection& connection, DynamicRows& rows, LoadRun& run);

} // namespace sorrel
