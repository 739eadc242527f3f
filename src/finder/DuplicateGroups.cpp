// Filing records under their match keys while keeping the order in which groups appeared.
#include "finder/DuplicateGroups.h"

#include "finder/SoundComparison.h"

#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace sorrel {

namespace {

// The length in milliseconds; absent when the record has none (0 is no length either).
std::optional<int64_t> lengthOf(const TrackRecord& record)
{
    const auto value = record.value(TrackKey::duration);
    if (!value)
        return std::nullopt;
    int64_t milliseconds = 0;
    // The length may be stored in 64 or 32 bits. A value of another type leaves the 0 in place and
    // so counts as no length.
    if (const auto* wide = std::get_if<int64_t>(&*value))
        milliseconds = *wide;
    else if (const auto* narrow = std::get_if<int32_t>(&*value))
        milliseconds = *narrow;
    if (milliseconds <= 0)
        return std::nullopt;
    return milliseconds;
}

// For each copy of the group, in group order, the part it belongs to (0 for the first).
std::vector<size_t> lengthParts(const std::vector<TrackRecordPtr>& group)
{
    std::vector<std::pair<int64_t, size_t>> byLength;
    byLength.reserve(group.size());
    for (size_t i = 0; i < group.size(); ++i) {
        if (const auto length = lengthOf(*group[i]))
            byLength.emplace_back(*length, i);
    }
    std::sort(byLength.begin(), byLength.end());
    // Copies without a length never reach the loop below and stay in part 0, together with the
    // shortest copies.
    std::vector<size_t> parts(group.size(), 0);
    size_t part = 0;
    // Neighbours in the sorted list are compared, not the ends of a part, so lengths chain: with a
    // tolerance T, copies of lengths L, L + T and L + 2T share one part although the outer two lie
    // 2T apart.
    for (size_t k = 1; k < byLength.size(); ++k) {
        if (byLength[k].first - byLength[k - 1].first > DuplicateGroups::lengthTolerance)
            ++part;
        parts[byLength[k].second] = part;
    }
    return parts;
}

// One copy with a usable reading. The reading is borrowed from the caller's readings, which must
// outlive the split.
struct SoundCopy {
    size_t index;   // in the group
    int64_t length; // milliseconds; -1 when unknown
    const SoundReading* reading;
};

// For each copy of the group, in group order, the part it belongs to by sound.
std::vector<size_t> soundParts(const std::vector<TrackRecordPtr>& group,
                               const SoundReadings& readings, bool aloneWhenUnread,
                               bool withinLength)
{
    constexpr size_t unplaced = static_cast<size_t>(-1);
    std::vector<size_t> parts(group.size(), unplaced);
    std::vector<SoundCopy> readable;
    std::vector<SoundCopy> lengthless;
    // Starts at 1 because part 0 is held back for the first readable copy, and for unread copies
    // unless each of those gets a part of its own.
    size_t partCount = 1;
    for (size_t i = 0; i < group.size(); ++i) {
        const auto found = readings.find(std::string(group[i]->pid()));
        if (found == readings.end() || !found->second.usable()) {
            parts[i] = aloneWhenUnread ? partCount++ : 0;
            continue;
        }
        const auto length = lengthOf(*group[i]);
        const SoundCopy copy{i, length.value_or(-1), &found->second};
        (withinLength && !length ? lengthless : readable).push_back(copy);
    }
    if (withinLength)
        std::sort(readable.begin(), readable.end(),
                  [](const SoundCopy& x, const SoundCopy& y) { return x.length < y.length; });
    // Leads from a copy's place in the group to its place in the sorted list. Copies in lengthless
    // keep the unplaced mark, which sends the seed look-up below to that list.
    std::vector<size_t> byIndex(group.size(), unplaced);
    for (size_t k = 0; k < readable.size(); ++k)
        byIndex[readable[k].index] = k;
    // A copy is compared with the seed only and never moves once placed. If B sounds like both A
    // and C but A and C differ, seed A takes B, and C starts a part of its own.
    const auto place = [&](const SoundCopy& seed, size_t part, const SoundCopy& other) {
        if (parts[other.index] == unplaced &&
            soundsSame(soundSimilarity(seed.reading->print, other.reading->print)))
            parts[other.index] = part;
    };
    // Unread copies stay with the part of the group's first readable copy.
    bool firstTaken = false;
    for (size_t i = 0; i < group.size(); ++i) {
        if (parts[i] != unplaced)
            continue;
        const size_t part = firstTaken ? partCount++ : 0;
        firstTaken = true;
        parts[i] = part;
        const SoundCopy* seed = nullptr;
        if (byIndex[i] != unplaced) {
            seed = &readable[byIndex[i]];
        } else {
            for (const SoundCopy& copy : lengthless)
                if (copy.index == i)
                    seed = &copy;
        }
        // Without a length limit, or with a seed of unknown length, no range can be cut from the
        // sorted list, so every readable copy is compared.
        if (!withinLength || seed->length < 0) {
            for (const SoundCopy& other : readable)
                place(*seed, part, other);
        } else {
            // Only the copies within the tolerance of the seed's length, found in the sorted list.
            const auto low = std::lower_bound(
                readable.begin(), readable.end(), seed->length - DuplicateGroups::lengthTolerance,
                [](const SoundCopy& copy, int64_t value) { return copy.length < value; });
            for (auto it = low; it != readable.end() &&
                                it->length <= seed->length + DuplicateGroups::lengthTolerance;
                 ++it)
                place(*seed, part, *it);
        }
        // An unknown length cannot rule a copy out, so these are compared with each seed whatever
        // its length.
        for (const SoundCopy& other : lengthless)
            place(*seed, part, other);
    }
    // Parts numbered in order of their first copy, so the first part holds the group's first
    // copy.
    std::vector<size_t> renumbered(partCount, unplaced);
    size_t next = 0;
    for (size_t& part : parts) {
        // This also closes gaps: when all copies are unread and stand alone, part 0 is unused, and
        // parts 1, 2 become 0, 1. splitGroups counts parts by the highest number, so a gap would
        // leave it an empty group.
        if (renumbered[part] == unplaced)
            renumbered[part] = next++;
        part = renumbered[part];
    }
    return parts;
}

} // namespace

