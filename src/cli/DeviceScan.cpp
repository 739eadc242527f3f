// Loading and searching a player in the calling thread, with the sheet's messages and cancel
// points.
#include "cli/DeviceScan.h"

#include "device/iMobileDevice.h"
#include "progress/TaskProtocol.h"

#include <utility>

namespace sorrel {

// Runs load, search and marking as one blocking call on a single player session, and answers later
// questions from what that run left there. The loader, path and criteria are set once, here.
DeviceScan::DeviceScan(std::shared_ptr<iPodLoader> loader, std::string mountPath,
                       MatchCriteria criteria)
    : player(std::move(loader))
    , path(std::move(mountPath))
    , matchCriteria(criteria)
{
}

bool DeviceScan::run(ProgressSink& progress)
{
    if (!player.load(progress).ok())
        return false;
    // Without a device the name stays absent, and the JSON report then writes null for it.
    if (const auto& device = player.device())
        name = device->name();
    if (progress.isCanceled())
        return false;
    return player.search(matchCriteria, progress);
}

size_t DeviceScan::loadedTracks() const
{
    return player.loader()->allTracks()->size();
}

DesktopCopyCount DeviceScan::desktopCopy(const std::vector<TrackRecordPtr>& tracks) const
{
    // These are views rather than copies of the pids, so the vector goes no further than the call
    // below.
    std::vector<std::string_view> pids;
    pids.reserve(tracks.size());
    for (const TrackRecordPtr& record : tracks)
        pids.push_back(record->pid());
    return player.desktopCopyCount(pids);
}

} // namespace sorrel
