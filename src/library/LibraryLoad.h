// Loading a player's library: its three databases joined in memory, one record per item.
#pragma once

#include "device/MusicFolders.h"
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
    // The listing of the music folders, when the load was asked to make it; null otherwise.
    std::shared_ptr<const MusicFolders> musicFolders;
};

// Holds what a load needs by value, so that it can run on a worker that outlives its caller.
class LibraryLoad {
public:
    // How the three databases are read: each on a thread of its own, joined once all are
    // read, or one after the other on the calling thread. Both give the same records in the
    // same order, and the same report.
    enum class Reading { AtOnce, OneByOne };

    // device may be null: the databases are then read at the paths alone.
    LibraryLoad(std::shared_ptr<const iMobileDevice> device, LibraryPaths paths,
                Reading reading = Reading::AtOnce);

    // Also lists the device's music folders, beside the databases, for a search that follows
    // the load at once (a listing kept longer would tell of files as they were).
    void listMusicFolders(bool list) { listing = list; }

    // Into how many rowid ranges reading at once splits the item table, each read on a thread
    // and a connection of its own; by default one for each processor it may run on, up to eight.
    // The location table, shorter and read meanwhile, is split into half as many.
    void readItemsInPieces(size_t count) { itemPieces = count; }

    // Reads the databases; writes nothing on the player. A read error in any query fails the
    // load and the report says what could not be read. Waits for another program's lock tell
    // progress and stop on its cancel; nothing else looks at it. Callable on any thread.
    LoadedLibrary run(ProgressSink& progress) const;

    // Adds "stars" and "playCount" from the item_stats table of the given Dynamic.itdb.
    static void addDynamicInfo(const std::string& path, TrackMap& tracks);

private:
    LoadedLibrary readOneByOne(ProgressSink& progress) const;
    LoadedLibrary readAtOnce(ProgressSink& progress) const;

    std::shared_ptr<const iMobileDevice> device;
    LibraryPaths paths;
    Reading reading;
    bool listing = false;
    size_t itemPieces;
};

} // namespace sorrel
