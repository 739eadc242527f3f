// The keeper of each duplicate group and the marks of the other copies.
#include "FinderTestKit.h"

#include "finder/DuplicateSearch.h"

#include <gtest/gtest.h>

namespace sorrel {
namespace {

struct Copy {
    std::optional<int32_t> playCount;
    std::optional<int64_t> added;
};

struct KeeperCase {
    const char* name;
    std::vector<Copy> copies; // in group order
    size_t keeper;
};

constexpr std::nullopt_t absent = std::nullopt;

const KeeperCase keeperCases[] = {
    {"more plays win whatever the dates", {{5, 900}, {3, 100}}, 0},
    {"fewer plays lose though older", {{3, 100}, {5, 900}}, 1},
    {"equal plays: the earlier added, when first", {{2, 100}, {2, 900}}, 0},
    {"equal plays: the earlier added, when second", {{2, 900}, {2, 100}}, 1},
    {"equal plays and dates: the first", {{2, 500}, {2, 500}}, 0},
    {"0, absent and 0 all count 0", {{0, 300}, {absent, 100}, {0, 200}}, 1},
    {"the missing-date instant is the earliest", {{1, 500}, {1, 0}, {1, 300}}, 1},
    {"no date counts as the missing-date instant", {{1, 500}, {1, absent}}, 1},
    {"dates only among the most played", {{4, 100}, {4, 50}, {7, 900}}, 2},
    {"all negative: the highest count", {{-5, 100}, {-2, 900}, {-9, 50}}, 1},
    {"all negative and equal: the earliest", {{-1, 300}, {-1, 100}}, 1},
    {"all negative, equal dates: the first", {{-7, 100}, {-7, 100}}, 0},
    {"no count beats a negative one", {{-3, 100}, {absent, 900}}, 1},
};

// The copies of one song as records with pids "1", "2", ... in group order.
std::vector<TrackRecordPtr> recordsOf(const std::vector<Copy>& copies)
{
    std::vector<TrackRecordPtr> records;
    for (size_t i = 0; i < copies.size(); ++i) {
        test::TrackFields fields;
        fields.playCount = copies[i].playCount;
        fields.added = copies[i].added;
        records.push_back(test::makeTrack(std::to_string(i + 1), fields));
    }
    return records;
}

TEST(KeeperChoice, OneCopyOfEachGroupStaysUnchecked)
{
    for (const KeeperCase& c : keeperCases) {
        SCOPED_TRACE(c.name);
        const std::vector<TrackRecordPtr> copies = recordsOf(c.copies);
        std::vector<TrackRecordPtr> records = copies;
        records.push_back(test::titled("99", "Another Song"));
        const auto map = test::mapOf(records);

        SilentProgress progress;
        const FinderResults results = findAndMark(*map, MatchCriteria{}, progress);

        ASSERT_EQ(results.tracks.size(), copies.size());
        for (size_t i = 0; i < copies.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(copies[i]->boolean(TrackKey::checked).has_value());
            EXPECT_EQ(copies[i]->isChecked(), i != c.keeper);
        }
        EXPECT_FALSE(records.back()->has(TrackKey::checked));
        // The keeper is remembered under the group's key.
        ASSERT_EQ(results.keptSongs.size(), 1u);
        EXPECT_EQ(results.keptSongs.begin()->second, copies[c.keeper]);
    }
}

TEST(KeeperChoice, CheckedCountIsListedMinusGroups)
{
    std::vector<TrackRecordPtr> records;
    int pid = 0;
    const auto add = [&](const std::string& title, std::optional<int32_t> plays, int64_t added) {
        test::TrackFields fields;
        fields.title = title;
        fields.playCount = plays;
        fields.added = added;
        records.push_back(test::makeTrack(std::to_string(++pid), fields));
    };
    // Groups of 2, 3 and 4 interleaved with singles and untitled tracks.
    for (int round = 0; round < 4; ++round) {
        if (round < 2)
            add("Two", round, 10 - round);
        if (round < 3)
            add("Three", -round, 10);
        add("Four", absent, 40 - round);
        add("Single " + std::to_string(round), 3, 0);
        add("", 1, 0);
    }
    const auto map = test::mapOf(records);
    SilentProgress progress;
    const FinderResults results = findAndMark(*map, MatchCriteria{}, progress);

    ASSERT_EQ(results.tracks.size(), 9u);
    EXPECT_EQ(test::countChecked(*map), results.tracks.size() - 3);
    for (const std::string& id : results.tracks)
        EXPECT_TRUE(map->find(id)->has(TrackKey::checked)) << id;
    size_t unlisted = 0;
    for (const TrackRecordPtr& record : *map) {
        if (std::find(results.tracks.begin(), results.tracks.end(), record->pid()) ==
            results.tracks.end()) {
            EXPECT_FALSE(record->has(TrackKey::checked)) << record->pid();
            ++unlisted;
        }
    }
    EXPECT_EQ(unlisted, records.size() - results.tracks.size());
}

struct LostKeeperCase {
    const char* name;
    std::vector<Copy> copies; // in group order
    std::vector<size_t> lost;
    std::optional<size_t> keeper; // none: every copy is checked
};

const LostKeeperCase lostKeeperCases[] = {
    {"the most played copy is lost: the next one stays", {{9, 100}, {5, 900}, {3, 50}}, {0}, 1},
    {"the earliest of equals is lost: the next earliest stays",
     {{2, 300}, {2, 100}, {2, 200}},
     {1},
     2},
    {"only the copy with its file stays, though played least",
     {{7, 100}, {0, 900}, {7, 50}},
     {0, 2},
     1},
    {"a lost copy that would not be kept changes nothing", {{1, 100}, {4, 900}}, {0}, 1},
    {"every copy lost: all are checked", {{3, 100}, {1, 900}}, {0, 1}, std::nullopt},
};

// A lost copy is never the keeper while a copy with its file exists; a group whose every copy
// is lost keeps none. Lost tracks in no group are checked and listed after the groups.
TEST(KeeperChoice, LostCopiesAreNeverKept)
{
    for (const LostKeeperCase& c : lostKeeperCases) {
        SCOPED_TRACE(c.name);
        std::vector<TrackRecordPtr> records = recordsOf(c.copies);
        records.push_back(test::titled("98", "Alone and lost"));
        records.push_back(test::titled("99", "Alone with its file"));
        const auto map = test::mapOf(records);
        std::vector<std::string> lostSongs;
        for (const size_t index : c.lost)
            lostSongs.push_back(std::to_string(index + 1));
        lostSongs.emplace_back("98");

        DuplicateGroups groups;
        std::vector<std::string> duplicates;
        SilentProgress progress;
        ASSERT_TRUE(searchStage(map->records(), groups, duplicates, progress));
        const std::vector<std::string> tracks = listedTracks(duplicates, lostSongs);
        KeptSongs kept;
        ASSERT_TRUE(markingStage(tracks, *map, groups, lostSongs, kept, progress));

        // The table lists the group, then every lost track in load order.
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.copies.size(); ++i)
            expected.push_back(std::to_string(i + 1));
        expected.insert(expected.end(), lostSongs.begin(), lostSongs.end());
        EXPECT_EQ(tracks, expected);
        for (size_t i = 0; i < c.copies.size(); ++i)
            EXPECT_EQ(records[i]->isChecked(), c.keeper != i) << i;
        EXPECT_TRUE(map->find("98")->isChecked());
        EXPECT_FALSE(map->find("99")->has(TrackKey::checked));
        if (c.keeper) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept.begin()->second, records[*c.keeper]);
        } else {
            EXPECT_TRUE(kept.empty());
        }
        // The keeper question agrees with the marks.
        KeptSongs asked;
        const LostPids lost(lostSongs.begin(), lostSongs.end());
        for (size_t i = 0; i < c.copies.size(); ++i) {
            const TrackRecord& record = *records[i];
            EXPECT_EQ(
                isKeeper(record, keyForTrack(record, groups.criteria()), groups, asked, &lost),
                c.keeper == i)
                << i;
        }
    }
}

// A record whose key has no group is its own keeper; one alone in its group is not asked
// about by the marking, and answers false.
TEST(KeeperChoice, KeeperQuestionOutsideGroupsOfTwo)
{
    const auto keeperA = test::titled("1", "Pair");
    const auto copyB = test::titled("2", "Pair");
    const auto single = test::titled("3", "Single");
    DuplicateGroups groups;
    for (const auto& record : {keeperA, copyB, single})
        groups.add(keyForTrack(*record, groups.criteria()), record);
    KeptSongs kept;
    const auto ask = [&](const TrackRecordPtr& record) {
        return isKeeper(*record, keyForTrack(*record, groups.criteria()), groups, kept);
    };
    EXPECT_TRUE(ask(test::titled("4", "Stranger")));
    EXPECT_FALSE(ask(single));
    EXPECT_FALSE(ask(copyB));
    EXPECT_TRUE(ask(keeperA));
    // Asking again, in any order, gives the same answers.
    EXPECT_TRUE(ask(keeperA));
    EXPECT_FALSE(ask(copyB));
    // An equal record that is not the group's own is not its keeper.
    EXPECT_FALSE(ask(test::titled("1", "Pair")));
}

} // namespace
} // namespace sorrel
