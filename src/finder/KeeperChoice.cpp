// The keeper rules: the chosen rule first, then most played, then oldest, then first met.
#include "finder/KeeperChoice.h"

#include "library/AudioFormat.h"

namespace sorrel {

int32_t keeperPlayCount(const TrackRecord& record)
{
    return record.int32(TrackKey::playCount).value_or(0);
}

TrackDate keeperAddedDate(const TrackRecord& record)
{
    return record.date(TrackKey::added).value_or(TrackDate{});
}

int32_t keeperRating(const TrackRecord& record)
{
    return record.int32(TrackKey::stars).value_or(0);
}

KeeperRank keeperRank(const TrackRecord& record, KeeperRule rule)
{
    KeeperRank rank;
    switch (rule) {
    case KeeperRule::MostPlayed:
        break;
    case KeeperRule::BestQuality: {
        const AudioQuality quality = AudioFormat::qualityOf(record);
        rank.first = {quality.lossless ? 1 : 0, quality.bitRate, quality.sampleRate};
        break;
    }
    case KeeperRule::HighestRated:
        rank.first = {keeperRating(record), 0, 0};
        break;
    }
    rank.plays = keeperPlayCount(record);
    // Earlier is better: the rank compares the date turned round (~ cannot overflow).
    rank.addedBefore = ~keeperAddedDate(record).secondsSince2001;
    return rank;
}

namespace {

const TrackRecordPtr noKeeper;

bool isLost(const TrackRecordPtr& record, const LostPids* lost)
{
    return lost && lost->count(record->pid()) > 0;
}

} // namespace

const TrackRecordPtr& keeperOf(const DuplicateGroups::Group& group, const LostPids* lost,
                               KeeperRule rule)
{
    // The best rank starts from the first copy with its file rather than from nothing, so that
    // a group whose counts are all negative (a damaged statistics table) still keeps one copy.
    auto copy = group.begin();
    while (copy != group.end() && isLost(*copy, lost))
        ++copy;
    if (copy == group.end())
        return noKeeper;
    const TrackRecordPtr* best = &*copy;
    KeeperRank bestRank = keeperRank(**best, rule);
    for (++copy; copy != group.end(); ++copy) {
        if (isLost(*copy, lost))
            continue;
        const KeeperRank rank = keeperRank(**copy, rule);
        // Strictly better only: an equal copy later in the group never displaces the first.
        if (rank > bestRank) {
            best = &*copy;
            bestRank = rank;
        }
    }
    return *best;
}

const TrackRecordPtr& keeperFor(const std::string& key, const DuplicateGroups::Group& group,
                                KeptSongs& keptSongs, const LostPids* lost, KeeperRule rule)
{
    if (const auto kept = keptSongs.find(key); kept != keptSongs.end())
        return kept->second;
    const TrackRecordPtr& keeper = keeperOf(group, lost, rule);
    if (!keeper)
        return noKeeper;
    return keptSongs.emplace(key, keeper).first->second;
}

bool isKeeper(const TrackRecord& record, const std::string& key, const DuplicateGroups& groups,
              KeptSongs& keptSongs, const LostPids* lost)
{
    if (const auto kept = keptSongs.find(key); kept != keptSongs.end())
        return kept->second.get() == &record;
    const DuplicateGroups::Group group = groups.find(key);
    if (group.empty())
        return true;
    if (group.size() < 2)
        return false;
    const TrackRecordPtr& keeper = keeperFor(key, group, keptSongs, lost, groups.criteria().keepBy);
    return keeper && keeper.get() == &record;
}

} // namespace sorrel
