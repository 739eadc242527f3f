// Building a plausible library of track records without a device.
#include "common/RecordGenerator.h"

#include "FixtureWords.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel::bench {

namespace {

// Makes a library in memory by drawing each record either as a new track of the current album or
// as a copy of an earlier new track. Both kinds then get their own file, format, size, date and
// play count. Original records are kept in a list beside flags that say which were copied, and
// from these come the two counts returned with the map. The random state lives in the generator,
// so a second call continues the sequence and gives another library. Repeats stand in the table on
// purpose: three of its six entries are mp3, two m4a and one aac.
constexpr std::array<std::string_view, 6> extensions{"mp3", "m4a", "mp3", "mp3", "m4a", "aac"};

struct Album {
    std::string artist;
    std::string album;
    std::string genre;
    int32_t year;
};

} // namespace

GeneratedLibrary RecordGenerator::library(size_t count, double duplicateShare)
{
    // After the first, a word in three is lower-cased, as titles are written both ways.
    const auto phrase = [this](int minWords, int maxWords) {
        return fixtures::FixtureWords::phrase(random, minWords, maxWords, 1.0 / 3);
    };

    GeneratedLibrary result;
    result.tracks = std::make_shared<TrackMap>();
    result.tracks->reserve(count);
    std::vector<TrackRecordPtr> originals;
    // Runs parallel to originals: entry i tells whether originals[i] has a copy yet, so both must
    // grow together.
    std::vector<bool> copied;
    originals.reserve(count);
    Album album;
    size_t albumTracksLeft = 0;

    for (size_t n = 0; n < count; ++n) {
        auto record = std::make_shared<TrackRecord>();
        // Signed 64-bit pids, as the player makes them.
        record->setText(TrackKey::pid, std::to_string(static_cast<int64_t>(random.next())));

        const bool copy = !originals.empty() && random.chance(duplicateShare);
        if (copy) {
            // Only records that are not copies are in the list, so a copy is never made from a
            // copy.
            const size_t of = random.below(originals.size());
            const TrackRecord& original = *originals[of];
            // The values are dereferenced unchecked here and below, so a key may join only if the
            // other branch sets it on every original.
            for (const TrackKey key :
                 {TrackKey::title, TrackKey::artist, TrackKey::album, TrackKey::album_artist,
                  TrackKey::composer, TrackKey::genre}) {
                record->setText(key, *original.text(key));
            }
            record->setInt32(TrackKey::year, *original.int32(TrackKey::year));
            record->setInt32(TrackKey::trackNumber, *original.int32(TrackKey::trackNumber));
            record->setInt64(TrackKey::duration, *original.int64(TrackKey::duration));
            ++result.copies;
            // Three copies of one track add 3 to copies but 1 to copiedOriginals.
            if (!copied[of]) {
                copied[of] = true;
                ++result.copiedOriginals;
            }
        } else {
            // Copies do not pass through here, so they use up no place in the album and may stand
            // between its tracks.
            if (albumTracksLeft == 0) {
                album.artist = phrase(1, 3);
                album.album = phrase(1, 4);
                album.genre = random.pick(fixtures::FixtureWords::genres());
                album.year = random.between(1960, 2024);
                albumTracksLeft = random.between(size_t{6}, size_t{15});
            }
            --albumTracksLeft;
            record->setText(TrackKey::title, phrase(1, 6));
            record->setText(TrackKey::artist, album.artist);
            record->setText(TrackKey::album, album.album);
            record->setText(TrackKey::album_artist, random.below(4) == 0 ? "" : album.artist);
            record->setText(TrackKey::composer, random.below(2) == 0 ? "" : phrase(2, 3));
            record->setText(TrackKey::genre, album.genre);
            record->setInt32(TrackKey::year, album.year);
            // The count was lowered just before, so the numbers rise to 16 whatever the album's
            // length: a draw of 6 gives 11 to 16.
            record->setInt32(TrackKey::trackNumber, static_cast<int32_t>(16 - albumTracksLeft));
            record->setInt64(TrackKey::duration, random.between(int64_t{90'000}, int64_t{489'999}));
        }
        for (const TrackKey key : {TrackKey::comment, TrackKey::grouping, TrackKey::description,
                                   TrackKey::description_long})
            record->setText(key, "");
        record->setInt32(TrackKey::totalTracks, 12);
        record->setBoolean(TrackKey::is_song, true);
        for (const TrackKey key : {TrackKey::is_audio_book, TrackKey::is_music_video,
                                   TrackKey::is_movie, TrackKey::is_tv_show, TrackKey::is_ringtone,
                                   TrackKey::is_rental, TrackKey::is_itunes_u, TrackKey::is_podcast,
                                   TrackKey::is_voice_memo, TrackKey::is_compilation})
            record->setBoolean(key, false);
        for (const TrackKey key :
             {TrackKey::content_rating, TrackKey::content_rating_level, TrackKey::artwork_status,
              TrackKey::artwork_cache_id, TrackKey::disc_number, TrackKey::disc_count,
              TrackKey::category_id})
            record->setInt32(key, 0);
        // Spread over twenty years, with a few that lack a date.
        record->setDate(TrackKey::added,
                        TrackDate{random.below(50) == 0 ? 0 : random.below(int64_t{630'000'000})});

        const std::string_view ext = random.pick(extensions);
        std::string file;
        // Four letters are drawn, and the bit rate and sample rate below read the first two, so
        // the name must keep at least two capitals.
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<char>('A' + random.below(26)));
        std::string location = "iPod_Control/Music/F" + std::to_string(random.between(10, 49)) +
                               "/" + file + "." + std::string(ext);
        record->setText(TrackKey::location, location);
        record->setText(TrackKey::fileType, ext == "mp3" ? "MPEG audio file" : "AAC audio file");
        record->setText(TrackKey::size, std::to_string(random.between(2'000'000, 10'999'999)));
        record->setText(TrackKey::ext, ext);
        // Taken from the file name rather than drawn, so that the rest of the library stays
        // what it was before the formats were added.
        constexpr int32_t bitRates[] = {128, 192, 256, 320};
        record->setInt32(TrackKey::audioFormat, ext == "mp3" ? 301 : 502);
        // A name starting with F is 5 places after A, and 5 % 4 is 1, which gives 192.
        record->setInt32(TrackKey::bitRate, bitRates[(file[0] - 'A') % 4]);
        record->setInt32(TrackKey::sampleRate, (file[1] - 'A') % 3 == 0 ? 48000 : 44100);
        record->setInt32(TrackKey::stars, random.below(6) * 20);
        // Mostly few plays, some many; ties are common, as on a real player.
        const int32_t plays = random.below(4) == 0 ? random.below(200) : random.below(6);
        record->setInt32(TrackKey::playCount, plays);

        if (!copy) {
            // This shares the record with the map, and it has to happen before the move below
            // empties the pointer.
            originals.push_back(record);
            copied.push_back(false);
        }
        result.tracks->insert(std::move(record));
    }
    return result;
}

} // namespace sorrel::bench
