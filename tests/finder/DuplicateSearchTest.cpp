// The plain search and marking functions: table order, cancel points and lost tracks.
#include "FinderTestKit.h"

#include "finder/DuplicateSearch.h"

#include <gtest/gtest.h>

namespace sorrel {
namespace {

std::shared_ptr<TrackMap> titledMap(const std::vector<std::string>& titles)
{
    std::vector<TrackRecordPtr> records;
    for (const std::string& title : titles)
        records.push_back(test::titled(std::to_string(records.size() + 1), title));
    return test::mapOf(records);
}

TEST(DuplicateSearch, GroupsReadAlphabeticallyAndKeepLoadOrder)
{
    // Keys that differ only in case stay apart, and among them the first met comes first.
    const auto map = titledMap({"beta", "Alpha", "Beta", "alpha", "beta", "Alpha", "alpha", "Zulu",
                                "zulu", "Zulu", "_x", "_x"});
    SilentProgress progress;
    const FinderResults results = findAndMark(*map, test::criteria(false, false, false), progress);
    // ASCII letters compare as lower case, so "_" comes before them.
    EXPECT_EQ(results.tracks,
              (std::vector<std::string>{"11", "12", "2", "6", "4", "7", "1", "5", "8", "10"}));
}

TEST(DuplicateSearch, ExtensionlessRecordsStayApartUnderTheExtensionCriterion)
{
    std::vector<TrackRecordPtr> records;
    for (const std::optional<std::string>& ext :
         {std::optional<std::string>(), std::optional<std::string>(),
          std::optional<std::string>(""), std::optional<std::string>("")}) {
        test::TrackFields fields;
        fields.ext = ext;
        records.push_back(test::makeTrack(std::to_string(records.size() + 1), fields));
    }
    SilentProgress progress;
    const FinderResults results =
        findAndMark(*test::mapOf(records), test::criteria(true, true, true), progress);
    EXPECT_EQ(results.tracks, (std::vector<std::string>{"3", "4"}));
    EXPECT_FALSE(records[0]->has(TrackKey::checked));
    EXPECT_FALSE(records[1]->has(TrackKey::checked));
}

struct PlainCancelCase {
    const char* name;
    std::string stage;
    bool atStageEnd;
    std::vector<std::string> messages;
};

TEST(DuplicateSearch, CancelPointsOfThePlainRun)
{
    const std::string finding = findingMessage;
    const std::string sorting = sortingMessage;
    const std::string checking = checkingMessage;
    const PlainCancelCase cases[] = {
        {"during the first pass", finding, false, {finding}},
        {"between the passes", finding, true, {finding}},
        {"during the second pass", sorting, false, {finding, sorting}},
        {"during the marking", checking, false, {finding, sorting, checking}},
        {"after the last mark", checking, true, {finding, sorting, checking}},
    };
    for (const PlainCancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = titledMap({"A", "B", "A", "B", "C"});
        test::CancelingSink progress(
            [&](const std::string& message, int32_t current, int32_t total) {
                return message == c.stage && (!c.atStageEnd || current == total);
            });
        const FinderResults results =
            findAndMark(*map, test::criteria(false, false, false), progress);
        EXPECT_TRUE(results.canceled);
        EXPECT_TRUE(results.tracks.empty());
        EXPECT_EQ(progress.messages, c.messages);
    }
}

TEST(DuplicateSearch, UncanceledRunReportsCompletion)
{
    SilentProgress progress;
    const FinderResults none = findAndMark(TrackMap(), MatchCriteria{}, progress);
    EXPECT_FALSE(none.canceled);
    EXPECT_TRUE(none.tracks.empty());
    EXPECT_TRUE(none.duplicateSongs->empty());
}

// The marking handles listed lost tracks: checked whether or not they are duplicated, and
// counted in the status line.
TEST(DuplicateSearch, LostTracksAreAlwaysChecked)
{
    const auto map = titledMap({"A", "A", "Lone"});
    DuplicateGroups groups(test::criteria(false, false, false));
    std::vector<std::string> duplicates;
    SilentProgress progress;
    ASSERT_TRUE(searchStage(map->records(), groups, duplicates, progress));
    const std::vector<std::string> lostSongs{"1", "3"};
    const std::vector<std::string> tracks = listedTracks(duplicates, lostSongs);
    EXPECT_EQ(tracks, (std::vector<std::string>{"1", "2", "1", "3"}));
    KeptSongs kept;
    ASSERT_TRUE(markingStage(tracks, *map, groups, lostSongs, kept, progress));
    EXPECT_TRUE(map->find("1")->isChecked());
    EXPECT_TRUE(map->find("3")->isChecked());
    EXPECT_TRUE(isLostTrack(*map->find("3"), lostSongs));
    EXPECT_FALSE(isLostTrack(*map->find("2"), lostSongs));
    EXPECT_EQ(statusText(tracks, duplicates, lostSongs), "  2 duplicates, 2 losts found.");
    EXPECT_EQ(statusText({}, duplicates, lostSongs), "");

    // Met only among the duplicates, the lost keeper of its group is checked all the same.
    map->find("1")->remove(TrackKey::checked);
    KeptSongs keptAgain;
    ASSERT_TRUE(markingStage(duplicates, *map, groups, lostSongs, keptAgain, progress));
    EXPECT_TRUE(map->find("1")->isChecked());
}

// The marking reaches records by their place in the listing when the identifiers follow it and
// by look-up otherwise; the marks must not depend on which.
TEST(DuplicateSearch, MarksDoNotDependOnTheOrderOfTheIdentifiers)
{
    const std::vector<std::string> titles{"A", "B", "A", "C", "B", "A", "B"};
    const std::vector<int32_t> plays{1, 0, 4, 2, 0, 4, 0};
    const auto build = [&] {
        std::vector<TrackRecordPtr> records;
        for (size_t i = 0; i < titles.size(); ++i) {
            test::TrackFields fields;
            fields.title = titles[i];
            fields.playCount = plays[i];
            fields.added = static_cast<int64_t>(10 - i);
            records.push_back(test::makeTrack(std::to_string(i + 1), fields));
        }
        return test::mapOf(records);
    };
    const auto mark = [&](const std::shared_ptr<TrackMap>& map, bool reversed) {
        return test::searchAndMark(*map, test::criteria(false, false, false), reversed);
    };
    const auto inOrder = mark(build(), false);
    EXPECT_EQ(mark(build(), true), inOrder);
    // A: 3 and 6 share the most plays, 6 is older; B: all 0, 7 is the oldest; C stands alone.
    const std::vector<std::optional<bool>> expected{true, true,  true, std::nullopt,
                                                    true, false, false};
    EXPECT_EQ(inOrder, expected);
}

} // namespace
} // namespace sorrel
