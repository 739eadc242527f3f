// The match key: the text that makes two tracks duplicates when it is equal for both.
#pragma once

#include "finder/KeeperRule.h"
#include "library/TrackRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace sorrel {

// Which fields take part in the key. The defaults are the settings store's defaults; the
// search takes the value it is given.
struct MatchCriteria {
    bool useTitle = true;
    bool useArtist = true;
    bool useAlbum = true;
    bool useExtension = false;
    // Each text part is compared folded (see LooseText.h) instead of byte for byte.
    bool looseMatch = false;
    // Copies whose lengths lie further apart than DuplicateGroups::lengthTolerance are not
    // duplicates. The length is no part of the key: the search cuts groups after filing.
    bool useLength = false;
    // Which copy of each group stays. No part of the key: it only picks within a group.
    KeeperRule keepBy = KeeperRule::MostPlayed;
    // After the name match (and the length guard), copies whose audio differs are split
    // apart; see SoundComparison.h.
    bool useSound = false;
    // Tracks are grouped by their audio alone, whatever their names; only copies of about
    // the same length are compared. The name parts then take no part in the key.
    bool soundOnly = false;

    bool operator==(const MatchCriteria&) const = default;
};

// The value itself when it is a text of one character or more; otherwise a fresh identifier,
// so that an unknown field never makes two tracks equal.
std::string uniqueValueForKey(const std::optional<std::string_view>& value);

// The key of the record under the given criteria. Each enabled part is followed by "-"; values
// are taken byte for byte (no case folding, trimming or escaping) unless looseMatch asks for
// their folded form. A value that folds to nothing (only punctuation, say) is taken as it is.
// A record without "ext" while the extension takes part gets a fresh identifier there, like an
// unknown title: a track whose file type is unknown is never taken for a copy of another.
// With soundOnly every record gets soundOnlyKey: the audio alone splits that one group.
std::string keyForTrack(const TrackRecord& record, const MatchCriteria& criteria);

// The key under which a search by sound alone files every record before splitting.
inline constexpr const char* soundOnlyKey = "same sound-";

} // namespace sorrel
