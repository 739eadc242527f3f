// The match key: which records compare equal under which criteria.
#include "FinderTestKit.h"

#include "finder/MatchKey.h"

#include <gtest/gtest.h>

#include <set>

namespace sorrel {
namespace {

using test::TrackFields;

// The defaults make every part known and non-empty, so a row spells out only what it varies. An
// empty string and std::nullopt are different inputs: for the extension the table expects them to
// behave differently.
TrackFields fields(std::optional<std::string> title, std::optional<std::string> artist = "Band",
                   std::optional<std::string> album = "Album",
                   std::optional<std::string> ext = "mp3")
{
    TrackFields result;
    result.title = std::move(title);
    result.artist = std::move(artist);
    result.album = std::move(album);
    result.ext = std::move(ext);
    return result;
}

// One row compares the keys of a and b under the same criteria. The key of b is never spelt out;
// it is only held against that of a.
struct KeyCase {
    const char* name;
    MatchCriteria criteria;
    TrackFields a;
    TrackFields b;
    bool sameKey;
    std::optional<std::string> keyOfA; // when the key of a is fully known
};

// The flags stand for artist, album and extension, in that order. The title has no flag, as it is
// part of the key under any criteria.
const MatchCriteria titleOnly = test::criteria(false, false, false);
const MatchCriteria titleArtist = test::criteria(true, false, false);
const MatchCriteria titleExtension = test::criteria(false, false, true);
const MatchCriteria allOn = test::criteria(true, true, true);

// Each part in use is followed by a dash, the last one too: a title alone gives "Song-", and an
// empty extension after it gives "Song--". As dashes inside values stay as they are, title "A-B"
// with artist "C" and title "A" with artist "B-C" both end as "A-B-C-".
const KeyCase keyCases[] = {
    {"case counts", titleOnly, fields("Song"), fields("song"), false, "Song-"},
    {"trailing blank counts", titleOnly, fields("Song "), fields("Song"), false, "Song -"},
    {"other fields ignored when off", titleOnly, fields("Song", "A", "X", "mp3"),
     fields("Song", "B", "Y", "m4a"), true, "Song-"},
    {"empty titles never match", allOn, fields(""), fields(""), false, std::nullopt},
    {"missing titles never match", allOn, fields(std::nullopt), fields(std::nullopt), false,
     std::nullopt},
    {"empty artist matches nothing", titleArtist, fields("Song", ""), fields("Song", ""), false,
     std::nullopt},
    {"empty album matches nothing", allOn, fields("Song", "Band", ""), fields("Song", "Band", ""),
     false, std::nullopt},
    {"empty artist ignored when off", titleOnly, fields("Song", ""), fields("Song", ""), true,
     "Song-"},
    {"different extensions", titleExtension, fields("Song", "Band", "Album", "mp3"),
     fields("Song", "Band", "Album", "m4a"), false, "Song-mp3-"},
    {"empty extensions match", titleExtension, fields("Song", "Band", "Album", ""),
     fields("Song", "Band", "Album", ""), true, "Song--"},
    {"missing extensions never match", titleExtension,
     fields("Song", "Band", "Album", std::nullopt), fields("Song", "Band", "Album", std::nullopt),
     false, std::nullopt},
    {"missing extension is not an empty one", titleExtension,
     fields("Song", "Band", "Album", std::nullopt), fields("Song", "Band", "Album", ""), false,
     std::nullopt},
    {"missing extension ignored when off", titleOnly, fields("Song", "Band", "Album", std::nullopt),
     fields("Song", "Band", "Album", std::nullopt), true, "Song-"},
    {"separator inside values is not escaped", titleArtist, fields("A-B", "C"), fields("A", "B-C"),
     true, "A-B-C-"},
    {"parts in fixed order", test::criteria(true, false, true), fields("Song", "Band", "LP", "mp3"),
     fields("Song", "Band", "EP", "mp3"), true, "Song-Band-mp3-"},
    {"every part", allOn, fields("Song", "Band", "LP", "mp3"), fields("Song", "Band", "LP", "m4a"),
     false, "Song-Band-LP-mp3-"},
};

TEST(MatchKey, CasesFromTheGivenCriteria)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        const TrackRecordPtr a = test::makeTrack("1", c.a);
        const TrackRecordPtr b = test::makeTrack("2", c.b);
        // This key is kept because a second call need not return the same text: a record with an
        // unknown part gets a different key each time.
        const std::string keyOfA = keyForTrack(*a, c.criteria);
        EXPECT_EQ(keyOfA == keyForTrack(*b, c.criteria), c.sameKey);
        if (c.keyOfA) {
            EXPECT_EQ(keyOfA, *c.keyOfA);
        } else {
            // An unknown part is a new identifier at every call.
            EXPECT_NE(keyForTrack(*a, c.criteria), keyOfA);
        }
    }
}

TEST(MatchKey, KeyingChangesNoRecord)
{
    // Under allOn the title, artist and extension of this record all need a substitute; only the
    // album is known. That makes it the record most likely to be written to by mistake.
    const TrackRecordPtr record =
        test::makeTrack("1", fields("", std::nullopt, "LP", std::nullopt));
    const auto keysBefore = record->keys();
    keyForTrack(*record, allOn);
    EXPECT_EQ(record->keys(), keysBefore);
    // The list of keys would not change if a substitute replaced the empty title, so the text is
    // compared as well.
    EXPECT_EQ(record->text(TrackKey::title), std::string_view());
}

TEST(MatchKey, UniqueValueForKeySubstitutesOnlyUnknownValues)
{
    EXPECT_EQ(uniqueValueForKey(std::string_view("Song")), "Song");
    // A blank is a value like any other, so it comes back as it is and is not replaced.
    EXPECT_EQ(uniqueValueForKey(std::string_view(" ")), " ");
    std::set<std::string> substitutes;
    for (int i = 0; i < 3; ++i) {
        // Both kinds of unknown are tried: an empty text and no text at all.
        for (const auto& value : {std::optional<std::string_view>(std::string_view()),
                                  std::optional<std::string_view>()}) {
            const std::string substitute = uniqueValueForKey(value);
            EXPECT_EQ(substitute.size(), 36u);
            substitutes.insert(substitute);
        }
    }
    // Three rounds of two unknowns make six calls. The set drops repeats, so a size of six means
    // that no substitute came twice.
    EXPECT_EQ(substitutes.size(), 6u);
}

} // namespace
} // namespace sorrel
