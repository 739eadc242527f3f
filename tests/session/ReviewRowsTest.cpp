// What the review table says beside its cells, over search results made without a window:
// the summary, the groups that would lose every copy, the keepers' reasons, the lost rows.
#include "session/ReviewRows.h"

#include "finder/DuplicateSearch.h"
#include "library/AudioFormat.h"
#include "library/TrackMap.h"
#include "progress/TaskProtocol.h"
#include "session/TrackListCsv.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

// 27 Aug 2015 at noon UTC, so that the day is the same in every time zone people live in.
constexpr int64_t august27of2015 = 1440676800 - TrackDate::unixEpochOffset;

// Artist and album are the same on every record, so the title alone decides which records share a
// group. The size is stored as text; its default of 1048576 bytes counts as 1.0 MB in the
// summaries.
TrackRecordPtr track(const std::string& pid, const std::string& title, int32_t plays, int64_t added,
                     const std::string& size = "1048576")
{
    auto record = std::make_shared<TrackRecord>();
    record->setText(TrackKey::pid, pid);
    record->setText(TrackKey::title, title);
    record->setText(TrackKey::artist, "Band");
    record->setText(TrackKey::album, "Album");
    record->setText(TrackKey::ext, "mp3");
    record->setText(TrackKey::size, size);
    record->setInt32(TrackKey::playCount, plays);
    record->setDate(TrackKey::added, TrackDate{added});
    return record;
}

// SetUp runs a real search and builds the rows from its result, so row n holds pid n + 1. Tests
// change marks in the map through check() and then call rows.checksChanged() before they ask the
// rows again.
class ReviewRowsTest : public testing::Test {
protected:
    // Three groups, one of each keeper reason, and a song of its own that is not listed.
    // Listed in key order: Alpha (1, 2), Beta (3, 4, 5), Gamma (6, 7).
    void SetUp() override
    {
        // The expected texts hold decimals and month names, which would otherwise follow the
        // locale of the machine.
        QLocale::setDefault(QLocale::c());
        // Alpha keeps 2 with 40 plays against 12, though 1 was added earlier. In Beta, 3 and 4 tie
        // at 7 plays and 4 wins by a day; 5 is older still but is out with 2 plays. Gamma ties in
        // plays and date, so 6 wins as the first listed.
        for (const TrackRecordPtr& record :
             {track("1", "Alpha", 12, 500), track("2", "Alpha", 40, 900, "2097152"),
              track("3", "Beta", 7, august27of2015 + 86400), track("4", "Beta", 7, august27of2015),
              track("5", "Beta", 2, 100), track("6", "Gamma", 3, 100), track("7", "Gamma", 3, 100),
              track("8", "Solo", 0, 100)})
            map.insert(record);
        SilentProgress quiet;
        // The search also sets the checked marks on the records in the map, leaving one keeper
        // unchecked in each group: 2, 4 and 6.
        results = findAndMark(map, MatchCriteria{}, quiet);
        // The tests address rows by number, so another order stops here; a fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_EQ(results.tracks, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
        rows.rebuild(results.tracks, map, *results.duplicateSongs, results.lostSongs);
    }
    // The default locale belongs to the whole process and would carry over into later tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    // The pid must be one that SetUp inserted, because the found record is used directly.
    void check(const std::string& pid, bool on)
    {
        map.find(pid)->setBoolean(TrackKey::checked, on);
    }

    TrackMap map;
    FinderResults results;
    ReviewRows rows;
};

