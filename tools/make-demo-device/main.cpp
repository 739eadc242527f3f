// Writes a demo player volume with realistic duplicates, for trying the application without a
// player.
#include "DeviceBuilder.h"
#include "FixtureRandom.h"
#include "FixtureWords.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sorrel::fixtures::DeviceBuilder;
using sorrel::fixtures::FixtureRandom;
using sorrel::fixtures::FixtureTrack;
using sorrel::fixtures::FixtureWords;

constexpr int defaultTrackCount = 300;
constexpr int largestTrackCount = 1'000'000;
constexpr uint64_t demoSeed = 0xD3A0'5022'E1ULL; // fixed, so that screenshots stay the same

struct Artist {
    const char* name;
    const char* genre;
};

const Artist artists[] = {
    {"The Paper Lanterns", "Rock"},    {"Mira Solano", "Pop"},
    {"Northbound Echo", "Electronic"}, {"Clara Voss", "Jazz"},
    {"Tin Orchard", "Folk"},           {"Jonah Reyes Trio", "Jazz"},
    {"Velvet Static", "Rock"},         {"Amber Hollow", "Folk"},
    {"Kasimir Lind", "Classical"},     {"The Quiet Harbors", "Rock"},
    {"Luna Ferreira", "Pop"},          {"Second Avenue Brass", "Jazz"},
    {"Björn Åkesson", "Electronic"},   {"Zoë Laurent", "Pop"},
    {"Сергей Волков", "Soundtrack"},   {"青い森", "Pop"},
    {"Saffron Vale", "Hip-Hop"},       {"Glass Meridian", "Electronic"},
};

const char* const titlePatterns[] = {
    "%s %s", "The %s %s", "%s of %s", "%s", "%s in the %s", "Another %s", "%s & %s",
};

const char* const albumPatterns[] = {
    "%s %s", "The %s %s", "%s", "Songs of %s", "%s Sessions",
};

const char* const podcastShows[] = {"Field Notes Weekly", "The Long Commute",
                                    "Kitchen Table Science"};

// One recorded song; its copies on the device differ in format, counts and dates.
struct Song {
    std::string title;
    std::string artist;
    std::string album;
    std::string genre;
    int32_t year = 2010;
    int32_t trackNumber = 1;
    double durationMs = 200000.0;
};

class DemoLibrary {
public:
    explicit DemoLibrary(int wanted)
        : draw(demoSeed)
        , count(wanted)
    {
    }

    std::vector<FixtureTrack> build()
    {
        for (int i = 0; static_cast<int>(tracks.size()) < count; ++i) {
            if (i % 17 == 5)
                addPodcastEpisode(i);
            else if (i % 29 == 7)
                addUntitled(i);
            else if (i % 53 == 11)
                addAudiobookChapter(i);
            else
                addSongWithCopies();
        }
        tracks.resize(static_cast<size_t>(count));
        return std::move(tracks);
    }

private:
    // A pattern filled with two words (a pattern may use only the first). One draw a statement,
    // so that every compiler draws in the same order (call arguments may be evaluated in any
    // order); the order is the one that made the demo device of the screenshot.
    template <size_t N> std::string patterned(const char* const (&patterns)[N])
    {
        const char* second = draw.pick(FixtureWords::words());
        const char* first = draw.pick(FixtureWords::words());
        const char* pattern = draw.pick(patterns);
        char text[96];
        std::snprintf(text, sizeof text, pattern, first, second);
        return text;
    }

    // The patterns make about 8,000 titles: past those, draws would repeat for ever, so after
    // a run of repeats the last draw gets a part number. Small devices never get that far and
    // stay as they were.
    std::string newTitle()
    {
        constexpr int drawsBeforeNumbering = 32;
        std::string title;
        for (int attempt = 0; attempt < drawsBeforeNumbering; ++attempt) {
            title = patterned(titlePatterns);
            if (usedTitles.insert(title).second)
                return title;
        }
        for (int part = ++parts[title] + 1;; part = ++parts[title] + 1) {
            std::string numbered = title + ", Pt. " + std::to_string(part);
            if (usedTitles.insert(numbered).second)
                return numbered;
        }
    }

    std::string albumOf(const Artist& artist)
    {
        // Two albums per artist, named once and reused.
        const std::string key = std::string(artist.name) + std::to_string(draw.below(2));
        auto [it, added] = albums.emplace(key, std::string());
        if (added)
            it->second = patterned(albumPatterns);
        return it->second;
    }

    Song newSong()
    {
        const Artist& artist = draw.pick(artists);
        Song song;
        song.title = newTitle();
        song.artist = artist.name;
        song.album = albumOf(artist);
        song.genre = artist.genre;
        song.year = draw.between(1994, 2016);
        song.trackNumber = draw.between(1, 14);
        const int seconds = draw.between(140, 420);
        song.durationMs = seconds * 1000.0 + draw.below(1000);
        return song;
    }

    FixtureTrack copyOf(const Song& song, const std::string& extension)
    {
        FixtureTrack track;
        track.title = song.title;
        track.artist = song.artist;
        track.album = song.album;
        track.genre = song.genre;
        track.year = song.year;
        track.trackNumber = song.trackNumber;
        track.durationMs = song.durationMs;
        track.extension = extension;
        // 256 kbit/s is 32 bytes a millisecond; AAC carries a little more container.
        track.fileSize =
            static_cast<int64_t>(song.durationMs * 32) + (extension == "mp3" ? 4096 : 61440);
        track.dateAdded = draw.between(378'000'000, 505'000'000); // 2012 to 2016
        track.playCount = draw.below(4) == 0 ? 0 : draw.between(1, 60);
        track.rating = draw.below(6) * 20;
        track.withStats = draw.below(12) != 0;
        track.withFile = draw.below(97) != 0; // now and then a file has gone missing
        return track;
    }

