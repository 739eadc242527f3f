// Loading and searching a player in the calling thread, with the sheet's messages and cancel
// points.
#include "cli/DeviceScan.h"

#include "device/iMobileDevice.h"
#include "finder/DuplicateSearch.h"
#include "progress/TaskProtocol.h"

#include <utility>

namespace sorrel {

DeviceScan::DeviceScan(std::shared_ptr<iPodLoader> loader, std::string mountPath,
                       MatchCriteria criteria)
    : library(std::move(loader))
    , path(std::move(mountPath))
    , matchCriteria(criteria)
{
}

bool DeviceScan::run(ProgressSink& progress)
{
    progress.startTask(iPodLoader::loadingMessage, true);
    if (!library->loadTracks(progress).ok())
        return false;
    if (const auto& device = library->myDevice())
        name = device->name();
    if (progress.isCanceled())
        return false;
    found = findAndMark(*library->allTracks(), matchCriteria, progress, library->myDevice().get());
    lost = std::unordered_set<std::string>(found.lostSongs.begin(), found.lostSongs.end());
    return !found.canceled;
}

size_t DeviceScan::loadedTracks() const
{
    return library->allTracks()->size();
}

std::vector<DeviceScan::ListedGroup> DeviceScan::groups() const
{
    std::vector<ListedGroup> listed;
    const DuplicateGroups& groupsByKey = *found.duplicateSongs;
    for (const size_t position : groupsByKey.listedOrder())
        listed.push_back({groupsByKey.keyAt(position), groupsByKey.groupAt(position)});
    return listed;
}

std::vector<TrackRecordPtr> DeviceScan::checkedTracks() const
{
    std::vector<TrackRecordPtr> checked;
    // A lost copy of a group is listed twice, among its group and among the lost tracks.
    std::unordered_set<std::string_view> seen;
    const TrackMap& tracks = *library->allTracks();
    for (const std::string& pid : found.tracks) {
        const TrackRecordPtr record = tracks.find(pid);
        if (record && record->isChecked() && seen.insert(pid).second)
            checked.push_back(record);
    }
    return checked;
}

std::vector<TrackRecordPtr> DeviceScan::lostTracks() const
{
    std::vector<TrackRecordPtr> records;
    const TrackMap& tracks = *library->allTracks();
    for (const std::string& pid : found.lostSongs) {
        if (TrackRecordPtr record = tracks.find(pid))
            records.push_back(std::move(record));
    }
    return records;
}

bool DeviceScan::isLost(const TrackRecord& record) const
{
    return lost.count(std::string(record.pid())) > 0;
}

} // namespace sorrel
