// Reads a player's three library databases into track records, and deletes tracks from them.
#pragma once

#include <QtGlobal>

#include "library/DeletionPlanner.h"
#include "library/DeletionReport.h"
#include "library/DeletionRequest.h"
#include "library/DesktopLibraryCopy.h"
#include "library/LibraryPaths.h"
#include "library/LoadReport.h"
#include "library/TrackMap.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class LibraryDeletion;
struct LoadedLibrary;
class MusicFolders;
class iMobileDevice;
class ProgressSink;

class iPodLoader {
public:
    // initWithDevice: keeps the device and builds the three database paths; opens nothing.
    explicit iPodLoader(std::shared_ptr<iMobileDevice> device);

    static constexpr const char* loadingMessage =
        QT_TRANSLATE_NOOP("Progress", "Loading iPod tracks...");
    static constexpr const char* waitingMessage = QT_TRANSLATE_NOOP(
        "Progress", "Waiting for another program to release the player's library\u2026");

    // Main thread: loads behind the task protocol's sheet, then posts msgFinishLoadingTracks
    // unless the user cancelled or the load failed (see lastLoadReport()). The worker reads
    // into a library of its own, which this loader takes over once the sheet has closed.
    void load();
    // Reads the databases and fills allTracks and allTrackIDs; writes nothing on the player.
    // A read error in any query fails the load: the containers are left empty and the report
    // says what could not be read. Waits for another program's lock tell progress and stop on
    // its cancel; nothing else looks at it. Callable on any thread without a window.
    LoadReport loadTracks(ProgressSink& progress);
    LoadReport loadTracks();
    // The same, listing the device's music folders beside the databases for the search that
    // follows at once (takeMusicFolders()).
    LoadReport loadTracksAndList(ProgressSink& progress);
    // Adds "stars" and "playCount" from the item_stats table of the given Dynamic.itdb.
    static void updateDynamicInfoByPath(const std::string& path, TrackMap& tracks);

    // Main thread: deletes behind the sheet; false when the user's Cancel stopped the
    // deletion before its commit, so that nothing was deleted. The report is then in
    // lastDeletionReport(). The worker holds the records and the paths itself, never this
    // loader.
    bool deleteByTrackIDs(std::shared_ptr<const std::vector<std::string>> ids);
    bool deleteByTrackIDs(std::shared_ptr<const DeletionRequest> request);
    // Deletes the tracks' rows in one transaction, reporting k of N before each track, then
    // removes their files ("Removing files...", no longer cancellable). Nothing is written
    // when the load read the library with errors, a database fails its check, or a cancel
    // comes before the commit. Callable on any thread without a window.
    DeletionReport deleteTracksByID(const DeletionRequest& request, ProgressSink& progress);
    DeletionReport deleteTracksByID(const std::vector<std::string>& ids, ProgressSink& progress);
    // The files that deleting the tracks would remove and keep, checked on the volume now;
    // writes nothing.
    PreparedDeletion planDeletion(const std::vector<std::string>& ids) const;
    // The report of the last deletion behind the sheet.
    const DeletionReport& lastDeletionReport() const { return deletionReport; }
    // The report of the last loadTracks(), a default one before the first: a read error
    // makes a deletion refuse.
    const LoadReport& lastLoadReport() const { return loadReport; }
    // The desktop application's copy of the library as the last load found it.
    const DesktopLibraryCopy& desktopCopy() const { return copy; }
    // The listing of the last loadTracksAndList(), once; null after it was taken or when the
    // load did not list.
    std::shared_ptr<const MusicFolders> takeMusicFolders() { return std::move(folders); }

    // The loaded records, shared so that work still running on them keeps them alive.
    std::shared_ptr<TrackMap> allTracks() const { return tracks; }
    const std::vector<std::string>& allTrackIDs() const { return trackIDs; }

    const std::shared_ptr<iMobileDevice>& myDevice() const { return device; }
    const std::string& libPath() const { return paths.library; }
    const std::string& dynPath() const { return paths.dynamic; }
    const std::string& locPath() const { return paths.locations; }

private:
    // The deletion of the tracks loaded now.
    LibraryDeletion deletion() const;
    // Takes over what a load read.
    LoadReport take(LoadedLibrary loaded);

    std::shared_ptr<iMobileDevice> device;
    LibraryPaths paths;
    std::shared_ptr<TrackMap> tracks = std::make_shared<TrackMap>();
    std::vector<std::string> trackIDs;
    LoadReport loadReport;
    DesktopLibraryCopy copy;
    std::shared_ptr<const MusicFolders> folders;
    DeletionReport deletionReport;
};

} // namespace sorrel