    void addSongWithCopies()
    {
        const Song song = newSong();
        const std::string format = draw.below(4) == 0 ? "m4a" : "mp3";
        tracks.push_back(copyOf(song, format));
        const int variation = draw.below(100);
        if (variation < 10) {
            // The same song again in the other format.
            tracks.push_back(copyOf(song, format == "mp3" ? "m4a" : "mp3"));
        } else if (variation < 19) {
            // A second (or third) copy, synced at another time and played a different number
            // of times.
            const int copies = draw.below(3) == 0 ? 2 : 1;
            for (int c = 0; c < copies; ++c)
                tracks.push_back(copyOf(song, format));
        } else if (variation < 23) {
            // On a compilation as well: a duplicate only when the album does not count.
            Song onCompilation = song;
            onCompilation.album = "Greatest Hits";
            tracks.push_back(copyOf(onCompilation, format));
        } else if (variation < 26) {
            // Another artist's cover: the same title, a different song.
            Song cover = song;
            cover.artist = draw.pick(artists).name;
            cover.album = "Covers & Rarities";
            tracks.push_back(copyOf(cover, "mp3"));
        }
    }

    void addPodcastEpisode(int i)
    {
        const char* show = draw.pick(podcastShows);
        Song episode;
        const std::string second = draw.pick(FixtureWords::words()); // in patterned()'s order
        const std::string first = draw.pick(FixtureWords::words());
        episode.title = "Episode " + std::to_string(i / 17 + 1) + ": " + first + " " + second;
        episode.artist = show;
        episode.album = show;
        episode.genre = "Podcast";
        episode.year = draw.between(2013, 2016);
        episode.trackNumber = i / 17 + 1;
        episode.durationMs = draw.between(1200, 3600) * 1000.0;
        FixtureTrack track = copyOf(episode, "mp3");
        track.mediaKind = 4;
        tracks.push_back(track);
        if (draw.below(3) == 0) {
            // Downloaded twice.
            FixtureTrack again = copyOf(episode, "mp3");
            again.mediaKind = 4;
            tracks.push_back(again);
        }
    }

    void addUntitled(int i)
    {
        Song song = newSong();
        FixtureTrack track = copyOf(song, "mp3");
        if (i % 2)
            track.title = "";
        else
            track.title.reset();
        tracks.push_back(track);
    }

    void addAudiobookChapter(int i)
    {
        Song chapter;
        chapter.title = "Chapter " + std::to_string(i / 53 + 1);
        chapter.artist = "Read by Clara Voss";
        chapter.album = "The Lighthouse Keeper";
        chapter.genre = "Audiobook";
        chapter.year = 2014;
        chapter.trackNumber = i / 53 + 1;
        chapter.durationMs = draw.between(1500, 2700) * 1000.0;
        FixtureTrack track = copyOf(chapter, "m4b");
        track.mediaKind = 8;
        tracks.push_back(track);
    }

    FixtureRandom draw;
    int count;
    std::vector<FixtureTrack> tracks;
    std::unordered_set<std::string> usedTitles;
    std::unordered_map<std::string, int> parts; // the last part number given to a title
    std::map<std::string, std::string> albums;
};

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s FOLDER [--name NAME] [--tracks N]\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const char* program = "make-demo-device";
    std::string folder;
    std::string name = "Demo iPod";
    int trackCount = defaultTrackCount;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            usage(program);
            return 0;
        }
        if (argument == "--name" || argument == "--tracks") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs a value\n", program, argv[i]);
                return usage(program);
            }
            const std::string value = argv[++i];
            if (argument == "--name") {
                if (value.empty()) {
                    std::fprintf(stderr, "%s: the device name must not be empty\n", program);
                    return 2;
                }
                name = value;
                continue;
            }
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || parsed < 1 || parsed > largestTrackCount) {
                std::fprintf(stderr, "%s: --tracks takes a number from 1 to %d, not \"%s\"\n",
                             program, largestTrackCount, value.c_str());
                return 2;
            }
            trackCount = static_cast<int>(parsed);
        } else if (argument.starts_with("-")) {
            std::fprintf(stderr, "%s: unknown option %s\n", program, argv[i]);
            return usage(program);
        } else if (folder.empty()) {
            folder = argument;
        } else {
            std::fprintf(stderr, "%s: one folder only\n", program);
            return usage(program);
        }
    }
    if (folder.empty())
        return usage(program);

    std::error_code error;
    // Never write into a player, real or demo: the control folder marks one.
    if (fs::exists(fs::path(folder) / "iPod_Control", error)) {
        std::fprintf(stderr, "%s: %s already holds a device; choose an empty folder\n", program,
                     folder.c_str());
        return 1;
    }
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot make %s: %s\n", program, folder.c_str(),
                     error.message().c_str());
        return 1;
    }

    DeviceBuilder builder(folder, name);
    if (!builder.ok()) {
        std::fprintf(stderr, "%s: cannot write a device into %s\n", program, folder.c_str());
        return 1;
    }
    const std::vector<FixtureTrack> tracks = DemoLibrary(trackCount).build();
    const std::vector<int64_t> pids = builder.addTracks(tracks);
    if (pids.size() != tracks.size() || !builder.allWritten()) {
        std::fprintf(stderr, "%s: the device in %s could not be written completely\n", program,
                     folder.c_str());
        return 1;
    }
    std::printf("Wrote the demo device \"%s\" with %zu tracks to %s\n", name.c_str(), pids.size(),
                fs::absolute(folder, error).c_str());
    return 0;
}
