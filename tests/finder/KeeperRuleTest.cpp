// The keeper each rule chooses: the rule's own comparison, then the plays, the date and the
// group's order, and never a lost copy while another has its file.
#include "FinderTestKit.h"

#include "finder/DuplicateSearch.h"
#include "finder/KeeperChoice.h"
#include "library/AudioFormat.h"

#include <gtest/gtest.h>

namespace sorrel {
namespace {

// One copy of a song. No format code: the track has no avformat_info row.
struct RuleCopy {
    std::optional<int32_t> format = AudioFormat::mp3Code;
    int32_t bitRate = 128;
    int32_t sampleRate = 44100;
    std::string ext = "mp3";
    std::optional<int32_t> stars;
    int32_t plays = 0;
    // Every copy has the same date unless a case changes it, so equal plays fall through to the
    // group order by default.
    int64_t added = 100;
    bool lost = false;
};

struct RuleCase {
    const char* name;
    std::vector<RuleCopy> copies; // in group order
    // The expected keepers are indexes into `copies` from 0, while the pids that `groupOf` gives
    // the same copies start at 1.
    size_t byPlays;
    size_t byQuality;
    size_t byRating;
};

RuleCopy mp3(int32_t bitRate, int32_t plays = 0)
{
    RuleCopy copy;
    copy.bitRate = bitRate;
    copy.plays = plays;
    return copy;
}

RuleCopy aac(int32_t bitRate, int32_t plays = 0)
{
    RuleCopy copy = mp3(bitRate, plays);
    copy.format = AudioFormat::aacCode;
    copy.ext = "m4a";
    return copy;
}

RuleCopy with(RuleCopy copy, const std::function<void(RuleCopy&)>& change)
{
    change(copy);
    return copy;
}

// Where no copy has stars, the rating column repeats the plays column, because equal ratings fall
// back to the plays.
const RuleCase ruleCases[] = {
    {"a 128 kbps MP3 played 12 times and a 256 kbps AAC played twice",
     {mp3(128, 12), aac(256, 2)},
     0,
     1,
     0},
    {"lossless before a higher bit rate",
     {mp3(320),
      with(mp3(0),
           [](RuleCopy& c) {
               // With bit rate 0 against 320 and 256, only being lossless can put this copy first
               // by quality. The plays and dates are equal, so the other two rules keep index 0.
               c.ext = "wav";
               c.format = 0;
           }),
      aac(256)},
     0,
     1,
     0},
    {"AIFF is lossless too, whatever its code",
     {with(aac(900),
           [](RuleCopy& c) {
               c.ext = "aiff";
               c.format = 12345;
           }),
      mp3(320, 3)},
     1,
     0,
     1},
    {"an unplaced code counts by its bit rate alone",
     {aac(256), with(mp3(700),
                     [](RuleCopy& c) {
                         c.format = 777;
                         c.ext = "m4a";
                     })},
     0,
     1,
     0},
    {"equal bit rates: the higher sample rate",
     {mp3(256, 4), with(mp3(256), [](RuleCopy& c) { c.sampleRate = 48000; })},
     0,
     1,
     0},
    {"equal quality: the plays decide", {aac(256, 1), aac(256, 5), mp3(128, 9)}, 2, 1, 2},
    {"equal quality and plays: the earlier added",
     {aac(256, 3), with(aac(256, 3), [](RuleCopy& c) { c.added = 50; })},
     1,
     1,
     1},
    {"equal in everything: the first in group order", {aac(256, 3), aac(256, 3)}, 0, 0, 0},
    {"no avformat_info row: the lowest quality",
     {with(mp3(0, 8), [](RuleCopy& c) { c.format = std::nullopt; }), mp3(96)},
     0,
     1,
     0},
    {"the higher rating",
     {with(mp3(320, 9), [](RuleCopy& c) { c.stars = 60; }),
      with(mp3(128, 1), [](RuleCopy& c) { c.stars = 100; })},
     0,
     0,
     1},
    {"no rating counts 0",
     {with(mp3(128, 2), [](RuleCopy& c) { c.stars = 20; }), mp3(320, 5)},
     1,
     1,
     0},
    {"equal ratings: the plays, then the date",
     {with(mp3(128, 2), [](RuleCopy& c) { c.stars = 80; }),
      with(mp3(128, 2),
           [](RuleCopy& c) {
               // All three copies have 80 stars: the plays, 2, 2 and 1, drop the last one, then
               // date 10 beats 100 and index 1 stays. By quality 320 beats 128, so index 2 stays.
               c.stars = 80;
               c.added = 10;
           }),
      with(mp3(320, 1), [](RuleCopy& c) { c.stars = 80; })},
     1,
     2,
     1},
    {"the best copy is lost: the best with its file stays",
     {with(aac(320, 50),
           [](RuleCopy& c) {
               // This copy leads in plays, bit rate and stars, so all three rules would keep it if
               // its file were there. Of the rest, index 1 wins by 2 plays to 1 and by its 40
               // stars, index 2 by its quality.
               c.stars = 100;
               c.lost = true;
           }),
      with(mp3(128, 2), [](RuleCopy& c) { c.stars = 40; }), aac(256, 1)},
     1,
     2,
     1},
};

struct Group {
    std::vector<TrackRecordPtr> records;
    std::shared_ptr<TrackMap> map;
    std::vector<std::string> lostSongs;
};

// Among the track fields only the extension, plays and date are set, so the copies share the
// default names and land in one group.
Group groupOf(const std::vector<RuleCopy>& copies)
{
    Group group;
    for (size_t i = 0; i < copies.size(); ++i) {
        const RuleCopy& copy = copies[i];
        test::TrackFields fields;
        fields.ext = copy.ext;
        fields.playCount = copy.plays;
        fields.added = copy.added;
        TrackRecordPtr record = test::makeTrack(std::to_string(i + 1), fields);
        // A copy without a code gets no bit rate or sample rate either, whatever its `RuleCopy`
        // says.
        if (copy.format) {
            record->setInt32(TrackKey::audioFormat, *copy.format);
            record->setInt32(TrackKey::bitRate, copy.bitRate);
            record->setInt32(TrackKey::sampleRate, copy.sampleRate);
        }
        if (copy.stars)
            record->setInt32(TrackKey::stars, *copy.stars);
        // The loss is told only through this list; nothing is set on the record itself. The pid
        // has to be read before the record is moved away below.
        if (copy.lost)
            group.lostSongs.push_back(std::string(record->pid()));
        group.records.push_back(std::move(record));
    }
    group.map = test::mapOf(group.records);
    return group;
}

// The unchecked copy after a search and marking under the rule; -1 when none or several.
int keptCopy(const Group& group, KeeperRule rule)
{
    MatchCriteria criteria;
    // The rule travels inside the criteria that the groups are built with; `markingStage` takes no
    // rule of its own.
    criteria.keepBy = rule;
    DuplicateGroups groups(criteria);
    std::vector<std::string> duplicates;
    SilentProgress progress;
    if (!searchStage(group.map->records(), groups, duplicates, progress))
        return -1;
    KeptSongs kept;
    if (!markingStage(listedTracks(duplicates, group.lostSongs), *group.map, groups,
                      group.lostSongs, kept, progress))
        return -1;
    int keeper = -1;
    for (size_t i = 0; i < group.records.size(); ++i) {
        if (group.records[i]->isChecked())
            continue;
        // A second unchecked copy makes the answer ambiguous. Marks of checked, unchecked, checked
        // give 1; two unchecked copies give -1.
        if (keeper >= 0)
            return -1;
        keeper = static_cast<int>(i);
    }
    return keeper;
}

TEST(KeeperRule, EachRuleKeepsItsCopyAndFallsBackToPlaysDatesAndOrder)
{
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE(c.name);
        // One group serves all three rules, so each marking has to overwrite the marks of the one
        // before. In the first case the plays leave copy 0 unchecked, and the quality run must
        // check it and uncheck copy 1.
        const Group group = groupOf(c.copies);
        EXPECT_EQ(keptCopy(group, KeeperRule::MostPlayed), static_cast<int>(c.byPlays));
        EXPECT_EQ(keptCopy(group, KeeperRule::BestQuality), static_cast<int>(c.byQuality));
        EXPECT_EQ(keptCopy(group, KeeperRule::HighestRated), static_cast<int>(c.byRating));
    }
}

TEST(KeeperRule, EveryCopyLostKeepsNoneWhateverTheRule)
{
    const Group group = groupOf({with(aac(256), [](RuleCopy& c) { c.lost = true; }),
                                 with(mp3(128), [](RuleCopy& c) { c.lost = true; })});
    for (const KeeperRule rule :
         {KeeperRule::MostPlayed, KeeperRule::BestQuality, KeeperRule::HighestRated}) {
        SCOPED_TRACE(std::string(keeperRuleName(rule)));
        EXPECT_EQ(keptCopy(group, rule), -1);
        // -1 also stands for a failed stage or several keepers, so the marks themselves have to
        // show that no copy was kept.
        EXPECT_TRUE(group.records[0]->isChecked());
        EXPECT_TRUE(group.records[1]->isChecked());
    }
}

TEST(KeeperRule, NamesReadBackAndUnknownWordsAreRefused)
{
    // The round trip also needs the names to differ: two rules sharing one name could not both be
    // read back.
    for (const KeeperRule rule :
         {KeeperRule::MostPlayed, KeeperRule::BestQuality, KeeperRule::HighestRated})
        EXPECT_EQ(keeperRuleNamed(keeperRuleName(rule)), rule);
    EXPECT_EQ(keeperRuleName(KeeperRule::BestQuality), "quality");
    EXPECT_EQ(keeperRuleNamed("Quality"), std::nullopt);
    EXPECT_EQ(keeperRuleNamed(""), std::nullopt);
    // Callers that pass a plain `MatchCriteria{}` depend on this default: their keepers follow the
    // plays.
    EXPECT_EQ(MatchCriteria{}.keepBy, KeeperRule::MostPlayed);
}

} // namespace
} // namespace sorrel
