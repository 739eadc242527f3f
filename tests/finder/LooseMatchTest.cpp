// Loose names and the length criterion: which pairs of copies group, the folded keys, and
// groups cut apart by length.
#include "FinderTestKit.h"

#include "finder/DuplicateFinder.h"
#include "finder/DuplicateSearch.h"
#include "finder/LooseText.h"
#include "finder/MatchKey.h"

#include <gtest/gtest.h>

namespace sorrel {
namespace {

using test::TrackFields;

// The keeper rule and the extension stay at their defaults. The marks expected in the length tests
// rest on that, as they take the most played copy for the keeper.
MatchCriteria criteriaWith(bool loose, bool length, bool album = true)
{
    MatchCriteria criteria;
    criteria.useAlbum = album;
    criteria.looseMatch = loose;
    criteria.useLength = length;
    return criteria;
}

// These objects are initialised in the order they stand, and `pairCases` copies them, so they have
// to stay above it.
const MatchCriteria exact = criteriaWith(false, false);
const MatchCriteria loose = criteriaWith(true, false);
// Two songs called "Intro" by one artist are the usual case: the album is left out.
const MatchCriteria byLength = criteriaWith(false, true, false);
const MatchCriteria looseByLength = criteriaWith(true, true, false);

TrackFields song(std::string title, std::string artist = "Tin Orchard",
                 std::string album = "Embers Blue", std::optional<int64_t> duration = std::nullopt)
{
    TrackFields fields;
    fields.title = std::move(title);
    fields.artist = std::move(artist);
    fields.album = std::move(album);
    fields.duration = duration;
    return fields;
}

TrackFields timed(std::string title, std::optional<int64_t> milliseconds,
                  std::string album = "Embers Blue")
{
    return song(std::move(title), "Tin Orchard", std::move(album), milliseconds);
}

struct PairCase {
    const char* name;
    MatchCriteria criteria;
    TrackFields a;
    TrackFields b;
    bool grouped;
};

const PairCase pairCases[] = {
    // Case.
    {"case", loose, song("Home"), song("HOME"), true},
    {"case of accented capitals", loose, song("\u00c9T\u00c9"), song("\u00e9t\u00e9"), true},
    {"sharp s", loose, song("Stra\u00dfe"), song("STRASSE"), true},
    {"case in the artist", loose, song("Home", "TIN ORCHARD"), song("Home"), true},
    {"case counts when exact", exact, song("Home"), song("home"), false},
    // Accents and compatibility forms.
    {"accents", loose, song("Caf\u00e9 del Mar", "Beyonc\u00e9"), song("Cafe del Mar", "Beyonce"),
     true},
    {"decomposed accents", loose, song("Cafe\u0301"), song("Caf\u00e9"), true},
    {"Cyrillic accents", loose, song("\u0401\u043b\u043a\u0430"), song("\u0435\u043b\u043a\u0430"),
     true},
    {"ligatures", loose, song("\ufb01re"), song("Fire"), true},
    {"full-width letters", loose, song("\uff28\uff4f\uff4d\uff45"), song("Home"), true},
    {"half-width kana", loose, song("\uff9b\uff6f\uff78"), song("\u30ed\u30c3\u30af"), true},
    {"kana voicing marks count", loose, song("\u30ba\u30fc\u30e0"), song("\u30b9\u30fc\u30e0"),
     false},
    {"Indic vowel signs count", loose, song("\u0915\u093f"), song("\u0915"), false},
    {"accents count when exact", exact, song("Caf\u00e9"), song("Cafe"), false},
    // Spacing.
    {"blanks at the ends", loose, song("Home "), song(" Home"), true},
    {"runs of blanks", loose, song("Home   Again"), song("Home Again"), true},
    {"tabs and non-breaking spaces", loose, song("Home\tAgain"), song("Home\u00a0Again"), true},
    {"invisible format characters", loose, song("Home\u200bAgain"), song("HomeAgain"), true},
    {"words stay apart", loose, song("Home Again"), song("Homeagain"), false},
    {"a trailing blank counts when exact", exact, song("Home "), song("Home"), false},
    // Punctuation.
    {"punctuation", loose, song("Home, Again!"), song("Home Again"), true},
    {"curly and straight apostrophes", loose, song("Don\u2019t Stop"), song("Don't Stop"), true},
    {"punctuation in the artist", loose, song("Song", "AC/DC"), song("Song", "AC-DC"), true},
    {"a dropped apostrophe leaves a gap", loose, song("Don't"), song("Dont"), false},
    {"symbols count", loose, song("Me + You"), song("Me You"), false},
    {"values of only punctuation are taken as they are", loose, song("!!!"), song("???"), false},
    {"equal values of only punctuation", loose, song("!!!"), song("!!!"), true},
    {"the separator inside a value is no separator", criteriaWith(true, false, false),
     song("A-B", "C"), song("A", "B-C"), false},
    // Version labels in brackets.
    {"remastered with a year", loose, song("Song (Remastered 2009)"), song("Song"), true},
    {"remaster in square brackets", loose, song("Song [2011 Remaster]"), song("Song"), true},
    {"album version", loose, song("Song (Album Version)"), song("Song"), true},
    {"explicit", loose, song("Song (Explicit)"), song("Song"), true},
    {"featured artist", loose, song("Song (feat. Jay-Z)"), song("Song"), true},
    {"featuring and ft.", loose, song("Song (featuring Anna)"), song("Song [ft. Ben]"), true},
    {"two labels", loose, song("Song (feat. Anna) [2011 Remaster]"), song("Song"), true},
    {"a label in the album", loose, song("Song", "Band", "Embers Blue (Remastered)"),
     song("Song", "Band", "Embers Blue"), true},
    {"a label between words", loose, song("Song (Remastered) Two"), song("Song Two"), true},
    {"a label without its closing bracket stays", loose, song("Song (Remastered"), song("Song"),
     false},
    {"labels count when exact", exact, song("Song (Remastered 2009)"), song("Song"), false},
    // Labels that mark another recording.
    {"live", loose, song("Song (Live at Wembley)"), song("Song"), false},
    {"live and remastered", loose, song("Song (Live / Remastered 2011)"), song("Song"), false},
    {"live against a remastered studio copy", loose, song("Song (Live)"), song("Song (Remastered)"),
     false},
    {"remix", loose, song("Song (Club Remix)"), song("Song"), false},
    {"remix beside a featured artist", loose, song("Song (feat. Anna) [Ben Remix]"),
     song("Song (feat. Anna)"), false},
    {"remixed and remastered", loose, song("Song (Remixed & Remastered)"), song("Song"), false},
    {"acoustic", loose, song("Song (Acoustic)"), song("Song"), false},
    {"demo", loose, song("Song (Demo)"), song("Song"), false},
    {"instrumental", loose, song("Song (Instrumental)"), song("Song"), false},
    {"the same live label", loose, song("Song (LIVE)"), song("song (live)"), true},
    // Lengths.
    {"lengths within 2 s", byLength, timed("Intro", 180'000), timed("Intro", 181'999, "B-sides"),
     true},
    {"lengths exactly 2 s apart", byLength, timed("Intro", 180'000), timed("Intro", 182'000), true},
    {"lengths just beyond 2 s", byLength, timed("Intro", 180'000), timed("Intro", 182'001), false},
    {"two songs called Intro", byLength, timed("Intro", 95'000), timed("Intro", 251'000, "Debut"),
     false},
    {"lengths ignored when not asked", criteriaWith(false, false, false), timed("Intro", 95'000),
     timed("Intro", 251'000), true},
    {"a copy without a length", byLength, timed("Intro", std::nullopt), timed("Intro", 251'000),
     true},
    {"a copy of length 0", byLength, timed("Intro", 0), timed("Intro", 251'000), true},
    {"loose names and lengths together", looseByLength, timed("Intro", 95'000),
     timed("intro (Remastered)", 96'500), true},
    {"loose names, lengths apart", looseByLength, timed("Intro", 95'000),
     timed("intro (Remastered)", 99'000), false},
};

TEST(LooseMatch, PairsThatGroupAndPairsThatDoNot)
{
    for (const PairCase& c : pairCases) {
        SCOPED_TRACE(c.name);
        const auto map = test::mapOf({test::makeTrack("1", c.a), test::makeTrack("2", c.b)});
        SilentProgress progress;
        const FinderResults results = findAndMark(*map, c.criteria, progress);
        EXPECT_EQ(results.tracks.size(), c.grouped ? 2u : 0u);
        // What the search groups, the membership question agrees with.
        const DuplicateGroups& groups = *results.duplicateSongs;
        EXPECT_EQ(isDuplicatedTrack(*map->find("1"), groups), c.grouped);
        EXPECT_EQ(isDuplicatedTrack(*map->find("2"), groups), c.grouped);
    }
}

TEST(LooseMatch, KeysShowTheFoldedNames)
{
    TrackFields fields =
        song("  H\u00e9llo,   World! (Remastered 2009) ", "Tin  Orchard", "EMBERS BLUE [Explicit]");
    // Upper case here shows that the extension is folded as well, and that it stays out of the key
    // until `useExtension` asks for it.
    fields.ext = "MP3";
    const TrackRecordPtr record = test::makeTrack("1", fields);
    // Each part ends with a hyphen, the last one too. In the title the accent, the punctuation and
    // the bracketed label go and each run of blanks shrinks to one; in the album "[Explicit]"
    // goes.
    EXPECT_EQ(keyForTrack(*record, loose), "hello world-tin orchard-embers blue-");
    MatchCriteria withExtension = loose;
    withExtension.useExtension = true;
    EXPECT_EQ(keyForTrack(*record, withExtension), "hello world-tin orchard-embers blue-mp3-");
    EXPECT_EQ(keyForTrack(*record, exact), "  H\u00e9llo,   World! (Remastered 2009) -Tin  Orchard-"
                                           "EMBERS BLUE [Explicit]-");
    // Unknown values are still never equal to anything.
    const TrackRecordPtr untitled = test::makeTrack("2", song(""));
    // The same record is asked twice and must give two different keys, so two untitled tracks
    // cannot meet under one key.
    EXPECT_NE(keyForTrack(*untitled, loose), keyForTrack(*untitled, loose));
}

TEST(LooseMatch, FoldedTexts)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"...", ""},
        {"Plain", "plain"},
        {" \u00c7a  va? ", "ca va"},
        {"[2011 Remaster] Song", "song"},
        {"Song (Live) (Remastered)", "song live"},
        {"Song (Remastered", "song remastered"},
        {"Song (Live (2009 Remaster))", "song live 2009 remaster"},
        {"Song(feat. X)Two", "song two"},
        {"\u30ed\u30c3\u30af\u30af\u30e9\u30a4\u30de\u30fc\u30ba",
         "\u30ed\u30c3\u30af\u30af\u30e9\u30a4\u30de\u30fc\u30ba"},
        {"\ud55c\uad6d\uc5b4", "\ud55c\uad6d\uc5b4"},
        {"\u0915\u093f", "\u0915\u093f"},
        {"\u0130stanbul", "istanbul"},
        {"Stra\u00dfe", "strasse"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looseText(c.text), c.folded) << c.text;
    std::string appended = "x-";
    // False means that folding left nothing, and then the target must be untouched, so that a
    // caller can still append something else after "x-".
    EXPECT_FALSE(appendLooseText(appended, " !? "));
    EXPECT_EQ(appended, "x-");
    EXPECT_TRUE(appendLooseText(appended, "A"));
    EXPECT_EQ(appended, "x-a");
}

// Six copies of one title: three whose lengths form a chain with steps under 2 s, one without
// a length, two others close to each other, and one far from all.
std::vector<TrackRecordPtr> introCopies()
{
    // The pid is the index plus one. The chain is pids 1, 3 and 6 at 180'000, 181'900 and 183'800:
    // each step is 1'900, yet the ends are 3'800 apart, so lengths have to be linked neighbour to
    // neighbour. Pids 2 and 5 are 1'500 apart, and pid 7 is 98'500 from its nearest neighbour. The
    // chain is scattered through the list so that load order and length order differ.
    const std::optional<int64_t> lengths[] = {180'000, 300'000, 181'900, std::nullopt,
                                              301'500, 183'800, 400'000};
    // Each part has one clear winner: in pids 1, 3, 4 and 6 the plays are 1, 4, 9 and 0, so 4
    // stays; in 2 and 5 they are 0 and 2, so 5 stays. The 7 plays of the far copy must count for
    // nothing.
    const int32_t plays[] = {1, 0, 4, 9, 2, 0, 7};
    std::vector<TrackRecordPtr> records;
    for (size_t i = 0; i < std::size(lengths); ++i) {
        TrackFields fields = timed("Intro", lengths[i]);
        fields.playCount = plays[i];
        records.push_back(test::makeTrack(std::to_string(i + 1), fields));
    }
    return records;
}

TEST(LengthCriterion, CutsGroupsWhereTheLengthsLeaveAGap)
{
    const auto records = introCopies();
    const auto map = test::mapOf(records);
    SilentProgress progress;
    const FinderResults results = findAndMark(*map, byLength, progress);
    ASSERT_FALSE(results.canceled);

    // The chain and the copy without a length stay together, in load order; the second part
    // follows under its own key; the far copy is alone and not listed.
    EXPECT_EQ(results.tracks, (std::vector<std::string>{"1", "3", "4", "6", "2", "5"}));
    const DuplicateGroups& groups = *results.duplicateSongs;
    ASSERT_EQ(groups.listedOrder().size(), 2u);
    // The first part keeps the plain name key and the next one gets "#2", so a key made from the
    // names alone leads to the first part.
    EXPECT_EQ(groups.keyAt(groups.listedOrder()[0]), "Intro-Tin Orchard-");
    EXPECT_EQ(groups.keyAt(groups.listedOrder()[1]), "Intro-Tin Orchard-#2");
    // The far copy still has a group of its own, so this count is one more than the listed order.
    EXPECT_EQ(groups.size(), 3u);

    // One keeper in each part: the most played.
    const std::vector<std::optional<bool>> expected{true,  true, true,        false,
                                                    false, true, std::nullopt};
    // Three states are compared: true for a checked copy, false for the keeper, and no value for
    // the far copy, which must not be marked at all. A plain bool could not tell the last two
    // apart.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]->boolean(TrackKey::checked), expected[i]) << i;
    EXPECT_EQ(results.keptSongs.size(), 2u);
    EXPECT_TRUE(isDuplicatedTrack(*records[4], groups));
    // Pid 7 has the same names as the listed parts, so this answer has to come from the record's
    // own group and not from its name key.
    EXPECT_FALSE(isDuplicatedTrack(*records[6], groups));
    // A record that is in no group is looked up by its key, as without lengths.
    EXPECT_TRUE(isDuplicatedTrack(*test::makeTrack("9", timed("Intro", 300'000)), groups));

    // Without the length all seven are one group.
    const FinderResults together =
        findAndMark(*test::mapOf(introCopies()), criteriaWith(false, false, false), progress);
    // This search ran on new records, so the marks of the first one did not reach it. Lengths are
    // ignored, and even the copy at 400'000 is listed.
    EXPECT_EQ(together.tracks.size(), 7u);
}

TEST(LengthCriterion, MarksDoNotDependOnTheOrderOfTheIdentifiers)
{
    // Each call makes its own records, so the second run starts without marks. Only `reversed`
    // differs, and neither the cut by length nor the choice of keepers may depend on it.
    const auto mark = [](bool reversed) {
        return test::searchAndMark(*test::mapOf(introCopies()), looseByLength, reversed);
    };
    EXPECT_EQ(mark(true), mark(false));
}

TEST(LengthCriterion, TheFinderAnswersForTheRecordsPart)
{
    test::ScriptedProtocol protocol;
    test::StandInView view;
    DuplicateFinder finder(&view);
    finder.setIsloading(true);
    const auto records = introCopies();
    // The status is read right after this call, so the test relies on the whole search being done
    // when it returns.
    finder.OnStartFindingDupes(test::mapOf(records), byLength);
    // The count takes in the keepers: four copies in the first part and two in the second. The far
    // copy is not counted.
    EXPECT_EQ(view.status(), "  6 duplicates, 0 losts found.");
    // A good track here is the keeper of its own part: pid 4 with 9 plays and pid 5 with 2. Pid 5
    // would lose to pid 4 if the parts were judged as one.
    EXPECT_TRUE(finder.IsGoodTrack(*records[3]));
    EXPECT_TRUE(finder.IsGoodTrack(*records[4]));
    EXPECT_FALSE(finder.IsGoodTrack(*records[1]));
    EXPECT_FALSE(finder.IsGoodTrack(*records[0]));
    EXPECT_FALSE(finder.IsGoodTrack(*records[6])); // a group of one
    // A copy can be duplicated without being good: pid 2 loses to pid 5 but remains in a listed
    // part, while pid 7 is neither.
    EXPECT_TRUE(finder.IsDuplicatedTrack(*records[1]));
    EXPECT_FALSE(finder.IsDuplicatedTrack(*records[6]));
    EXPECT_EQ(finder.keptSongs().size(), 2u);
}

} // namespace
} // namespace sorrel
