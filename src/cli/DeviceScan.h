// One run of load, search and marking over a player, without any window: the companion's view
// of a player session, with what its reports show besides.
#pragma once

#include "finder/FinderResults.h"
#include "finder/MatchKey.h"
#include "library/TrackRecord.h"
#include "library/iPodLoader.h"
#include "session/PlayerSession.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class ProgressSink;

class DeviceScan {
public:
    using ListedGroup = PlayerSession::ListedGroup;

    // mountPath is the player's folder as the reports show it.
    DeviceScan(std::shared_ptr<iPodLoader> loader, std::string mountPath, MatchCriteria criteria);

    // Loads the records, then searches and marks them. False when the load failed (see
    // loadReport()) or when cancelled: only a wait for another program's lock stops loading,
    // and a cancel at any other time during it stops the run before the search.
    bool run(ProgressSink& progress);
    const LoadReport& loadReport() const { return player.loadReport(); }

    PlayerSession& session() { return player; }
    const PlayerSession& session() const { return player; }
    const iPodLoader& loader() const { return *player.loader(); }
    const std::shared_ptr<iPodLoader>& sharedLoader() const { return player.loader(); }
    const std::string& mountPath() const { return path; }
    // The player's name from its library, read during run(); absent when it has none.
    const std::optional<std::string>& deviceName() const { return name; }
    const MatchCriteria& criteria() const { return matchCriteria; }
    const FinderResults& results() const { return player.results(); }
    size_t loadedTracks() const;

    std::vector<ListedGroup> groups() const { return player.groups(); }
    std::vector<TrackRecordPtr> checkedTracks() const { return player.checkedTracks(); }
    std::vector<TrackRecordPtr> lostTracks() const { return player.lostTracks(); }
    // Asked for every reported copy; most players have no lost track, and then no look-up.
    bool isLost(const TrackRecord& record) const
    {
        return !results().lostSongs.empty() && player.isLost(record);
    }
    const PlayerFileCheck& playerFiles() const { return player.playerFiles(); }
    // The desktop application's copy of the library against the given tracks.
    DesktopCopyCount desktopCopy(const std::vector<TrackRecordPtr>& tracks) const;

private:
    PlayerSession player;
    std::string path;
    std::optional<std::string> name;
    MatchCriteria matchCriteria;
};

} // namespace sorrel