void DuplicateGroups::add(std::string key, TrackRecordPtr record)
{
    // order keeps pointers to the map's entries, so the code relies on entries staying where they
    // are while the map grows.
    const auto [found, inserted] = byKey.try_emplace(std::move(key));
    if (inserted)
        order.push_back(&*found);
    found->second.push_back(std::move(record));
    Q_ASSERT(order.size() == byKey.size());
}

void DuplicateGroups::reserve(size_t recordCount)
{
    byKey.reserve(recordCount);
    order.reserve(recordCount);
}

// The part counts from 0 and the key from 1. As the first part keeps its old key, the first key
// made for "x-" is "x-#2", from part 1.
std::string DuplicateGroups::partKey(const std::string& matchKey, size_t part)
{
    return matchKey + "#" + std::to_string(part + 1);
}

void DuplicateGroups::splitGroups(
    const std::function<std::vector<size_t>(const std::vector<TrackRecordPtr>&)>& partsOf,
    const std::function<std::string(const std::string& key, size_t part)>& keyOf)
{
    // The order is rebuilt so that new parts follow directly behind the group they came from. This
    // shifts later positions, so a listed order has to be set after splitting.
    std::vector<Groups::value_type*> split;
    split.reserve(order.size());
    for (Groups::value_type* entry : order) {
        split.push_back(entry);
        std::vector<TrackRecordPtr>& group = entry->second;
        if (group.size() < 2)
            continue;
        const std::vector<size_t> parts = partsOf(group);
        const size_t partCount = *std::max_element(parts.begin(), parts.end()) + 1;
        if (partCount == 1)
            continue;
        std::vector<std::vector<TrackRecordPtr>> members(partCount);
        for (size_t i = 0; i < group.size(); ++i)
            members[parts[i]].push_back(std::move(group[i]));
        group = std::move(members[0]);
        for (size_t part = 1; part < partCount; ++part) {
            const auto [found, inserted] =
                byKey.try_emplace(keyOf(entry->first, part), std::move(members[part]));
            // keyOf must give a key not yet in use; otherwise the part's records would not be
            // filed under it.
            Q_ASSERT(inserted);
            split.push_back(&*found);
        }
    }
    order = std::move(split);
}

// Expects groups still under their plain match keys: splitting "x-#2" again would give "x-#2#2",
// which matchKeyOf takes back only to "x-#2".
void DuplicateGroups::splitByLength()
{
    splitGroups([](const std::vector<TrackRecordPtr>& group) { return lengthParts(group); },
                [](const std::string& key, size_t part) { return partKey(key, part); });
    Q_ASSERT(isConsistent());
}

