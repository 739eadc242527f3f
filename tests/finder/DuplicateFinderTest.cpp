// The search behind the task protocol: results, status line, hand-overs, cancels and runs that
// are thrown away while they work.
#include "FinderTestKit.h"

#include "finder/DuplicateFinder.h"
#include "finder/DuplicateSearch.h"
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace sorrel {
namespace {

// Drives the finder through a scripted protocol, with a recording view in place of the window, and
// checks what a run leaves behind: rows, marks, status line, loading flag and the number of times
// the sheet was closed. A typical test puts records into a map and calls search, which returns
// once the run is over. Cancels and hand-overs are timed by hooks that the protocol calls from the
// worker's progress reports. Marks are written on the records themselves, so searching one map
// twice also shows what remains of the earlier run.
class DuplicateFinderTest : public testing::Test {
protected:
    void SetUp() override
    {
        finder.setIsloading(true); // as the controller sets it before a search
    }

    // Runs a whole search and answers whether the sheet was closed exactly once.
    bool search(std::shared_ptr<TrackMap> map)
    {
        // One protocol can serve several searches in a test, so the closes are compared with the
        // count before this call.
        const int closesBefore = protocol.closes;
        finder.OnStartFindingDupes(std::move(map), criteria);
        return protocol.closes == closesBefore + 1 && !finder.isSearching();
    }

    // Pids count from 1 while the vector counts from 0, so records[2] carries pid "3". All fields
    // but the title are equal, which leaves the copies tied in play count and date.
    std::vector<TrackRecordPtr> titledTracks(const std::vector<std::string>& titles)
    {
        std::vector<TrackRecordPtr> records;
        for (const std::string& title : titles)
            records.push_back(test::titled(std::to_string(records.size() + 1), title));
        return records;
    }

    MatchCriteria criteria = test::criteria(false, false, false);
    test::ScriptedProtocol protocol;
    test::StandInView view;
    // Members are built in this order and destroyed in reverse: the protocol is installed before
    // the finder exists and stays so until the finder is gone, and the view outlives the pointer
    // given here.
    DuplicateFinder finder{&view};
};

// One search and what it must leave. The listed count takes in all members of the groups of two or
// more, keepers included, so "three plus two" expects 5 rows in 2 groups. An empty status goes
// with an empty listing.
struct SearchCase {
    const char* name;
    std::vector<std::string> titles;
    size_t listed;
    size_t groups; // of two or more
    std::string status;
};

TEST_F(DuplicateFinderTest, StatusAndRowsAfterASearch)
{
    const SearchCase cases[] = {
        {"two copies", {"Song", "Song"}, 2, 1, "  2 duplicates, 0 losts found."},
        {"three plus two", {"A", "B", "A", "C", "B", "A"}, 5, 2, "  5 duplicates, 0 losts found."},
        {"no shared key", {"A", "B", "C"}, 0, 0, ""},
        {"untitled tracks", {"", "", "A"}, 0, 0, ""},
        {"no tracks", {}, 0, 0, ""},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The marking stage of an earlier case has cleared the flag, and the isloading check below
        // proves nothing unless it is set again.
        finder.setIsloading(true);
        view.statuses.clear();
        const auto records = titledTracks(c.titles);
        const auto map = test::mapOf(records);
        const int reloadsBefore = view.reloads;
        const size_t messagesBefore = protocol.messages().size();

        ASSERT_TRUE(search(map));

        ASSERT_FALSE(view.statuses.empty());
        EXPECT_EQ(view.statuses.front(), "  Finding duplicated and lost tracks...");
        EXPECT_EQ(view.status(), c.status);
        EXPECT_GT(view.reloads, reloadsBefore);
        EXPECT_EQ(finder.tracks().size(), c.listed);
        EXPECT_EQ(finder.duplicates(), finder.tracks());
        EXPECT_TRUE(finder.lostSongs().empty());
        // A copy is returned by each call, so both iterators below must come from this one vector.
        // Skipping the messages of earlier cases keeps their marking stage from being taken for
        // this one's.
        const auto messages = protocol.messages();
        const bool marked =
            std::find(messages.begin() + static_cast<long>(messagesBefore), messages.end(),
                      "Checking tracks should be deleted....") != messages.end();
        EXPECT_EQ(marked, c.listed > 0);
        // Only the end of a marking stage clears the loading flag.
        EXPECT_EQ(finder.isloading(), c.listed == 0);
        // One keeper in each group stays unchecked: 5 rows in 2 groups leave 3 checked copies.
        EXPECT_EQ(test::countChecked(*map), c.listed - c.groups);
        for (const TrackRecordPtr& record : records) {
            const bool listed = std::find(finder.tracks().begin(), finder.tracks().end(),
                                          record->pid()) != finder.tracks().end();
            EXPECT_EQ(finder.IsDuplicatedTrack(*record), listed) << record->pid();
            // A keeper carries a mark too, with the value false, while a record outside the
            // listing has none. That is why the presence of the mark is asked for and not its
            // value.
            EXPECT_EQ(record->has(TrackKey::checked), listed) << record->pid();
            EXPECT_FALSE(finder.IsLostTrack(*record));
        }
    }
}

TEST_F(DuplicateFinderTest, EveryRecordGetsAGroupOfItsOwnWhenNoneMatch)
{
    const auto map = test::mapOf(titledTracks({"A", "B", "C", ""}));
    ASSERT_TRUE(search(map));
    // The untitled record counts as well, so the groups are A, B, C and the empty title. Groups of
    // one are held here but yield no duplicates.
    EXPECT_EQ(finder.duplicateSongs().size(), 4u);
    EXPECT_TRUE(finder.duplicates().empty());
}

TEST_F(DuplicateFinderTest, NoProgressForAnEmptyLibrary)
{
    ASSERT_TRUE(search(std::make_shared<TrackMap>()));
    ASSERT_TRUE(search(nullptr));
    EXPECT_TRUE(protocol.reports().empty());
    EXPECT_EQ(view.status(), "");
}

TEST_F(DuplicateFinderTest, ReportsEachStageWithItsMessage)
{
    // These titles give each stage a different total: 4 records, 3 distinct titles and 2 listed
    // copies of A. A stage that reported another's total would therefore fail.
    const auto map = test::mapOf(titledTracks({"A", "B", "A", "C"}));
    ASSERT_TRUE(search(map));
    EXPECT_EQ(protocol.messages(),
              (std::vector<std::string>{"Finding duplicates and losts...", "Sorting duplicates...",
                                        "Checking tracks should be deleted...."}));
    // Each stage ends with its last unit of its own total.
    for (const auto& [message, total] :
         {std::pair<std::string, int32_t>{"Finding duplicates and losts...", 4},
          {"Sorting duplicates...", 3},
          {"Checking tracks should be deleted....", 2}}) {
        SCOPED_TRACE(message);
        std::vector<test::ScriptedProtocol::Report> ofStage;
        for (const auto& report : protocol.reports()) {
            if (report.message == message)
                ofStage.push_back(report);
        }
        ASSERT_FALSE(ofStage.empty());
        EXPECT_EQ(ofStage.back().current, total);
        for (const auto& report : ofStage)
            EXPECT_EQ(report.total, total);
    }
}

TEST_F(DuplicateFinderTest, DuplicatedMeansAGroupOfTwoOrMore)
{
    const auto records = titledTracks({"Pair", "Single", "Pair", "Trio", "Trio", "Trio", ""});
    ASSERT_TRUE(search(test::mapOf(records)));
    const bool expected[] = {true, false, true, true, true, true, false};
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(finder.IsDuplicatedTrack(*records[i]), expected[i]) << i;
    // The keeper is a member of its group like any other copy.
    EXPECT_FALSE(records[0]->isChecked());
    EXPECT_TRUE(finder.IsDuplicatedTrack(*records[0]));
}

TEST_F(DuplicateFinderTest, KeeperQuestionsAfterASearch)
{
    const auto records = titledTracks({"Pair", "Pair", "Single"});
    // Three plays against none make the second copy the keeper, although the first was loaded
    // earlier.
    records[1]->setInt32(TrackKey::playCount, 3);
    ASSERT_TRUE(search(test::mapOf(records)));
    EXPECT_TRUE(finder.IsGoodTrack(*records[1]));
    EXPECT_FALSE(finder.IsGoodTrack(*records[0]));
    // Standing alone in a group does not make a track good, whereas a title that no group holds
    // does, as the next check shows.
    EXPECT_FALSE(finder.IsGoodTrack(*records[2]));
    EXPECT_TRUE(finder.IsGoodTrack(*test::titled("9", "Unknown")));
    EXPECT_EQ(finder.keptSongs().size(), 1u);
}

TEST_F(DuplicateFinderTest, MarksMatchThePlainSearch)
{
    criteria = test::criteria(true, true, false);
    std::vector<TrackRecordPtr> viaProtocol;
    std::vector<TrackRecordPtr> plain;
    for (int i = 0; i < 40; ++i) {
        // The formulas mix ties and differences: titles repeat every 7 tracks, every third artist
        // is empty, plays run from -1 to 2 and dates from 0 to 10. Track 3 gets "Song 3", an empty
        // artist, 2 plays (15 % 4 - 1) and date 1 (111 % 11).
        test::TrackFields fields;
        fields.title = "Song " + std::to_string(i % 7);
        fields.artist = i % 3 == 0 ? "" : "Band";
        fields.playCount = (i * 5) % 4 - 1;
        fields.added = (i * 37) % 11;
        viaProtocol.push_back(test::makeTrack(std::to_string(i), fields));
        // Each run needs records of its own, because marks are written into them. With shared
        // records the second run would replace the marks of the first, and the comparison would
        // hold whatever the first had done.
        plain.push_back(test::makeTrack(std::to_string(i), fields));
    }
    ASSERT_TRUE(search(test::mapOf(viaProtocol)));
    SilentProgress silent;
    const FinderResults results = findAndMark(*test::mapOf(plain), criteria, silent);
    EXPECT_EQ(finder.tracks(), results.tracks);
    // Two empty listings would also compare equal, so the sample has to produce some rows.
    ASSERT_FALSE(results.tracks.empty());
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(viaProtocol[i]->boolean(TrackKey::checked), plain[i]->boolean(TrackKey::checked))
            << i;
}

TEST_F(DuplicateFinderTest, ASecondSearchStartsOverAndDropsEarlierMarks)
{
    const auto records = titledTracks({"A", "A", "B", "B", "B", "C"});
    const auto map = test::mapOf(records);
    ASSERT_TRUE(search(map));
    ASSERT_EQ(test::countChecked(*map), 3u);
    ASSERT_EQ(finder.keptSongs().size(), 2u);

    // Stop the second search right after its first pass: every mark is gone by then.
    protocol.onProgress = [&](const test::ScriptedProtocol::Report& report) {
        if (report.message == findingMessage && report.current == report.total)
            protocol.setCanceled(true);
    };
    finder.setIsloading(true);
    ASSERT_TRUE(search(map));
    for (const TrackRecordPtr& record : records)
        EXPECT_FALSE(record->has(TrackKey::checked)) << record->pid();
    EXPECT_TRUE(finder.keptSongs().empty());
    EXPECT_TRUE(finder.tracks().empty());

    // A completed search after titles changed lists only what matches now.
    protocol.onProgress = nullptr;
    records[5]->setText(TrackKey::title, "A");
    records[2]->setText(TrackKey::title, "D");
    // The cancel pressed in the stopped run is not taken back by this test, so the rows below also
    // depend on a new search starting uncanceled.
    ASSERT_TRUE(search(map));
    // A now holds 1, 2 and 6, and B holds 4 and 5. Rows go by title first and by load order within
    // a group, so 6 comes before 4.
    EXPECT_EQ(finder.tracks(), (std::vector<std::string>{"1", "2", "6", "4", "5"}));
    EXPECT_FALSE(records[2]->has(TrackKey::checked));
}

struct CancelCase {
    const char* name;
    std::string stage; // the message in force when the user cancels
    bool atStageEnd;   // at its last report, else at its first
    bool firstPassRan; // through to its end
    bool sortingRan;
    bool loadingEnded;
    size_t checkedAfter; // marks left on records, none of them listed
};

TEST_F(DuplicateFinderTest, CancelLeavesNothingToSeeOrDelete)
{
    // The counts depend on the order of the titles. Track 1 is A's keeper and its mark is false,
    // so a stop at the first marking report leaves 0 checked records. A stop at the start of the
    // first pass leaves all 4 earlier marks, provided no checked record has been reached by then.
    const CancelCase cases[] = {
        {"during the first pass", findingMessage, false, false, false, false, 4},
        {"between the passes", findingMessage, true, true, false, false, 0},
        {"during the second pass", sortingMessage, false, true, true, false, 0},
        {"during the marking", checkingMessage, false, true, true, true, 0},
        {"after the last mark", checkingMessage, true, true, true, true, 4},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A first search leaves marks on the copies of the earlier run.
        protocol.onProgress = nullptr;
        const auto records = titledTracks({"A", "A", "A", "B", "B", "C", "A"});
        const auto map = test::mapOf(records);
        ASSERT_TRUE(search(map));
        // A has four copies and B has two, so 3 + 1 are checked.
        ASSERT_EQ(test::countChecked(*map), 4u);

        protocol.onProgress = [&](const test::ScriptedProtocol::Report& report) {
            // For a stop at the start, the condition holds for every report of the stage; the
            // first one sets the flag and later ones would merely set it again.
            if (report.message == c.stage && (!c.atStageEnd || report.current == report.total))
                protocol.setCanceled(true);
        };
        const size_t messagesBefore = protocol.messages().size();
        finder.setIsloading(true);
        ASSERT_TRUE(search(map));

        EXPECT_TRUE(finder.tracks().empty());
        EXPECT_EQ(view.status(), "");
        // A marking that was stopped still clears the flag, while a stop before that stage leaves
        // it set.
        EXPECT_EQ(finder.isloading(), !c.loadingEnded);
        const auto messages = protocol.messages();
        const std::vector<std::string> ofRun(messages.begin() + static_cast<long>(messagesBefore),
                                             messages.end());
        EXPECT_EQ(std::find(ofRun.begin(), ofRun.end(), sortingMessage) != ofRun.end(),
                  c.sortingRan);
        // A first pass stopped early leaves the earlier run's marks on the records it did not
        // reach; they, like the marks of a stopped marking, are on no listed row.
        EXPECT_EQ(test::countChecked(*map), c.checkedAfter);
        // The last record is a copy of A but not its keeper, so the first search checks it. It
        // ends up checked if the first pass never reached it or if the marking ran to its last
        // track, and unchecked in the cases between.
        EXPECT_EQ(records.back()->isChecked(), !c.firstPassRan || c.checkedAfter > 0);
        protocol.setCanceled(false);
    }
}

// The device goes away (or is loaded again) while the search works: the run is thrown away,
// its workers finish on the records they hold, and nothing of it reaches the results.
TEST_F(DuplicateFinderTest, AnAbandonedRunPublishesNothing)
{
    for (const std::string stage : {findingMessage, sortingMessage, checkingMessage}) {
        SCOPED_TRACE(stage);
        auto map = test::mapOf(titledTracks({"A", "A", "B", "B", "C"}));
        size_t statusesAtAbandon = 0;
        protocol.onProgress = [&](const test::ScriptedProtocol::Report& report) {
            // Acting on the first unit alone leaves work in the stage after the abandon: it has 5
            // records, 3 groups or 4 listed tracks to go through.
            if (report.message != stage || report.current != 1)
                return;
            // As the controller does from the main thread when the device is replaced.
            runOnMainThreadAndWait([&] {
                finder.abandon();
                map.reset();
                // Counted on the main thread straight after the abandon, so that any status the
                // run writes later shows up as a larger number.
                statusesAtAbandon = view.statuses.size();
            });
        };
        finder.setIsloading(true);
        // After the abandon the run's own reference is the last one.
        ASSERT_TRUE(search(map));

        EXPECT_EQ(view.statuses.size(), statusesAtAbandon) << "status written after abandon";
        EXPECT_TRUE(finder.tracks().empty());
        EXPECT_TRUE(finder.duplicates().empty());
        EXPECT_TRUE(finder.duplicateSongs().empty());
        EXPECT_TRUE(finder.keptSongs().empty());
        // The flag must stay as it was even when the run was abandoned during its marking stage,
        // which would otherwise clear it.
        EXPECT_TRUE(finder.isloading());
        // Two tracks of the abandoned run have the title A, so this would be true if its groups
        // had been published.
        EXPECT_FALSE(finder.IsDuplicatedTrack(*test::titled("9", "A")));
    }

    // The next search runs normally.
    protocol.onProgress = nullptr;
    ASSERT_TRUE(search(test::mapOf(titledTracks({"A", "A"}))));
    EXPECT_EQ(view.status(), "  2 duplicates, 0 losts found.");
    EXPECT_FALSE(finder.isloading());
}

TEST_F(DuplicateFinderTest, AbandonWithoutARunEmptiesTheResults)
{
    ASSERT_TRUE(search(test::mapOf(titledTracks({"A", "A"}))));
    ASSERT_FALSE(finder.tracks().empty());
    finder.abandon();
    EXPECT_TRUE(finder.tracks().empty());
    EXPECT_TRUE(finder.duplicateSongs().empty());
    EXPECT_FALSE(finder.isSearching());
}

// Gives each record the print its table names (by pid), or presses Cancel while it reads.
class TableSound final : public SoundSource {
public:
    std::map<std::string, std::vector<uint32_t>> prints;
    std::function<void()> whileReading;

    // The hook runs before the cancel check, so a cancel pressed in it is noticed in the same
    // call, which then returns false and leaves the readings untouched. Since at() throws for a
    // missing pid, the table needs a print for each record it is asked about.
    bool read(const std::vector<TrackRecordPtr>& records, SoundReadings& readings,
              ProgressSink& progress) override
    {
        progress.startTask("Comparing the sound of " + std::to_string(records.size()) + " copies…",
                           false);
        if (whileReading)
            whileReading();
        if (progress.isCanceled())
            return false;
        for (const TrackRecordPtr& record : records)
            readings[std::string(record->pid())].print = prints.at(std::string(record->pid()));
        return true;
    }
};

// All 32 words are equal, so two prints differ alike in each of them: 0x0F0F0F0F and 0xF0F0F0F0
// disagree in every bit, equal values in none.
std::vector<uint32_t> print(uint32_t value)
{
    return std::vector<uint32_t>(32, value);
}

TEST_F(DuplicateFinderTest, BehindTheSheetTheSoundSplitsGroupsOrItsCancelKeepsTheNames)
{
    const auto records = titledTracks({"A", "A", "A", "B"});
    const auto map = test::mapOf(records);
    auto sound = std::make_shared<TableSound>();
    sound->prints = {{"1", print(0x0F0F0F0F)},
                     {"2", print(0xF0F0F0F0)},
                     {"3", print(0x0F0F0F0F)},
                     {"4", print(1)}};
    criteria.useSound = true;

    finder.setIsloading(true);
    // Called directly because the fixture's search passes no sound source.
    finder.OnStartFindingDupes(map, criteria, nullptr, sound);
    EXPECT_FALSE(finder.isSearching());
    // 1 and 3 sound the same; 2 is apart and alone.
    EXPECT_EQ(finder.tracks(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(finder.lastResults().similarity.size(), 1u);
    EXPECT_FALSE(finder.lastResults().soundCanceled);

    // Unlike a cancel in the other stages, this one does not end the run. The groups by title
    // stand, so all three copies of A are listed, the marking checks two of them and the loading
    // flag is cleared.
    sound->whileReading = [&] { protocol.setCanceled(true); };
    finder.setIsloading(true);
    finder.OnStartFindingDupes(map, criteria, nullptr, sound);
    EXPECT_FALSE(finder.isSearching());
    EXPECT_FALSE(finder.isloading());
    EXPECT_TRUE(finder.lastResults().soundCanceled);
    EXPECT_EQ(finder.tracks(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(test::countChecked(*map), 2u);
    EXPECT_EQ(view.status(), "  3 duplicates, 0 losts found.");
    // The entry from the completed comparison above must not survive into this run's results.
    EXPECT_TRUE(finder.lastResults().similarity.empty());
}

} // namespace
} // namespace sorrel
