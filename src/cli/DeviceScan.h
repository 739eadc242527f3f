// One run of load, search and marking over a player, without any window.
#pragma once

#include "finder/DuplicateGroups.h"
#include "finder/FinderResults.h"
#include "finder/MatchKey.h"
#include "library/TrackRecord.h"
#include "library/iPodLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace sorrel {

class ProgressSink;

class DeviceScan {
public:
    // A group of two or more copies as the table lists it.
    struct ListedGroup {
        std::string key;
        DuplicateGroups::Group tracks;
    };

    // mountPath is the player's folder as the reports show it.
    DeviceScan(std::shared_ptr<iPodLoader> loader, std::string mountPath, MatchCriteria criteria);

    // Loads the records, then searches and marks them. False when the load failed (see
    // loadReport()) or when cancelled: only a wait for another program's lock stops loading,
    // and a cancel at any other time during it stops the run before the search.
    bool run(ProgressSink& progress);
    const LoadReport& loadReport() const { return library->lastLoadReport(); }

    const iPodLoader& loader() const { return *library; }
    const std::shared_ptr<iPodLoader>& sharedLoader() const { return library; }
    const std::string& mountPath() const { return path; }
    // The player's name from its library, read during run(); absent when it has none.
    const std::optional<std::string>& deviceName() const { return name; }
    const MatchCriteria& criteria() const { return matchCriteria; }
    const FinderResults& results() const { return found; }
    size_t loadedTracks() const;

    // The groups of two or more, in the order of the listed tracks.
    std::vector<ListedGroup> groups() const;
    // The listed records whose mark says delete, in the order of the listed tracks, each once.
    std::vector<TrackRecordPtr> checkedTracks() const;
    // The records of the lost tracks, in load order.
    std::vector<TrackRecordPtr> lostTracks() const;
    bool isLost(const TrackRecord& record) const;
    // The unlisted files, the entries left alone, and whether the music folder could be read.
    const PlayerFileCheck& playerFiles() const { return found.files; }

private:
    std::shared_ptr<iPodLoader> library;
    std::string path;
    std::optional<std::string> name;
    MatchCriteria matchCriteria;
    FinderResults found;
    std::unordered_set<std::string> lost;
};

} // namespace sorrel
