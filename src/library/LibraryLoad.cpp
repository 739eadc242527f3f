// The order of a load's reads, and what is kept of a load that failed.
#include "library/LibraryLoad.h"

#include "device/iMobileDevice.h"
#include "library/Database.h"
#include "library/LoadRun.h"
#include "library/ProgressWait.h"
#include "library/TableReaders.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <sched.h>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>
#include <utility>

namespace sorrel {

namespace {

// Nothing of a library that could not be read whole is shown or acted on.
void dropUnlessWhole(LoadedLibrary& loaded, bool read)
{
    if (read && loaded.report.ok())
        return;
    loaded.tracks = std::make_shared<TrackMap>();
    loaded.ids.clear();
    loaded.desktopCopy = {};
    loaded.musicFolders.reset();
}

// The report of reads that ran at the same time, as if they had run one after the other: the
// first failure in the reading order counts, and a read after it tells nothing.
void mergeReport(LoadReport& into, const LoadReport& from)
{
    if (!into.ok())
        return;
    into.error = from.error;
    into.errorTable = from.errorTable;
    into.cancelled = from.cancelled;
    into.interruptedWrite = into.interruptedWrite || from.interruptedWrite;
    into.readFromCopy = into.readFromCopy || from.readFromCopy;
}

// The processors this process may run on, which a container or taskset can make fewer than
// the machine has.
size_t processorsToRunOn()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return static_cast<size_t>(CPU_COUNT(&allowed));
    return std::thread::hardware_concurrency();
}

} // namespace

LibraryLoad::LibraryLoad(std::shared_ptr<const iMobileDevice> playerDevice,
                         LibraryPaths libraryPaths, Reading libraryReading)
    : device(std::move(playerDevice))
    , paths(std::move(libraryPaths))
    , reading(libraryReading)
    , itemPieces(std::clamp<size_t>(processorsToRunOn(), 1, 8))
{
}

LoadedLibrary LibraryLoad::run(ProgressSink& progress) const
{
    return reading == Reading::AtOnce ? readAtOnce(progress) : readOneByOne(progress);
}

LoadedLibrary LibraryLoad::readOneByOne(ProgressSink& progress) const
{
    LoadedLibrary loaded;
    LoadReport& report = loaded.report;
    LoadRun run(device.get(), progress, report);
    bool read = false;
    {
        LocationTables locationTables;
        read = run.read(paths.locations, false,
                        [&](db::Connection& c) { return readLocations(c, locationTables, run); });
        read = read && run.read(paths.library, true, [&](db::Connection& c) {
            return readLibrary(c, locationTables, *loaded.tracks, loaded.ids, run);
        });
    }
    read = read && run.read(paths.dynamic, false, [&](db::Connection& c) {
        readDynamic(c, *loaded.tracks, run);
        return report.ok();
    });
    dropUnlessWhole(loaded, read);
    report.recordsLoaded = static_cast<int64_t>(loaded.tracks->size());
    if (device && report.ok()) {
        loaded.desktopCopy = DesktopLibraryCopy::read(*device);
        if (listing)
            loaded.musicFolders = std::make_shared<const MusicFolders>(
                MusicFolders::list(device->fullPath(std::string()), device->iTunesControlPath()));
    }
    return loaded;
}

LoadedLibrary LibraryLoad::readAtOnce(ProgressSink& progress) const
{
    // Every read on a thread of its own, with a connection of its own; the item rows wait for
    // the locations, and the play counts join the records once both are there. The waits for
    // another program's lock share one message, and the progress's cancel stops every one.
    const db::WaitPolicy policy =
        sharedProgressWaitPolicy(progress, iPodLoader::loadingMessage, true);
    const iMobileDevice* player = device.get();

    struct LocationsRead {
        LoadReport report;
        LocationTables tables;
        bool read = false;
    };
    std::promise<const LocationTables*> locationsPromise;
    std::shared_future<const LocationTables*> locationsReady = locationsPromise.get_future();
    LocationsRead locations;
    auto locationsDone = std::async(std::launch::async, [&] {
        LoadRun run(player, policy, locations.report);
        locations.read = run.read(paths.locations, false, [&](db::Connection& c) {
            return readLocations(c, locations.tables, run, std::max<size_t>(itemPieces / 2, 1));
        });
        locationsPromise.set_value(locations.read && locations.report.ok() ? &locations.tables
                                                                           : nullptr);
    });

    struct DynamicRead {
        LoadReport report;
        DynamicRows rows;
        bool read = false;
    };
    DynamicRead dynamic;
    auto dynamicDone = std::async(std::launch::async, [&] {
        LoadRun run(player, policy, dynamic.report);
        dynamic.read = run.read(paths.dynamic, false, [&](db::Connection& c) {
            readDynamic(c, dynamic.rows, run);
            return dynamic.report.ok();
        });
    });

    // Read whatever the databases say; kept only when they are read whole.
    std::future<DesktopLibraryCopy> copyDone;
    std::future<MusicFolders> foldersDone;
    if (device) {
        copyDone =
            std::async(std::launch::async, [player] { return DesktopLibraryCopy::read(*player); });
        if (listing)
            foldersDone = std::async(std::launch::async, [player] {
                return MusicFolders::list(player->fullPath(std::string()),
                                          player->iTunesControlPath());
            });
    }

    LoadedLibrary loaded;
    LoadReport libraryReport;
    bool read = false;
    {
        LoadRun run(player, policy, libraryReport);
        read = run.read(paths.library, true, [&](db::Connection& c) {
            return readLibrary(
                c, [&] { return locationsReady.get(); }, itemPieces, *loaded.tracks, loaded.ids,
                run);
        });
    }
    locationsDone.get();
    dynamicDone.get();

    LoadReport& report = loaded.report;
    mergeReport(report, locations.report);
    mergeReport(report, libraryReport);
    report.itemRows = libraryReport.itemRows;
    read = locations.read && read;
    if (read && report.ok()) {
        mergeReport(report, dynamic.report);
        read = dynamic.read;
        dynamic.rows.applyTo(*loaded.tracks);
    }
    // The locations' tables go before the threads' other results are taken over.
    locations.tables = {};
    dynamic.rows.clear();
    if (copyDone.valid())
        loaded.desktopCopy = copyDone.get();
    if (foldersDone.valid())
        loaded.musicFolders = std::make_shared<const MusicFolders>(foldersDone.get());
    dropUnlessWhole(loaded, read);
    report.recordsLoaded = static_cast<int64_t>(loaded.tracks->size());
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
