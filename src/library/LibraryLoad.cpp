// The order of a load's reads, and what is kept of a load that failed.
#include "library/LibraryLoad.h"

#include "device/iMobileDevice.h"
#include "library/Database.h"
#include "library/LoadRun.h"
#include "library/TableReaders.h"
#include "progress/TaskProtocol.h"

#include <utility>

namespace sorrel {

// Reads the locations, library and dynamic databases in that order through one LoadRun, which
// shares the progress and the report. The order is fixed by the data: readLibrary() takes the
// location tables and fills the tracks and ids, and readDynamic() then works on those tracks. Each
// read starts only if the one before it succeeded.
LibraryLoad::LibraryLoad(std::shared_ptr<const iMobileDevice> playerDevice,
                         LibraryPaths libraryPaths)
    : device(std::move(playerDevice))
    , paths(std::move(libraryPaths))
{
}

LoadedLibrary LibraryLoad::run(ProgressSink& progress) const
{
    LoadedLibrary loaded;
    LoadReport& report = loaded.report;
    LoadRun run(device.get(), progress, report);
    bool read = false;
    {
        // The inner scope frees the location tables before the dynamic database is read.
        LocationTables locationTables;
        read = run.read(paths.locations, false,
                        [&](db::Connection& c) { return readLocations(c, locationTables, run); });
        loaded.ids.reserve(locationTables.locations.size());
        read = read && run.read(paths.library, true, [&](db::Connection& c) {
            return readLibrary(c, locationTables, *loaded.tracks, loaded.ids, run);
        });
    }
    // The lambda takes its success from the report, where readDynamic() leaves its errors.
    read = read && run.read(paths.dynamic, false, [&](db::Connection& c) {
        readDynamic(c, *loaded.tracks, run);
        return report.ok();
    });
    if (!read || !report.ok()) {
        // Nothing of a library that could not be read whole is shown or acted on.
        loaded.tracks = std::make_shared<TrackMap>();
        loaded.ids.clear();
    }
    report.recordsLoaded = static_cast<int64_t>(loaded.tracks->size());
    if (device && report.ok())
        loaded.desktopCopy = DesktopLibraryCopy::read(*device);
    return loaded;
}

// Works on tracks the caller already has. Errors end in a local report that is dropped, and tracks
// is not cleared after a failure.
void LibraryLoad::addDynamicInfo(const std::string& path, TrackMap& tracks)
{
    SilentProgress progress;
    LoadReport ignored;
    LoadRun run(nullptr, progress, ignored);
    run.read(path, false, [&](db::Connection& c) {
        readDynamic(c, tracks, run);
        return ignored.ok();
    });
}

} // namespace sorrel