TEST_F(ReviewRowsTest, SummaryCountsTheChecksAndFollowsThem)
{
    // Checked: 1, 3, 5, 7: four tracks of one megabyte.
    EXPECT_EQ(ReviewRows::summaryText(rows.summary()),
              "4 of 7 tracks checked \u00b7 4.0 MB to free \u00b7 3 groups");
    // Track 2 is Alpha's keeper and two megabytes large. Checking it leaves Alpha without a copy
    // and raises the total from 4 to 6 MB.
    check("2", true);
    rows.checksChanged();
    const ReviewRows::Summary summary = rows.summary();
    EXPECT_EQ(summary.checked, 5u);
    EXPECT_EQ(summary.bytesToFree, 6u * 1048576);
    EXPECT_EQ(summary.groupsLosingEveryCopy, 1u);
    EXPECT_EQ(ReviewRows::summaryText(summary),
              "5 of 7 tracks checked \u00b7 6.0 MB to free \u00b7 3 groups \u00b7 1 song would "
              "lose every copy");
    // Gamma's 6 joins 7, so a second group loses its copies and the text turns to the plural. One
    // more megabyte makes 7.
    check("6", true);
    rows.checksChanged();
    EXPECT_EQ(ReviewRows::summaryText(rows.summary()),
              "6 of 7 tracks checked \u00b7 7.0 MB to free \u00b7 3 groups \u00b7 2 songs would "
              "lose every copy");
    // A summary without tracks gives no text, rather than a line of zeros.
    EXPECT_EQ(ReviewRows::summaryText({}), "");
    // One track and one group take the singular, zero is written in bytes rather than MB, and the
    // part about lost songs is left out when there are none.
    EXPECT_EQ(ReviewRows::summaryText({1, 0, 0, 1, 0}),
              "0 of 1 track checked \u00b7 0 bytes to free \u00b7 1 group");
}

