// The search over a real player's library: the criteria offered before loose names and lengths
// give the groups they always gave, and the new ones only widen or cut them.
#include "FinderTestKit.h"

#include "device/iPodDevice.h"
#include "finder/DuplicateSearch.h"
#include "library/AudioFormat.h"
#include "library/iPodLoader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

using Listing = std::vector<std::vector<std::string>>; // groups of pids, in table order

class RealSampleTest : public testing::Test {
protected:
    // Lays out a player in a temporary folder that holds the two databases and no music, then
    // loads it. A fatal failure here keeps the test body from running, so the tests can rely on a
    // loader that is filled.
    void SetUp() override
    {
        const fs::path libraryFolder =
            fs::path(folder.path().toStdString()) / "iPod_Control/iTunes/iTunes Library.itlp";
        fs::create_directories(libraryFolder);
        for (const char* database : {"Library.itdb", "Locations.itdb"}) {
            std::error_code error;
            // With an error code a missing fixture is reported by the assertion below with the
            // system's message, instead of as an exception.
            fs::copy_file(fs::path(SORREL_REAL_FIXTURES_DIR) / database, libraryFolder / database,
                          error);
            ASSERT_FALSE(error) << error.message();
        }
        loader =
            std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(folder.path().toStdString()));
        loader->loadTracks();
        // The recorded pids and marks hold for this one library, so a different sample stops here
        // rather than in many confusing differences later.
        ASSERT_EQ(loader->allTracks()->size(), 1408u);
    }

    // The marks are set on the loader's own records, not on a copy in the results. A later search
    // on the same loader can change them, so read them before searching again.
    FinderResults search(const MatchCriteria& criteria) const
    {
        SilentProgress progress;
        return findAndMark(*loader->allTracks(), criteria, progress);
    }

    // Turns the results into plain pids that can be compared with ==. The order of the groups and
    // the order inside each group both count.
    static Listing listing(const FinderResults& results)
    {
        Listing groups;
        const DuplicateGroups& byKey = *results.duplicateSongs;
        // listedOrder gives positions, not groups; each one has to go through groupAt.
        for (const size_t position : byKey.listedOrder()) {
            std::vector<std::string> pids;
            for (const TrackRecordPtr& record : byKey.groupAt(position))
                pids.emplace_back(record->pid());
            groups.push_back(std::move(pids));
        }
        return groups;
    }

    // The pids marked for deletion.
    std::set<std::string> checked(const FinderResults& results) const
    {
        // A set, because only which tracks are marked matters here; their order is covered by
        // listing.
        std::set<std::string> pids;
        for (const std::string& pid : results.tracks) {
            if (loader->allTracks()->find(pid)->isChecked())
                pids.insert(pid);
        }
        return pids;
    }

    // Members are destroyed in reverse order, so the loader goes first and the folder with its
    // databases is removed after it. Keep the folder declared before the loader.
    QTemporaryDir folder;
    std::unique_ptr<iPodLoader> loader;
};

const Listing titleAndArtistGroups{
    {"-3416194363904119203", "6096799498580346853"},  // Setback, Fluke
    {"-8527527574783674161", "6840086485793703366"},  // Squirt, Fluke
    {"-3136822227266383180", "-2428322395321988640"}, // You've Got Another Thing Comin'
    {"-8458429618316127154", "8388029345531894578"},  // ロッククライマーズ, FLOW
};

// All four groups of titleAndArtistGroups are here again, since tracks that share title and artist
// also share the title. The other ten hold tracks that differ in artist.
const Listing titleGroups{
    {"509698887943409708", "6519011089991793461"},    // Complicated
    {"5600994310799302089", "5716800137210665666"},   // Destiny
    {"2509241355222880295", "8737016950315214595"},   // Fever
    {"-6708621597880749893", "5668148597174876437"},  // INSIDE IDENTITY
    {"1752358555151211823", "3400244754910213380"},   // Invisible
    {"-5383963131942104837", "3941839308190946019"},  // Land Of Confusion
    {"1126062381060852939", "8293097222998553961"},   // Painkiller
    {"-3416194363904119203", "6096799498580346853"},  // Setback
    {"-4386857784194384481", "3199245757245439974"},  // Sins of the Father
    {"-8527527574783674161", "6840086485793703366"},  // Squirt
    {"-8782451694996527278", "7414916586464705673"},  // Surface Tension
    {"-4888204989442019489", "-3087022800658426083"}, // Trust
    {"-3136822227266383180", "-2428322395321988640"}, // You've Got Another Thing Comin'
    {"-8458429618316127154", "8388029345531894578"},  // ロッククライマーズ
};

