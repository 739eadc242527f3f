// Loading a player's library: its three databases joined in memory, one record per item.
#pragma once

#include "library/DesktopLibraryCopy.h"
#include "library/LibraryPaths.h"
#include "library/LoadReport.h"
#include "library/TrackMap.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class iMobileDevice;
class ProgressSink;

// What one load read: kept whole, or empty containers when it failed or was cancelled.
struct LoadedLibrary {
    std::shared_ptr<TrackMap> tracks = std::make_shared<TrackMap>();
    // The pid of each record, in the map's order.
    std::vector<std::string> ids;
    LoadReport report;
    // The desktop application's copy of the library, read beside the databases.
    DesktopLibraryCopy desktopCopy;
};

// Holds what a load needs by value, so that it can run on a worker that outlives its caller.
class LibraryLoad {
public:
    // device may be null: the databases are then read at the paths alone.
    LibraryLoad(std::shared_ptr<const iMobileDevice> device, LibraryPaths paths);

    // Reads the databases; writes nothing on the player. A read error in any query fails the
    // load and the report says what could not be read. Waits for another program's lock tell
    // progress and stop on its cancel; nothing else looks at it. Callable on any thread.
    LoadedLibrary run(ProgressSink& progress) const;

    // Adds "stars" and "playCount" from the item_stats table of the given Dynamic.itdb.
    static void addDynamicInfo(const std::string& path, TrackMap& tracks);

private:
    std::shared_ptr<const iMobileDevice> device;
    LibraryPaths paths;
};

} // namespace sorrel
