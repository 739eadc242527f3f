// The loader's facade over LibraryLoad and LibraryDeletion, behind the sheet or in place.
#include "library/iPodLoader.h"

#include "device/iMobileDevice.h"
#include "library/LibraryDeletion.h"
#include "library/LibraryLoad.h"
#include "platform/NotificationCenter.h"
#include "progress/BehindSheet.h"
#include "progress/TaskProtocol.h"

#include <optional>
#include <utility>

namespace sorrel {

namespace {

// What the loading worker hands back. Without a thread the load runs here without the sheet,
// and the protocol's cancel flag is still the last sheet's: only a cancel of this sheet counts.
struct SheetLoad {
    LoadedLibrary library;
    bool behindSheet = false;
};

} // namespace

iPodLoader::iPodLoader(std::shared_ptr<iMobileDevice> myDevice)
    : device(std::move(myDevice))
    , paths(device ? LibraryPaths::of(*device) : LibraryPaths{})
{
}

LoadReport iPodLoader::loadTracks()
{
    SilentProgress progress;
    return loadTracks(progress);
}

LoadReport iPodLoader::loadTracks(ProgressSink& progress)
{
    LoadedLibrary loaded = LibraryLoad(device, paths).run(progress);
    // Published whole: work still holding the previous map keeps it alive.
    tracks = std::move(loaded.tracks);
    trackIDs = std::move(loaded.ids);
    loadReport = std::move(loaded.report);
    copy = std::move(loaded.desktopCopy);
    return loadReport;
}

void iPodLoader::updateDynamicInfoByPath(const std::string& path, TrackMap& tracks)
{
    LibraryLoad::addDynamicInfo(path, tracks);
}

void iPodLoader::load()
{
    tracks = std::make_shared<TrackMap>();
    trackIDs.clear();
    TaskProtocol& protocol = TaskProtocol::current();
    const ProgressSink* sheet = &protocol; // compared, never used from the worker
    std::optional<SheetLoad> done = runBehindSheetFor(
        protocol, loadingMessage, true,
        [reading = LibraryLoad(device, paths), sheet](ProgressSink& progress) {
            return std::optional<SheetLoad>(SheetLoad{reading.run(progress), &progress == sheet});
        });
    if (!done)
        return; // the sheet did not show: nothing was read
    tracks = std::move(done->library.tracks);
    trackIDs = std::move(done->library.ids);
    loadReport = std::move(done->library.report);
    copy = std::move(done->library.desktopCopy);
    if ((done->behindSheet && protocol.isCanceled()) || !loadReport.ok())
        return;
    NotificationCenter::defaultCenter().post(msgFinishLoadingTracks);
}

LibraryDeletion iPodLoader::deletion() const
{
    return LibraryDeletion(device, paths, tracks, loadReport);
}

PreparedDeletion iPodLoader::planDeletion(const std::vector<std::string>& ids) const
{
    return deletion().plan(ids);
}

bool iPodLoader::deleteByTrackIDs(std::shared_ptr<const std::vector<std::string>> ids)
{
    auto request = std::make_shared<DeletionRequest>();
    if (ids)
        request->ids = *ids;
    return deleteByTrackIDs(std::shared_ptr<const DeletionRequest>(std::move(request)));
}

bool iPodLoader::deleteByTrackIDs(std::shared_ptr<const DeletionRequest> request)
{
    if (!request)
        request = std::make_shared<const DeletionRequest>();
    deletionReport =
        runBehindSheetFor(TaskProtocol::current(), LibraryDeletion::deletingMessage, false,
                          [deleting = deletion(), request = std::move(request)](
                              ProgressSink& progress) { return deleting.run(*request, progress); });
    // The worker's report, not the flag: a Cancel that came too late to stop the commit has
    // not stopped the deletion, and the caller must load the player again.
    return !deletionReport.cancelled;
}

DeletionReport iPodLoader::deleteTracksByID(const std::vector<std::string>& ids,
                                            ProgressSink& progress)
{
    DeletionRequest request;
    request.ids = ids;
    return deleteTracksByID(request, progress);
}

DeletionReport iPodLoader::deleteTracksByID(const DeletionRequest& request, ProgressSink& progress)
{
    return deletion().run(request, progress);
}

} // namespace sorrel