// Listed and marked as before loose names and lengths existed.
TEST_F(RealSampleTest, TheOlderCriteriaGiveTheSameGroups)
{
    // Where groups are expected, each is a pair with exactly one pid checked, so one copy always
    // stays. Four groups give four marks and fourteen give fourteen.
    const struct {
        const char* name;
        MatchCriteria criteria;
        Listing groups;
        std::set<std::string> checked;
    } cases[] = {
        {"defaults", MatchCriteria{}, {}, {}},
        {"with the extension", test::criteria(true, true, true), {}, {}},
        {"title and artist",
         test::criteria(true, false, false),
         titleAndArtistGroups,
         {"6096799498580346853", "-8527527574783674161", "-2428322395321988640",
          "-8458429618316127154"}},
        {"title only",
         test::criteria(false, false, false),
         titleGroups,
         {"509698887943409708", "5716800137210665666", "8737016950315214595",
          "-6708621597880749893", "1752358555151211823", "-5383963131942104837",
          "1126062381060852939", "6096799498580346853", "-4386857784194384481",
          "-8527527574783674161", "7414916586464705673", "-4888204989442019489",
          "-2428322395321988640", "-8458429618316127154"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marks are read by checked below, before the next round searches the same records.
        const FinderResults results = search(c.criteria);
        EXPECT_EQ(listing(results), c.groups);
        EXPECT_EQ(checked(results), c.checked);
    }
}

// The groups and marks recorded from the companion before the keeper could be chosen, by case:
// rows of (group, pid, checked) in table order.
using RecordedMarks = std::map<std::string, std::vector<std::tuple<int, std::string, bool>>>;

// Reads rows of four columns split by white space: case name, group number, pid and a 0 or 1 for
// checked. A case name therefore cannot contain a blank. A file that cannot be opened gives an
// empty map, which the caller's size check catches.
RecordedMarks recordedMarks()
{
    RecordedMarks marks;
    std::ifstream file(fs::path(SORREL_REAL_FIXTURES_DIR) / "most-played-marks.tsv");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        int group = 0;
        std::string pid;
        int checked = 0;
        fields >> name >> group >> pid >> checked;
        // A case enters the map with its first row, so one that gave no groups is simply absent.
        marks[name].emplace_back(group, pid, checked != 0);
    }
    return marks;
}

// The default rule, most played, lists and marks exactly as before the rules existed, under
// every criteria that give this library groups.
TEST_F(RealSampleTest, TheDefaultKeeperGivesTheRecordedGroupsAndMarks)
{
    const RecordedMarks recorded = recordedMarks();
    // Five names are recorded but seven cases run below, so some cases have no rows and must give
    // no groups at all.
    ASSERT_EQ(recorded.size(), 5u);
    // The criteria come in by value, so the changes stay in the returned copy.
    const auto loose = [](MatchCriteria criteria, bool length = false) {
        criteria.looseMatch = true;
        criteria.useLength = length;
        return criteria;
    };
    const struct {
        const char* name;
        MatchCriteria criteria;
    } cases[] = {
        {"defaults", MatchCriteria{}},
        {"title-only", test::criteria(false, false, false)},
        {"title-artist", test::criteria(true, false, false)},
        {"loose-defaults", loose(MatchCriteria{})},
        {"loose-title-only", loose(test::criteria(false, false, false))},
        {"loose-title-artist", loose(test::criteria(true, false, false))},
        {"loose-title-only-length", loose(test::criteria(false, false, false), true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases never set the keeper, so this pins the default. With another rule the recorded
        // marks would mean nothing.
        ASSERT_EQ(c.criteria.keepBy, KeeperRule::MostPlayed);
        const FinderResults results = search(c.criteria);
        std::vector<std::tuple<int, std::string, bool>> marks;
        const Listing groups = listing(results);
        // Rebuilds the recorded form: the group number is the position in the table, counted from
        // zero, so a change in order shows up as a difference too.
        for (size_t group = 0; group < groups.size(); ++group) {
            for (const std::string& pid : groups[group])
                marks.emplace_back(static_cast<int>(group), pid,
                                   loader->allTracks()->find(pid)->isChecked());
        }
        // A case with no recorded rows is compared with an empty list, not skipped.
        const auto found = recorded.find(c.name);
        EXPECT_EQ(marks, found == recorded.end() ? decltype(marks){} : found->second);
    }
}

// The sample's avformat_info: 1,405 MP3s from 109 to 320 kbps and three purchased AACs at 256.
TEST_F(RealSampleTest, ReadsEachTracksFormat)
{
    std::map<int32_t, int> formats;
    // Both start on the wrong side of the expected range, so the first MP3 replaces them. If none
    // were found, 1000 and 0 would stay and fail the checks below.
    int32_t lowest = 1000;
    int32_t highest = 0;
    for (const TrackRecordPtr& record : loader->allTracks()->records()) {
        // The format is dereferenced right below, so a record without one has to end the test
        // here.
        ASSERT_TRUE(record->has(TrackKey::audioFormat)) << record->pid();
        ++formats[*record->int32(TrackKey::audioFormat)];
        if (*record->int32(TrackKey::audioFormat) == AudioFormat::mp3Code) {
            lowest = std::min(lowest, *record->int32(TrackKey::bitRate));
            highest = std::max(highest, *record->int32(TrackKey::bitRate));
        }
    }
    // The two counts add up to the 1408 tracks checked in SetUp, and a third format would add an
    // entry and fail.
    EXPECT_EQ(formats,
              (std::map<int32_t, int>{{AudioFormat::mp3Code, 1405}, {AudioFormat::aacCode, 3}}));
    EXPECT_EQ(lowest, 109);
    EXPECT_EQ(highest, 320);
    const TrackRecordPtr purchased = loader->allTracks()->find("-1537382896792630741");
    ASSERT_TRUE(purchased);
    EXPECT_EQ(AudioFormat::qualityText(*purchased), "256 kbps AAC");
    // The optional is compared as a whole, so a missing sample rate fails the check without being
    // dereferenced.
    EXPECT_EQ(purchased->int32(TrackKey::sampleRate), 44100);
}

// Loose names only join groups, lengths only cut them.
TEST_F(RealSampleTest, LooseNamesWidenAndLengthsCutTheGroups)
{
    for (const bool artist : {true, false}) {
        SCOPED_TRACE(artist ? "title and artist" : "title only");
        // The same criteria are widened step by step: exact, then loose, then loose with lengths.
        // The last listing is therefore measured against the loose one, not the exact one.
        MatchCriteria criteria = test::criteria(artist, false, false);
        const Listing exactGroups = listing(search(criteria));
        criteria.looseMatch = true;
        const Listing looseGroups = listing(search(criteria));
        criteria.useLength = true;
        const Listing cutGroups = listing(search(criteria));

        // Without this strict comparison the subset checks below would also pass if loose matching
        // changed nothing.
        EXPECT_GT(looseGroups.size(), exactGroups.size());
        // True when one single wider group holds the whole group: {1, 3} is within {1, 2, 3}, but
        // not within {1, 2} and {3, 4} together. std::includes needs sorted ranges, which the sets
        // provide.
        const auto within = [](const std::vector<std::string>& group, const Listing& wider) {
            const std::set<std::string> members(group.begin(), group.end());
            for (const auto& candidate : wider) {
                const std::set<std::string> others(candidate.begin(), candidate.end());
                if (std::includes(others.begin(), others.end(), members.begin(), members.end()))
                    return true;
            }
            return false;
        };
        for (const auto& group : exactGroups)
            EXPECT_TRUE(within(group, looseGroups)) << group.front();
        for (const auto& group : cutGroups)
            EXPECT_TRUE(within(group, looseGroups)) << group.front();
        EXPECT_LT(cutGroups.size(), looseGroups.size());
    }
}

// The groups, keys and marks recorded from the search before the sound could be compared
// (tests/data/real-nano7g-groups.txt), under every combination of the name criteria: with the
// sound off they are the same, and so they are when the sound is asked for but nobody hands
// the search a way to read it.
TEST_F(RealSampleTest, WithTheSoundOffTheGroupsAndMarksAreTheRecordedOnes)
{
    std::ifstream recorded(SORREL_SOURCE_DIR "/tests/data/real-nano7g-groups.txt");
    ASSERT_TRUE(recorded);
    // A criteria line opens a block, and the lines up to the next one are its groups.
    std::map<std::string, std::vector<std::string>> expected; // criteria line: group lines
    std::string line;
    std::string current;
    while (std::getline(recorded, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        if (line.rfind("criteria ", 0) == 0)
            expected[current = line];
        else
            expected[current].push_back(line);
    }
    // Five switches, each on or off, make 32 combinations. A repeated criteria line would fall
    // into the same entry and leave the count short.
    ASSERT_EQ(expected.size(), 32u);
    for (const auto& [criteriaLine, groups] : expected) {
        SCOPED_TRACE(criteriaLine);
        MatchCriteria criteria;
        // A switch is on when its name appears anywhere in the line, so no switch name may be part
        // of another.
        criteria.useArtist = criteriaLine.find("--artist") != std::string::npos;
        criteria.useAlbum = criteriaLine.find("--album") != std::string::npos;
        criteria.useExtension = criteriaLine.find("--ext") != std::string::npos;
        criteria.looseMatch = criteriaLine.find("--loose") != std::string::npos;
        criteria.useLength = criteriaLine.find("--length") != std::string::npos;
        // Both rounds expect the same lines. The second asks for the sound, but search passes no
        // means of reading it, so there must be no sound result and no similarities.
        for (const bool soundAsked : {false, true}) {
            criteria.useSound = soundAsked;
            const FinderResults results = search(criteria);
            std::vector<std::string> found;
            const DuplicateGroups& byKey = *results.duplicateSongs;
            for (const size_t position : byKey.listedOrder()) {
                // Builds a line as recorded: the key, a tab, then the pids split by blanks, with a
                // star after each checked one. A pair with its second track marked reads "1 2*"
                // after the tab.
                std::string text = byKey.keyAt(position) + "\t";
                bool first = true;
                for (const TrackRecordPtr& record : byKey.groupAt(position)) {
                    text += (first ? "" : " ") + std::string(record->pid()) +
                            (record->isChecked() ? "*" : "");
                    first = false;
                }
                found.push_back(std::move(text));
            }
            EXPECT_EQ(found, groups);
            EXPECT_FALSE(results.sound);
            EXPECT_TRUE(results.similarity.empty());
        }
    }
}

} // namespace
} // namespace sorrel