std::string DuplicateGroups::matchKeyOf(const std::string& key)
{
    // Match keys end with "-"; a part's key adds "#" and its number.
    if (key.empty() || key.back() == '-')
        return key;
    // The last "#" is the one that counts, since the match key may contain others: "a#1-#2" gives
    // "a#1-".
    const size_t hash = key.rfind('#');
    return hash == std::string::npos ? key : key.substr(0, hash);
}

void DuplicateGroups::splitBySound(const SoundReadings& readings, bool aloneWhenUnread,
                                   bool withinLength)
{
    withinLength = withinLength || keyCriteria.useLength;
    // The next free part number of each match key.
    std::unordered_map<std::string, size_t> nextPart;
    for (const Groups::value_type* entry : order) {
        const std::string matchKey = matchKeyOf(entry->first);
        size_t& next = nextPart.try_emplace(matchKey, 1).first->second;
        // The number in a key is one above its part, so it is itself the next free part: "x-#3" is
        // part 2, next becomes 3, and the next key made is "x-#4".
        if (matchKey != entry->first)
            next = std::max(next, static_cast<size_t>(std::stoul(
                                      entry->first.substr(entry->first.rfind('#') + 1))));
    }
    splitGroups(
        [&](const std::vector<TrackRecordPtr>& group) {
            return soundParts(group, readings, aloneWhenUnread, withinLength);
        },
        [&](const std::string& key, size_t) {
            // The part number offered is ignored, because several length parts of one match key
            // may split here and would claim the same keys.
            const std::string matchKey = matchKeyOf(key);
            return partKey(matchKey, nextPart[matchKey]++);
        });
    // Rebuilt after the split, when each record has reached its final group. It points at the keys
    // inside the map's entries and finds records by address.
    soundPartOf.clear();
    soundPartOf.reserve(byKey.size());
    for (const Groups::value_type* entry : order) {
        for (const TrackRecordPtr& record : entry->second)
            soundPartOf.emplace(record.get(), &entry->first);
    }
    Q_ASSERT(isConsistent());
}

DuplicateGroups::Group DuplicateGroups::find(const std::string& key) const
{
    const auto found = byKey.find(key);
    if (found == byKey.end())
        return Group();
    return found->second;
}

std::string DuplicateGroups::groupKeyOf(const TrackRecord& record,
                                        const std::string& matchKey) const
{
    if (!soundPartOf.empty()) {
        const auto found = soundPartOf.find(&record);
        // A record whose match key is no longer the one it was filed under gets its present match
        // key instead of its old part.
        if (found != soundPartOf.end() && matchKeyOf(*found->second) == matchKey)
            return *found->second;
        return matchKey;
    }
    if (!keyCriteria.useLength)
        return matchKey;
    // Compares addresses, so another record with equal fields does not count as held.
    const auto holds = [&record](const Group& group) {
        return std::any_of(group.begin(), group.end(),
                           [&record](const TrackRecordPtr& copy) { return copy.get() == &record; });
    };
    if (holds(find(matchKey)))
        return matchKey;
    // Tries "x-#2", "x-#3" and so on up to the first missing key, which relies on splitByLength
    // numbering parts without gaps.
    for (size_t part = 1;; ++part) {
        std::string key = partKey(matchKey, part);
        const auto found = byKey.find(key);
        if (found == byKey.end())
            return matchKey;
        if (holds(found->second))
            return key;
    }
}

void DuplicateGroups::setListedOrder(std::vector<size_t> positionsInOrder)
{
    listed = std::move(positionsInOrder);
    Q_ASSERT(isConsistent());
}

bool DuplicateGroups::isConsistent() const
{
    // Equal sizes, together with distinct entries that are each found in the map, prove that order
    // names every group exactly once.
    if (order.size() != byKey.size())
        return false;
    std::unordered_set<const Groups::value_type*> seen;
    for (const Groups::value_type* entry : order) {
        if (entry->second.empty() || !seen.insert(entry).second)
            return false;
        const auto found = byKey.find(entry->first);
        if (found == byKey.end() || &*found != entry)
            return false;
    }
    std::unordered_set<size_t> listedOnce;
    for (const size_t position : listed) {
        // Listed positions must be distinct and lead to groups of two or more; groups of one are
        // not listed.
        if (position >= order.size() || order[position]->second.size() < 2 ||
            !listedOnce.insert(position).second)
            return false;
    }
    return true;
}

} // namespace sorrel
