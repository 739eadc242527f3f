// What the review table tells beside its cells: each row's group, why its keeper was kept,
// which groups would lose every copy, and the counts of the summary line.
#pragma once

#include "finder/DuplicateGroups.h"
#include "finder/KeeperChoice.h"
#include "finder/SoundSource.h"
#include "library/TrackMap.h"
#include "library/TrackRecord.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sorrel {

class iMobileDevice;

class ReviewRows {
public:
    struct Summary {
        size_t tracks = 0;
        size_t checked = 0;
        uint64_t bytesToFree = 0;
        size_t groups = 0;
        // Groups whose every copy is checked: songs that would leave the player altogether.
        size_t groupsLosingEveryCopy = 0;
        bool operator==(const Summary&) const = default;
    };

    // Reads the rows of the table (group after group, then the lost tracks) and their groups.
    // With the player, a row's size is that of its file on the volume, as a deletion frees
    // it (0 for a file that is not there); without, the size the library gives.
    void rebuild(const std::vector<std::string>& tracks, const TrackMap& records,
                 const DuplicateGroups& groups, const std::vector<std::string>& lostSongs,
                 const iMobileDevice* player = nullptr);
    void clear();
    // The comparison of sound behind the rows: each copy's similarity to its kept copy, and
    // the copies whose sound could not be compared with the reason (both by pid). Call after
    // rebuild().
    void setSound(const std::unordered_map<std::string, double>& similarity,
                  const SoundReadings* readings);
    // A check changed somewhere; the counts are read again when next asked for.
    void checksChanged() { stale = true; }

    size_t rowCount() const { return rows.size(); }
    // The position of the row's group among the listed groups; -1 for a row of no group.
    int groupOf(int row) const;
    // The first and last row of the row's group; the row alone when it has none.
    std::pair<int, int> groupRows(int row) const;
    // Whether the row is its group's kept copy; whether it is a lost track.
    bool isKeeper(int row) const;
    bool isLost(int row) const;
    // Whether every copy of the row's group is checked.
    bool losesEveryCopy(int row) const;
    // "kept: most plays (40)" on the kept copy, "file missing" on a lost track, else "". With
    // the sound compared, a line more: "sounds 97% like the kept copy", or why its sound was
    // not compared ("sound not compared: silent").
    std::string toolTip(int row) const;
    Summary summary() const;

    // "47 of 90 tracks checked · 612 MB to free · 43 groups", and " · 2 songs would lose every
    // copy" when some would; "" for an empty table.
    static std::string summaryText(const Summary& summary);
    // Why the keeper of the group was kept under the rule, as its tooltip says it: "kept: best
    // quality (256 kbps AAC; the others 128 kbps MP3)", "kept: highest rated (5 stars)", or,
    // when the rule left copies tied, the plays, the date or the group's order; "kept: the only
    // copy with its file" when the others are lost. "" for a group
    // whose every copy is lost. In English unless inUserLanguage: the companion's JSON holds it.
    static std::string keeperReason(const DuplicateGroups::Group& group,
                                    KeeperRule rule = KeeperRule::MostPlayed,
                                    const LostPids* lost = nullptr, bool inUserLanguage = false);

private:
    struct Row {
        TrackRecordPtr record;
        int group = -1;
        bool lost = false;
        bool keeper = false;
        uint64_t size = 0;
        std::string sound;
    };
    struct Group {
        int firstRow = 0;
        int lastRow = 0;
        std::vector<TrackRecordPtr> members;
        const TrackRecord* keeper = nullptr;
        std::string keeperReason;
        bool losesEveryCopy = false;
    };

    void recount() const;

    std::vector<Row> rows;
    mutable std::vector<Group> listedGroups;
    mutable Summary counts;
    mutable bool stale = false;
};

} // namespace sorrel
