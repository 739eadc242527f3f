// The sample player's tracks: who plays most, who came first, and which fields differ.
#include "SampleDevice.h"

#include <algorithm>

namespace sorrel::test {

namespace {

constexpr int64_t early = 100'000'000; // seconds after 2001-01-01
constexpr int64_t middle = 200'000'000;
constexpr int64_t late = 300'000'000;

fixtures::FixtureTrack make(int64_t pid, const char* title, const char* artist, const char* album,
                            std::optional<int32_t> plays, int64_t added, int64_t size)
{
    fixtures::FixtureTrack track;
    track.pid = pid;
    track.title = title;
    track.artist = artist;
    track.album = album;
    track.playCount = plays;
    track.dateAdded = added;
    track.fileSize = size;
    return track;
}

std::vector<SampleTrack> buildTracks()
{
    std::vector<SampleTrack> tracks;
    // Four copies of one song: the most played one stays, whatever the dates.
    tracks.push_back({make(101, "Song", "Band", "Album", 5, middle, 4'000'001), true});
    tracks.push_back({make(102, "Song", "Band", "Album", 9, late, 4'000'002), false});
    tracks.push_back({make(-103, "Song", "Band", "Album", 2, early, 4'000'003), true});
    auto m4a = make(105, "Song", "Band", "Album", 0, early, 4'000'005);
    m4a.extension = "m4a";
    tracks.push_back({m4a, true});
    // Near-copies: another album, another artist.
    tracks.push_back({make(104, "Song", "Band", "Live", 1, early, 4'000'004), false});
    tracks.push_back({make(106, "Song", "Other Band", "Album", 0, early, 4'000'006), false});
    // Equal play counts: the earliest stays; of two equally early ones, the first.
    tracks.push_back({make(201, "Night", "Singer", "Record", 3, middle, 3'000'001), true});
    tracks.push_back({make(202, "Night", "Singer", "Record", 3, early, 3'000'002), false});
    tracks.push_back({make(203, "Night", "Singer", "Record", 3, early, 3'000'003), true});
    // Texts that JSON must escape; one copy without play statistics, one without a file.
    const char* odd = "Say \"Hi\" \\ caf\u00e9 \u65e5\u672c\tend";
    tracks.push_back({make(301, odd, "Q", "R", std::nullopt, early, 2'000'001), false});
    tracks.back().track.withStats = false;
    auto noLocation = make(302, odd, "Q", "R", 0, middle, 2'000'002);
    noLocation.withLocation = false;
    noLocation.withFile = false;
    tracks.push_back({noLocation, true});
    // No copies: a single track, and two tracks without a title, which never match.
    tracks.push_back({make(401, "Lone", "Band", "Album", 7, early, 1'000'001), false});
    auto untitled = make(501, "", "Band", "Album", 0, early, 1'000'002);
    untitled.title.reset();
    tracks.push_back({untitled, false});
    untitled.pid = 502;
    tracks.push_back({untitled, false});
    return tracks;
}

} // namespace

SampleDevice::SampleDevice()
{
    builder = std::make_unique<fixtures::DeviceBuilder>(folder.path().toStdString());
    if (!builder->ok())
        return;
    std::vector<fixtures::FixtureTrack> list;
    for (const SampleTrack& sample : tracks())
        list.push_back(sample.track);
    written = builder->addTracks(list).size() == list.size();
}

std::string SampleDevice::path() const
{
    return folder.path().toStdString();
}

const std::vector<SampleTrack>& SampleDevice::tracks()
{
    static const std::vector<SampleTrack> all = buildTracks();
    return all;
}

const fixtures::FixtureTrack& SampleDevice::track(int64_t pid)
{
    const auto& all = tracks();
    const auto found = std::find_if(all.begin(), all.end(), [pid](const SampleTrack& sample) {
        return sample.track.pid == pid;
    });
    return found->track;
}

std::set<int64_t> SampleDevice::deletedByDefault()
{
    std::set<int64_t> pids;
    for (const SampleTrack& sample : tracks()) {
        if (sample.deletedByDefault)
            pids.insert(*sample.track.pid);
    }
    return pids;
}

std::set<int64_t> SampleDevice::allPids()
{
    std::set<int64_t> pids;
    for (const SampleTrack& sample : tracks())
        pids.insert(*sample.track.pid);
    return pids;
}

} // namespace sorrel::test
