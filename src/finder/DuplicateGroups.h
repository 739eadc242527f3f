// The groups of a search: every match key met, with the records that bear it.
#pragma once

#include "finder/MatchKey.h"
#include "finder/SoundSource.h"
#include "library/TrackRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sorrel {

class DuplicateGroups {
public:
    // A group's records in the order in which the search met them; empty when no record bore
    // the key asked for. Valid while the groups are neither changed nor destroyed.
    using Group = std::span<const TrackRecordPtr>;

    // The widest gap, in milliseconds, between the lengths of neighbouring copies of one group
    // when the length takes part in the match.
    static constexpr int64_t lengthTolerance = 2000;

    DuplicateGroups() = default;
    explicit DuplicateGroups(const MatchCriteria& criteria)
        : keyCriteria(criteria)
    {
    }
    // The order points at the map's nodes: a copy would point into the original, while a move
    // carries the nodes along.
    DuplicateGroups(const DuplicateGroups&) = delete;
    DuplicateGroups& operator=(const DuplicateGroups&) = delete;
    DuplicateGroups(DuplicateGroups&&) = default;
    DuplicateGroups& operator=(DuplicateGroups&&) = default;

    // The criteria the keys were built with; look-ups must build keys the same way.
    const MatchCriteria& criteria() const { return keyCriteria; }

    // Appends the record to the group under the key, starting the group when the key is new.
    void add(std::string key, TrackRecordPtr record);
    void reserve(size_t recordCount);

    // Cuts every group whose copies' lengths, in ascending order, leave a gap wider than
    // lengthTolerance: each run of close lengths becomes a group of its own. The first part
    // keeps the key and the copies without a length; the later ones follow it in the order of
    // groups under the key with "#2", "#3"... appended. Keys end with "-", so such a key is
    // never the match key of a record. Each part keeps the search's order of its copies.
    void splitByLength();

    // Cuts every group of two or more into the copies that sound the same (see
    // SoundComparison.h): each part starts with the first copy not yet placed, in group order,
    // and takes every later copy that sounds like it. Copies without a usable reading stay in
    // the first part, unsplit, unless aloneWhenUnread gives each of them a group of its own.
    // With withinLength (or the length in the criteria), copies further apart in length than
    // lengthTolerance are never compared. New parts are keyed like the length guard's, after
    // the parts already there.
    void splitBySound(const SoundReadings& readings, bool aloneWhenUnread, bool withinLength);

    // The group under the key; empty when no record bore it.
    Group find(const std::string& key) const;
    // The key of the group that holds the record among the parts of its match key (see
    // splitByLength); the match key itself when the record is in none of them.
    std::string groupKeyOf(const TrackRecord& record, const std::string& matchKey) const;

    // Groups by position, in order of first appearance.
    size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }
    const std::string& keyAt(size_t position) const { return order[position]->first; }
    Group groupAt(size_t position) const { return order[position]->second; }

    // The positions of the groups of two or more in the order the table lists them, as the
    // search's second pass left them; the marking follows it to reach each group directly.
    const std::vector<size_t>& listedOrder() const { return listed; }
    void setListedOrder(std::vector<size_t> positionsInOrder);

private:
    using Groups = std::unordered_map<std::string, std::vector<TrackRecordPtr>>;

    static std::string partKey(const std::string& matchKey, size_t part);
    // Cuts every group of two or more into the parts that partsOf gives its copies, in group
    // order: part 0 keeps the group's key, each later part is filed right after it under the
    // key that keyOf makes from the group's key and the part's number.
    void splitGroups(
        const std::function<std::vector<size_t>(const std::vector<TrackRecordPtr>&)>& partsOf,
        const std::function<std::string(const std::string& key, size_t part)>& keyOf);
    // The match key of a part's key.
    static std::string matchKeyOf(const std::string& key);
    // The lists agree with each other: every group is in the order once and holds a record,
    // and the listing names groups of two or more, each once.
    bool isConsistent() const;

    MatchCriteria keyCriteria;
    Groups byKey;
    // Map nodes never move, so the order can point at them.
    std::vector<Groups::value_type*> order;
    std::vector<size_t> listed;
    // After a split by sound: the key of the group of each record, so that finding a record's
    // part does not walk the many parts of one match key.
    std::unordered_map<const TrackRecord*, const std::string*> soundPartOf;
};

} // namespace sorrel
