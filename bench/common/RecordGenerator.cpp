// Building a plausible library of track records without a device.
#include "common/RecordGenerator.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel::bench {

namespace {

constexpr std::array<std::string_view, 64> words{
    "love",   "night",   "heart",   "dream",     "fire",     "river",  "summer",  "blue",
    "light",  "shadow",  "road",    "home",      "rain",     "golden", "wild",    "broken",
    "city",   "dance",   "falling", "forever",   "ghost",    "silver", "ocean",   "morning",
    "lonely", "stars",   "winter",  "angel",     "midnight", "sweet",  "storm",   "echo",
    "paper",  "crystal", "highway", "garden",    "thunder",  "velvet", "mirror",  "window",
    "desert", "neon",    "hollow",  "electric",  "sister",   "letter", "island",  "train",
    "smoke",  "wonder",  "fever",   "satellite", "secret",   "season", "diamond", "memory",
    "empire", "wolves",  "harbour", "lantern",   "kingdom",  "coast",  "parade",  "orchid",
};

constexpr std::array<std::string_view, 6> extensions{"mp3", "m4a", "mp3", "mp3", "m4a", "aac"};

struct Album {
    std::string artist;
    std::string album;
    std::string genre;
    int32_t year;
};

} // namespace

uint64_t RecordGenerator::next()
{
    // xorshift64*: fast and the same on every platform.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ULL;
}

GeneratedLibrary RecordGenerator::library(size_t count, double duplicateShare)
{
    const auto phrase = [&](size_t minWords, size_t maxWords) {
        std::string text;
        const size_t wordCount = minWords + below(maxWords - minWords + 1);
        for (size_t i = 0; i < wordCount; ++i) {
            std::string word(words[below(words.size())]);
            if (i == 0 || below(3) != 0)
                word[0] = static_cast<char>(word[0] - ('a' - 'A'));
            if (!text.empty())
                text.push_back(' ');
            text += word;
        }
        return text;
    };

    GeneratedLibrary result;
    result.tracks = std::make_shared<TrackMap>();
    result.tracks->reserve(count);
    std::vector<TrackRecordPtr> originals;
    std::vector<bool> copied;
    originals.reserve(count);
    Album album;
    size_t albumTracksLeft = 0;
    const auto copyThreshold = static_cast<uint64_t>(duplicateShare * 1'000'000.0);

    for (size_t n = 0; n < count; ++n) {
        auto record = std::make_shared<TrackRecord>();
        // Signed 64-bit pids, as the player makes them.
        record->setText(TrackKey::pid, std::to_string(static_cast<int64_t>(next())));

        const bool copy = !originals.empty() && below(1'000'000) < copyThreshold;
        if (copy) {
            const size_t of = below(originals.size());
            const TrackRecord& original = *originals[of];
            for (const TrackKey key :
                 {TrackKey::title, TrackKey::artist, TrackKey::album, TrackKey::album_artist,
                  TrackKey::composer, TrackKey::genre}) {
                record->setText(key, *original.text(key));
            }
            record->setInt32(TrackKey::year, *original.int32(TrackKey::year));
            record->setInt32(TrackKey::trackNumber, *original.int32(TrackKey::trackNumber));
            record->setInt64(TrackKey::duration, *original.int64(TrackKey::duration));
            ++result.copies;
            if (!copied[of]) {
                copied[of] = true;
                ++result.copiedOriginals;
            }
        } else {
            if (albumTracksLeft == 0) {
                album.artist = phrase(1, 3);
                album.album = phrase(1, 4);
                album.genre = std::string(words[below(words.size())]);
                album.year = 1960 + static_cast<int32_t>(below(65));
                albumTracksLeft = 6 + below(10);
            }
            --albumTracksLeft;
            record->setText(TrackKey::title, phrase(1, 6));
            record->setText(TrackKey::artist, album.artist);
            record->setText(TrackKey::album, album.album);
            record->setText(TrackKey::album_artist, below(4) == 0 ? "" : album.artist);
            record->setText(TrackKey::composer, below(2) == 0 ? "" : phrase(2, 3));
            record->setText(TrackKey::genre, album.genre);
            record->setInt32(TrackKey::year, album.year);
            record->setInt32(TrackKey::trackNumber, static_cast<int32_t>(16 - albumTracksLeft));
            record->setInt64(TrackKey::duration, 90'000 + static_cast<int64_t>(below(400'000)));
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
                        TrackDate{below(50) == 0 ? 0 : static_cast<int64_t>(below(630'000'000))});

        const std::string_view ext = extensions[below(extensions.size())];
        std::string file;
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<char>('A' + below(26)));
        std::string location = "iPod_Control/Music/F" + std::to_string(10 + below(40)) + "/" +
                               file + "." + std::string(ext);
        record->setText(TrackKey::location, location);
        record->setText(TrackKey::fileType, ext == "mp3" ? "MPEG audio file" : "AAC audio file");
        record->setText(TrackKey::size, std::to_string(2'000'000 + below(9'000'000)));
        record->setText(TrackKey::ext, ext);
        record->setInt32(TrackKey::stars, static_cast<int32_t>(below(6) * 20));
        // Mostly few plays, some many; ties are common, as on a real player.
        const auto plays = static_cast<int32_t>(below(4) == 0 ? below(200) : below(6));
        record->setInt32(TrackKey::playCount, plays);

        if (!copy) {
            originals.push_back(record);
            copied.push_back(false);
        }
        result.tracks->insert(std::move(record));
    }
    return result;
}

} // namespace sorrel::bench