TEST_F(ReviewRowsTest, EveryRowOfAGroupWithEveryCopyCheckedIsFlagged)
{
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(rows.losesEveryCopy(row)) << row;
    // Pid 2 sits on row 1. Its mark completes Alpha, so row 0, checked since the search, is
    // flagged along with it.
    check("2", true);
    rows.checksChanged();
    EXPECT_TRUE(rows.losesEveryCopy(0));
    EXPECT_TRUE(rows.losesEveryCopy(1));
    for (int row = 2; row < 7; ++row)
        EXPECT_FALSE(rows.losesEveryCopy(row)) << row;
    // groupRows takes a row of a group and gives the group's first and last row, both inclusive:
    // row 3 lies in Beta, which spans 2 to 4.
    EXPECT_EQ(rows.groupRows(0), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(rows.groupRows(3), (std::pair<int, int>{2, 4}));
    EXPECT_EQ(rows.groupRows(6), (std::pair<int, int>{5, 6}));
    EXPECT_EQ(rows.groupOf(4), 1);
    // Rows outside the table are allowed: one past the end has group -1, and row -1 is not
    // flagged.
    EXPECT_EQ(rows.groupOf(7), -1);
    EXPECT_FALSE(rows.losesEveryCopy(-1));
}

TEST_F(ReviewRowsTest, TheKeeperSaysWhyItWasKept)
{
    // Indexed by row. The keepers on rows 1, 3 and 5 have a text; the checked copies have an empty
    // one.
    const std::vector<std::string> tips = {
        "", "kept: most plays (40)",    "", "kept: earliest added (27 Aug 2015)",
        "", "kept: first listed (tie)", ""};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(rows.toolTip(row), tips[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(rows.toolTip(7), "");
}

// The reason names the rule that decided, or the step of the plays, the dates and the order
// that decided when the rule left copies tied.
TEST(KeeperReason, SaysWhichRuleDecided)
{
    // Without a format the sound fields stay unset, which makes a copy of unknown quality. Dates
    // are equal unless a case gives them. Stars go in steps of twenty: 100 reads as 5 stars and 20
    // as 1 star.
    const auto copy = [](const std::string& pid, std::optional<int32_t> format, int32_t bitRate,
                         int32_t stars, int32_t plays, int64_t added = 100) {
        TrackRecordPtr record = track(pid, "Song", plays, added);
        if (format) {
            record->setInt32(TrackKey::audioFormat, *format);
            record->setInt32(TrackKey::bitRate, bitRate);
            record->setInt32(TrackKey::sampleRate, 44100);
        }
        record->setInt32(TrackKey::stars, stars);
        return record;
    };
    const std::optional<int32_t> mp3 = AudioFormat::mp3Code;
    const std::optional<int32_t> aac = AudioFormat::aacCode;
    const struct {
        const char* name;
        KeeperRule rule;
        // The order matters: when all else ties, the first in this list is the keeper.
        std::vector<TrackRecordPtr> copies;
        // Lost copies take no part in the choice or the text. With 1 lost, the 192 kbps MP3 wins
        // over the 128 kbps one and the 320 kbps AAC goes unmentioned. When one copy is left, that
        // itself is the reason.
        std::vector<std::string> lost;
        std::string reason;
    } cases[] = {
        {"better sound",
         KeeperRule::BestQuality,
         {copy("1", mp3, 128, 0, 12), copy("2", aac, 256, 0, 2)},
         {},
         "kept: best quality (256 kbps AAC; the others 128 kbps MP3)"},
        {"several others",
         KeeperRule::BestQuality,
         {copy("1", mp3, 128, 0, 1), copy("2", aac, 320, 0, 0), copy("3", std::nullopt, 0, 0, 0),
          copy("4", mp3, 128, 0, 0)},
         {},
         "kept: best quality (320 kbps AAC; the others 128 kbps MP3, unknown quality)"},
        {"equal sound, more plays",
         KeeperRule::BestQuality,
         {copy("1", aac, 256, 0, 3), copy("2", aac, 256, 0, 8)},
         {},
         "kept: most plays (8)"},
        {"equal sound and plays",
         KeeperRule::BestQuality,
         {copy("1", aac, 256, 0, 3, august27of2015 + 86400),
          copy("2", aac, 256, 0, 3, august27of2015)},
         {},
         "kept: earliest added (27 Aug 2015)"},
        {"equal in all",
         KeeperRule::BestQuality,
         {copy("1", aac, 256, 0, 3), copy("2", aac, 256, 0, 3)},
         {},
         "kept: first listed (tie)"},
        {"the better copy is lost",
         KeeperRule::BestQuality,
         {copy("1", aac, 320, 0, 0), copy("2", mp3, 192, 0, 0), copy("3", mp3, 128, 0, 0)},
         {"1"},
         "kept: best quality (192 kbps MP3; the others 128 kbps MP3)"},
        {"the others are lost",
         KeeperRule::HighestRated,
         {copy("1", mp3, 320, 100, 9), copy("2", mp3, 128, 0, 0)},
         {"1"},
         "kept: the only copy with its file"},
        {"rated higher",
         KeeperRule::HighestRated,
         {copy("1", mp3, 320, 60, 9), copy("2", mp3, 128, 100, 0)},
         {},
         "kept: highest rated (5 stars)"},
        {"one star",
         KeeperRule::HighestRated,
         {copy("1", mp3, 320, 20, 0), copy("2", mp3, 128, 0, 9)},
         {},
         "kept: highest rated (1 star)"},
        {"equal ratings",
         KeeperRule::HighestRated,
         {copy("1", mp3, 320, 40, 1), copy("2", mp3, 128, 40, 2)},
         {},
         "kept: most plays (2)"},
        {"most played ignores the sound",
         KeeperRule::MostPlayed,
         {copy("1", mp3, 128, 0, 12), copy("2", aac, 256, 100, 2)},
         {},
         "kept: most plays (12)"},
    };
    // There is no fixture here, so the test sets and restores the locale itself.
    QLocale::setDefault(QLocale::c());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LostPids lost(c.lost.begin(), c.lost.end());
        EXPECT_EQ(ReviewRows::keeperReason(c.copies, c.rule, &lost), c.reason);
    }
    QLocale::setDefault(QLocale::system());
}

// Once the user checks the rule's keeper (Keep This Copy on another row), its reason no longer
// holds and is not shown.
TEST_F(ReviewRowsTest, ACheckedKeeperGivesNoReason)
{
    // Swapping the marks makes 1 the kept copy. Row 1 loses its reason, and row 0 gains none
    // because the rule did not choose it.
    check("2", true);
    check("1", false);
    rows.checksChanged();
    EXPECT_EQ(rows.toolTip(1), "");
    EXPECT_EQ(rows.toolTip(0), "");
    EXPECT_EQ(rows.toolTip(3), "kept: earliest added (27 Aug 2015)");
}

TEST_F(ReviewRowsTest, WithTheSoundComparedTheTooltipsShowTheEvidence)
{
    SoundReadings readings;
    readings["5"].problem = "silent";
    readings["2"].print = {1, 2, 3};
    // Similarities are keyed by pid and are shares of one, shown as whole percents: 0.974 becomes
    // 97%. The readings go in by address and stay alive until nullptr replaces them below.
    rows.setSound({{"1", 0.974}, {"7", 0.9}}, &readings);
    EXPECT_EQ(rows.toolTip(0), "sounds 97% like the kept copy");
    EXPECT_EQ(rows.toolTip(1), "kept: most plays (40)");
    EXPECT_EQ(rows.toolTip(4), "sound not compared: silent");
    EXPECT_EQ(rows.toolTip(5), "kept: first listed (tie)");
    EXPECT_EQ(rows.toolTip(6), "sounds 90% like the kept copy");
    // A later search without the sound leaves nothing of it.
    rows.setSound({}, nullptr);
    EXPECT_EQ(rows.toolTip(0), "");
    EXPECT_EQ(rows.toolTip(4), "");
}

TEST_F(ReviewRowsTest, ALostRowSaysItsFileIsMissing)
{
    // A lost copy of a group is listed twice: among its group and again after the groups.
    const std::vector<std::string> lost = {"5", "8"};
    // The seven grouped rows come first, then the two lost pids: 5 is on rows 4 and 7, and 8 is on
    // row 8.
    const std::vector<std::string> listed = listedTracks(results.duplicates, lost);
    rows.rebuild(listed, map, *results.duplicateSongs, lost);
    ASSERT_EQ(rows.rowCount(), 9u);
    EXPECT_EQ(rows.toolTip(4), "file missing");
    EXPECT_EQ(rows.toolTip(7), "file missing");
    EXPECT_EQ(rows.toolTip(8), "file missing");
    EXPECT_EQ(rows.groupOf(4), 1);
    EXPECT_EQ(rows.groupOf(7), -1);
    EXPECT_EQ(rows.groupOf(8), -1);
    // The summary counts rows, not distinct tracks: with 5 listed twice, eight tracks make nine.
    EXPECT_EQ(rows.summary().tracks, 9u);
}

TEST(TrackListCsv, WritesTheReportFieldsAndTheMarkQuotedWhereNeeded)
{
    TrackRecordPtr plain = track("11", "Alpha", 3, 0, "4200000");
    plain->setText(TrackKey::location, "iPod_Control/Music/F00/AAAA.mp3");
    plain->setBoolean(TrackKey::checked, true);
    plain->setInt32(TrackKey::audioFormat, 502);
    plain->setInt32(TrackKey::bitRate, 256);
    plain->setInt32(TrackKey::sampleRate, 44100);
    // Fields that were not set are written empty, except the mark, which is written as false.
    TrackRecordPtr odd = std::make_shared<TrackRecord>();
    odd->setText(TrackKey::pid, "12");
    // Comma, quote and line break each call for quoting. Inner quotes are doubled, and the line
    // break stays a bare newline although rows end in a carriage return and newline.
    odd->setText(TrackKey::title, "Say \"Hi\", then\nleave");
    // A null record still gives a row, with its mark empty too.
    const std::string csv = TrackListCsv::document({plain, odd, nullptr});
    EXPECT_EQ(csv, "pid,title,artist,album,ext,playCount,added,location,size,checked,format,"
                   "bitRate,sampleRate\r\n"
                   "11,Alpha,Band,Album,mp3,3,2001-01-01T00:00:00Z,"
                   "iPod_Control/Music/F00/AAAA.mp3,4200000,true,AAC,256,44100\r\n"
                   "12,\"Say \"\"Hi\"\", then\nleave\",,,,,,,,false,,,\r\n"
                   ",,,,,,,,,,,,\r\n");
}

} // namespace
} // namespace sorrel::test
