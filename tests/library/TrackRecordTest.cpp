// Tests of the track record: the key table, typed slots, presence and the shared text buffer.
#include "library/TrackRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace sorrel {
namespace {

using K = TrackValueKind;

// One row of the expected key table. The row number doubles as the numeric value of the key, so a
// new key needs its row at the matching position; the tests also use the rows to fill and read a
// whole record.
struct KeyCase {
    const char* name;
    TrackValueKind kind;
};

// Every key the loader and the other parts use, with the kind its readers rely on.
const KeyCase keyCases[] = {
    {"pid", K::Text},
    {"title", K::Text},
    {"artist", K::Text},
    {"album", K::Text},
    {"album_artist", K::Text},
    {"composer", K::Text},
    {"comment", K::Text},
    {"grouping", K::Text},
    {"description", K::Text},
    {"description_long", K::Text},
    {"duration", K::Int64},
    {"totalTracks", K::Int32},
    {"trackNumber", K::Int32},
    {"year", K::Int32},
    {"added", K::Date},
    {"is_song", K::Boolean},
    {"is_audio_book", K::Boolean},
    {"is_music_video", K::Boolean},
    {"is_movie", K::Boolean},
    {"is_tv_show", K::Boolean},
    {"is_ringtone", K::Boolean},
    {"is_rental", K::Boolean},
    {"is_itunes_u", K::Boolean},
    {"is_podcast", K::Boolean},
    {"is_voice_memo", K::Boolean},
    {"content_rating", K::Int32},
    {"content_rating_level", K::Int32},
    {"is_compilation", K::Boolean},
    {"artwork_status", K::Int32},
    {"artwork_cache_id", K::Int32},
    {"disc_number", K::Int32},
    {"disc_count", K::Int32},
    {"category_id", K::Int32},
    {"location", K::Text},
    {"genre", K::Text},
    {"fileType", K::Text},
    {"size", K::Text},
    {"ext", K::Text},
    {"stars", K::Int32},
    {"playCount", K::Int32},
    {"audioFormat", K::Int32},
    {"bitRate", K::Int32},
    {"sampleRate", K::Int32},
    {"checked", K::Boolean},
};

// A distinct value of the key's kind, derived from the key so that slots that alias show up.
TrackValue sampleValue(size_t keyIndex, TrackValueKind kind)
{
    const auto n = static_cast<int32_t>(keyIndex);
    switch (kind) {
    case K::Text:
        // The length differs for each key, so two texts stay distinct even where the letter
        // repeats after 26 keys. Key 0 gives "a", and key 33 gives 34 times "h".
        return std::string(keyIndex + 1, static_cast<char>('a' + keyIndex % 26));
    case K::Int32:
        // The explicit type picks the 32-bit alternative of the value. The year, key 13, gets
        // -1013, and the negative sign has to survive storage too.
        return int32_t{-1000 - n};
    case K::Int64:
        // Larger than 32 bits can hold, so a slot that cut the value down would be noticed.
        return int64_t{5'000'000'000LL + n};
    case K::Boolean:
        // Two values cannot be distinct for every flag, but flags next to each other in the table
        // differ: key 15 is false, key 16 is true.
        return keyIndex % 2 == 0;
    case K::Date:
        return TrackDate{86400LL * n};
    }
    // Reached only by a kind outside the enumeration; it gives the function a result on that path
    // as well.
    return std::string();
}

TEST(TrackRecordKeys, NamesAndKindsMatchTheKeyTable)
{
    // Fatal, because other tests walk the rows up to trackKeyCount and rely on the two sizes being
    // equal.
    ASSERT_EQ(std::size(keyCases), trackKeyCount);
    for (size_t i = 0; i < std::size(keyCases); ++i) {
        SCOPED_TRACE(keyCases[i].name);
        const auto key = TrackRecord::keyNamed(keyCases[i].name);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(static_cast<size_t>(*key), i); // table order is the loader's storing order
        // Going from name to key and back to the name must give the same text, so both directions
        // of the table agree.
        EXPECT_EQ(TrackRecord::nameOf(*key), keyCases[i].name);
        EXPECT_EQ(TrackRecord::kindOf(*key), keyCases[i].kind);
    }
}

TEST(TrackRecordKeys, KeyTextIsCaseSensitiveAndUnknownKeysAreRefused)
{
    // Near misses of real keys: changed case, an underscore in place of the capital in "fileType",
    // a trailing blank and the empty text. A key is matched by its whole exact text.
    for (const char* name : {"Title", "PID", "playcount", "", "file_type", "checked "})
        EXPECT_FALSE(TrackRecord::keyNamed(name).has_value()) << name;

    TrackRecord record;
    // A refused write by name returns false and must leave no trace, which the empty key list at
    // the end confirms.
    EXPECT_FALSE(record.set("Title", TrackValue(std::string("x"))));
    EXPECT_FALSE(record.has("Title"));
    EXPECT_FALSE(record.value("nonsense").has_value());
    EXPECT_FALSE(record.remove("nonsense"));
    EXPECT_TRUE(record.keys().empty());
}

TEST(TrackRecordValues, EveryKeyHoldsItsOwnValueWithoutDisturbingTheOthers)
{
    TrackRecord record;
    // Filled in reverse so that texts are inserted before texts already stored.
    for (size_t i = trackKeyCount; i-- > 0;)
        ASSERT_TRUE(record.set(keyCases[i].name, sampleValue(i, keyCases[i].kind)));

    for (size_t i = 0; i < trackKeyCount; ++i) {
        SCOPED_TRACE(keyCases[i].name);
        const auto stored = record.value(keyCases[i].name);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, sampleValue(i, keyCases[i].kind));
        // index() tells which alternative the value holds, so a value stored as the wrong type is
        // reported separately from a wrong number or text.
        EXPECT_EQ(stored->index(), sampleValue(i, keyCases[i].kind).index());
    }
    EXPECT_EQ(record.keys().size(), trackKeyCount);
}

TEST(TrackRecordValues, RewritingATextInTheMiddleKeepsItsNeighbours)
{
    TrackRecord record;
    record.setText(TrackKey::pid, "-8623342989940405542");
    record.setText(TrackKey::title, "Song");
    record.setText(TrackKey::artist, "Band");
    record.setText(TrackKey::ext, "mp3");

    // The title sits between the pid and the later texts in key order. These values make it grow,
    // shrink to nothing, take a two-byte character and return to its first length, so the texts
    // behind it have to move each time.
    const std::vector<std::string> titles = {"A much longer title than before", "", "Ü", "Song"};
    for (const std::string& title : titles) {
        record.setText(TrackKey::title, title);
        EXPECT_EQ(record.text(TrackKey::pid), "-8623342989940405542");
        EXPECT_EQ(record.text(TrackKey::title), title);
        EXPECT_EQ(record.text(TrackKey::artist), "Band");
        EXPECT_EQ(record.text(TrackKey::ext), "mp3");
        // The album key lies between artist and ext but was not written. Moving the texts around
        // it must not make it look present.
        EXPECT_FALSE(record.has(TrackKey::album));
    }

    // Taking a text out from the middle must leave the texts after it readable at their new
    // places.
    record.remove(TrackKey::title);
    EXPECT_FALSE(record.has(TrackKey::title));
    EXPECT_EQ(record.text(TrackKey::artist), "Band");
    EXPECT_EQ(record.text(TrackKey::ext), "mp3");
}

TEST(TrackRecordValues, AnEmptyTextIsPresentAndDiffersFromAnAbsentKey)
{
    TrackRecord record;
    record.setText(TrackKey::ext, "");
    EXPECT_TRUE(record.has(TrackKey::ext));
    // The result is an optional text. An absent one never equals an empty text, so this comparison
    // also proves presence.
    EXPECT_EQ(record.text(TrackKey::ext), std::string_view());
    EXPECT_FALSE(record.has(TrackKey::location));
    EXPECT_FALSE(record.text(TrackKey::location).has_value());
    EXPECT_FALSE(record.value(TrackKey::location).has_value());
}

TEST(TrackRecordValues, WritesAndReadsOfTheWrongKindAreRefused)
{
    TrackRecord record;
    // A setter takes only keys of its own kind and never converts: 2010 would fit a 32-bit year,
    // yet the 64-bit setter is refused. The generic set() follows the same rule, judging by the
    // alternative the value holds.
    EXPECT_FALSE(record.setInt32(TrackKey::title, 1));
    EXPECT_FALSE(record.setText(TrackKey::stars, "60"));
    EXPECT_FALSE(record.setInt64(TrackKey::year, 2010));
    EXPECT_FALSE(record.setBoolean(TrackKey::playCount, true));
    EXPECT_FALSE(record.setDate(TrackKey::duration, TrackDate{1}));
    EXPECT_FALSE(record.set("stars", TrackValue(int64_t{60})));
    EXPECT_TRUE(record.keys().empty());

    record.setInt32(TrackKey::stars, 60);
    // Reads are as strict as writes. A 32-bit value is not widened for a 64-bit reader, which gets
    // no value at all.
    EXPECT_FALSE(record.text(TrackKey::stars).has_value());
    EXPECT_FALSE(record.int64(TrackKey::stars).has_value());
    EXPECT_EQ(record.int32(TrackKey::stars), 60);
}

TEST(TrackRecordValues, BooleanFalseIsPresentAndRemovalForgetsTheFlag)
{
    TrackRecord record;
    // isChecked() answers false both for an absent flag and for a stored false; only has() tells
    // the two apart.
    EXPECT_FALSE(record.isChecked());
    EXPECT_FALSE(record.has(TrackKey::checked));

    record.setBoolean(TrackKey::checked, false);
    EXPECT_TRUE(record.has(TrackKey::checked));
    EXPECT_FALSE(record.isChecked());

    record.setBoolean(TrackKey::checked, true);
    // A false written to another flag must not clear the one just set.
    record.setBoolean(TrackKey::is_song, false);
    EXPECT_TRUE(record.isChecked());
    EXPECT_EQ(record.boolean(TrackKey::is_song), false);

    EXPECT_TRUE(record.remove("checked"));
    EXPECT_FALSE(record.has(TrackKey::checked));
    EXPECT_FALSE(record.isChecked());
    record.setBoolean(TrackKey::checked, false);
    EXPECT_FALSE(record.isChecked()); // a removed true does not come back
}

TEST(TrackRecordValues, DatesCountFromThePlayersEpoch)
{
    // Zero is the start of 2001 in UTC, which is 978307200 in Unix seconds; one day more adds
    // 86400.
    EXPECT_EQ(TrackDate{0}.toUnixSeconds(), 978307200);
    EXPECT_EQ(TrackDate{86400}.toUnixSeconds(), 978393600);
    EXPECT_LT(TrackDate{-1}, TrackDate{0});
}

TEST(TrackRecordValues, DatesAtTheEdgesOfTheRangeKeepTheirOrderInUnixTime)
{
    // A damaged date_modified can hold any 64-bit value.
    constexpr int64_t latest = std::numeric_limits<int64_t>::max();
    constexpr int64_t earliest = std::numeric_limits<int64_t>::min();
    // Adding the epoch offset to the largest 64-bit value would overflow, and a wrapped result
    // would be negative. The date must still come after the epoch.
    EXPECT_GT(TrackDate{latest}.toUnixSeconds(), TrackDate{0}.toUnixSeconds());
    // The date on the right is the last one whose sum still fits, and it lands exactly on the
    // 64-bit maximum. The latest date may therefore not fall below that maximum.
    EXPECT_GE(TrackDate{latest}.toUnixSeconds(),
              TrackDate{latest - TrackDate::unixEpochOffset}.toUnixSeconds());
    // At the low end the positive offset moves the value towards zero, so the sum cannot overflow
    // and stays far below the epoch.
    EXPECT_LT(TrackDate{earliest}.toUnixSeconds(), TrackDate{0}.toUnixSeconds());
}

TEST(TrackRecordValues, KeysComeInTableOrderWhateverTheWriteOrder)
{
    TrackRecord record;
    record.setInt32(TrackKey::playCount, 3);
    record.setText(TrackKey::pid, "1");
    record.setBoolean(TrackKey::checked, true);
    record.setText(TrackKey::location, "iPod_Control/Music/F00/ABCD.mp3");
    // Written as keys 39, 0, 43 and 33, listed as 0, 33, 39 and 43.
    const std::vector<TrackKey> expected = {TrackKey::pid, TrackKey::location, TrackKey::playCount,
                                            TrackKey::checked};
    EXPECT_EQ(record.keys(), expected);
    EXPECT_EQ(record.pid(), "1");
}

TEST(TrackRecordBulk, SetTextsKeepsTheOtherTextsAndRefusesOtherKinds)
{
    TrackRecord record;
    record.setText(TrackKey::artist, "Band");
    record.setText(TrackKey::ext, "mp3");
    // Given out of key order and placed around the texts already stored: pid and title belong
    // before artist, and location belongs between artist and ext. One call has to merge all of
    // them correctly.
    const std::pair<TrackKey, std::string_view> texts[] = {
        {TrackKey::location, "iPod_Control/Music/F00/ABCD.mp3"},
        {TrackKey::pid, "-42"},
        {TrackKey::title, ""},
    };
    ASSERT_TRUE(record.setTexts(texts));
    EXPECT_EQ(record.text(TrackKey::pid), "-42");
    EXPECT_EQ(record.pid(), "-42");
    EXPECT_EQ(record.text(TrackKey::title), "");
    EXPECT_EQ(record.text(TrackKey::artist), "Band");
    EXPECT_EQ(record.text(TrackKey::location), "iPod_Control/Music/F00/ABCD.mp3");
    EXPECT_EQ(record.text(TrackKey::ext), "mp3");
    EXPECT_FALSE(record.has(TrackKey::album));

    // The first pair alone would be accepted. The second names a number key, so the whole call is
    // refused and the album must not be stored either.
    const std::pair<TrackKey, std::string_view> mixed[] = {{TrackKey::album, "Kept out"},
                                                           {TrackKey::stars, "60"}};
    EXPECT_FALSE(record.setTexts(mixed));
    EXPECT_FALSE(record.has(TrackKey::album));
    EXPECT_FALSE(record.has(TrackKey::stars));
    record.setText(TrackKey::artist, "Another Band"); // key by key still works afterwards
    EXPECT_EQ(record.text(TrackKey::ext), "mp3");
    EXPECT_EQ(record.text(TrackKey::pid), "-42");
}

TEST(TrackRecordBulk, SetNumbersConvertsEachValueToItsKeysKind)
{
    TrackRecord record;
    // Each number is cut or converted to the kind of its key. -5 keeps its sign in 32 bits,
    // 5,000,000,000 stays whole in the 64-bit duration, and a flag is true for values such as 3,
    // not just for 1.
    const std::pair<TrackKey, int64_t> numbers[] = {
        {TrackKey::year, (int64_t{1} << 32) + 2009}, // the low 32 bits
        {TrackKey::category_id, -5},
        {TrackKey::duration, 5'000'000'000LL},
        {TrackKey::added, 86400},
        {TrackKey::is_song, int64_t{1} << 32}, // true only when the low 32 bits are not 0
        {TrackKey::is_podcast, 3},
        {TrackKey::is_movie, 0},
    };
    ASSERT_TRUE(record.setNumbers(numbers));
    EXPECT_EQ(record.int32(TrackKey::year), 2009);
    EXPECT_EQ(record.int32(TrackKey::category_id), -5);
    EXPECT_EQ(record.int64(TrackKey::duration), 5'000'000'000LL);
    EXPECT_EQ(record.date(TrackKey::added), TrackDate{86400});
    EXPECT_EQ(record.boolean(TrackKey::is_song), false);
    EXPECT_EQ(record.boolean(TrackKey::is_podcast), true);
    EXPECT_EQ(record.boolean(TrackKey::is_movie), false);

    // All or nothing, as with the texts: the track number is valid, but the text key beside it
    // makes the call fail before anything is stored.
    const std::pair<TrackKey, int64_t> withText[] = {{TrackKey::trackNumber, 7},
                                                     {TrackKey::title, 1}};
    EXPECT_FALSE(record.setNumbers(withText));
    EXPECT_FALSE(record.has(TrackKey::trackNumber));
    EXPECT_FALSE(record.has(TrackKey::title));
}

} // namespace
} // namespace sorrel
