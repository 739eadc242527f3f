// Which copy of a duplicate group survives, and the keeper question asked during marking.
#pragma once

#include "finder/DuplicateGroups.h"
#include "finder/KeeperRule.h"
#include "library/TrackRecord.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace sorrel {

// The keeper chosen for each group during a search, by match key.
using KeptSongs = std::unordered_map<std::string, TrackRecordPtr>;
// The pids of the lost tracks of a search, for asking about one copy after another.
using LostPids = std::unordered_set<std::string_view>;

// The play count that the choice compares: the stored count, 0 when there is none.
int32_t keeperPlayCount(const TrackRecord& record);
// The "added" date that the choice compares; a record without one counts as added at the
// instant the loader gives a missing date.
TrackDate keeperAddedDate(const TrackRecord& record);
// The rating that the highest rated rule compares: the stored "stars", 0 when there is none.
int32_t keeperRating(const TrackRecord& record);

// How good a copy is under a rule: the rule's own values first, then the play count, then the
// "added" date (earlier is better). A greater rank is the better copy.
struct KeeperRank {
    std::array<int64_t, 3> first{}; // lossless, bit rate, sample rate; or the rating
    int64_t plays = 0;
    int64_t addedBefore = 0; // the date turned round
    auto operator<=>(const KeeperRank&) const = default;
};
KeeperRank keeperRank(const TrackRecord& record, KeeperRule rule);

// The copy to keep of a non-empty group: the best under the rule, among equals the highest
// play count (negative counts included), among those the earliest "added", among those the
// first in group order. Lost copies are
// never chosen: the rule runs over the copies that have their files, and a group whose every
// copy is lost has no keeper (a null pointer).
const TrackRecordPtr& keeperOf(const DuplicateGroups::Group& group, const LostPids* lost = nullptr,
                               KeeperRule rule = KeeperRule::MostPlayed);

// The keeper of the group under the key, chosen on the first question and then remembered in
// keptSongs; null, and nothing remembered, when every copy is lost. The group must hold at
// least one record.
const TrackRecordPtr& keeperFor(const std::string& key, const DuplicateGroups::Group& group,
                                KeptSongs& keptSongs, const LostPids* lost = nullptr,
                                KeeperRule rule = KeeperRule::MostPlayed);

// Whether the record is the copy to keep of the group under its key: true when no group bears
// the key, false for a group of one. The keeper of a group is chosen once and remembered in
// keptSongs, so asking about every copy of a group costs one walk of the group. The rule is
// the one the groups were made under.
bool isKeeper(const TrackRecord& record, const std::string& key, const DuplicateGroups& groups,
              KeptSongs& keptSongs, const LostPids* lost = nullptr);

} // namespace sorrel
