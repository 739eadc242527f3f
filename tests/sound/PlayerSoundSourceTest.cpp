// The fingerprints of a player's files on the worker pool and in the cache: a second reading
// decodes only what changed, and a damaged cache is made anew.
#include "sound/PlayerSoundSource.h"

#include "AudioFixture.h"

#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sorrel {
namespace {

namespace fs = std::filesystem;
using fixtures::AudioFormat;
using fixtures::AudioRecipe;

class PlayerSoundSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        mount = folder.path().toStdString() + "/volume";
        cache = folder.path().toStdString() + "/cache/prints.sqlite";
        // Just the volume's folders are made here. The cache's folder is left to the source, which
        // has to create it before it can store prints.
        fs::create_directories(mount + "/iPod_Control/Music/F00");
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            const std::string location = "iPod_Control/Music/F00/T" + std::to_string(seed) + ".mp3";
            ASSERT_TRUE(fixtures::writeAudioFile(mount + "/" + location,
                                                 {AudioRecipe::Kind::Melody, seed, {}, 6.0},
                                                 AudioFormat::Mp3, 128));
            // The location is relative to the mount, and the pid is the key under which the tests
            // look up a reading.
            auto record = std::make_shared<TrackRecord>();
            record->setText(TrackKey::pid, std::to_string(seed));
            record->setText(TrackKey::location, location);
            records.push_back(record);
        }
    }

    // Makes a new source each time, so prints pass from one reading to the next through the cache
    // file. decoded is set to the number of files this reading had to decode.
    SoundReadings read(size_t& decoded) const
    {
        PlayerSoundSource source(mount, "Player", cache, 2);
        SoundReadings readings;
        SilentProgress quiet;
        EXPECT_TRUE(source.read(records, readings, quiet));
        decoded = source.decodedFiles();
        return readings;
    }

    QTemporaryDir folder;
    std::string mount;
    std::string cache;
    std::vector<TrackRecordPtr> records;
};

TEST_F(PlayerSoundSourceTest, ASecondReadingTakesThePrintsFromTheCacheAndRereadsAChangedFile)
{
    size_t decoded = 0;
    const SoundReadings first = read(decoded);
    EXPECT_EQ(decoded, 3u);
    ASSERT_EQ(first.size(), 3u);
    for (const auto& [pid, reading] : first)
        EXPECT_TRUE(reading.usable()) << pid << ": " << reading.problem;

    // No file has changed, so nothing is decoded and the print has to equal the one first
    // computed.
    const SoundReadings second = read(decoded);
    EXPECT_EQ(decoded, 0u);
    EXPECT_EQ(second.at("2").print, first.at("2").print);

    // Another recording in the place of the second: its size and time change, so it is read.
    ASSERT_TRUE(fixtures::writeAudioFile(mount + "/iPod_Control/Music/F00/T2.mp3",
                                         {AudioRecipe::Kind::Melody, 9, {}, 7.0}, AudioFormat::Mp3,
                                         128));
    // 7 seconds at 128 kbps make a larger file than the 6 seconds before, so the change shows even
    // where file times are coarse. One file is decoded, and the first track keeps its print.
    const SoundReadings third = read(decoded);
    EXPECT_EQ(decoded, 1u);
    EXPECT_NE(third.at("2").print, first.at("2").print);
    EXPECT_EQ(third.at("1").print, first.at("1").print);
}

TEST_F(PlayerSoundSourceTest, ADamagedCacheIsMadeAnewNotTrusted)
{
    size_t decoded = 0;
    const SoundReadings first = read(decoded);
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database",
         [&] { std::ofstream(cache, std::ios::trunc) << std::string(9000, 'z'); }},
        {"pages overwritten",
         [&] {
             // This mode does not truncate, so the start of the file stays intact and the damage
             // lies in the middle: in a file of 20480 bytes, bytes 10240 to 12287 are overwritten.
             // The stream closes when the lambda ends, before the next reading.
             std::fstream file(cache, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(static_cast<std::streamoff>(fs::file_size(cache) / 2));
             file << std::string(2048, '\x5a');
         }},
    };
    for (const auto& c : cases) {
        read(decoded); // filled again
        c.damage();
        // How many files are decoded here is not checked; the print must equal the one made before
        // the damage.
        const SoundReadings again = read(decoded);
        EXPECT_EQ(again.at("3").print, first.at("3").print) << c.name;
        read(decoded);
        EXPECT_EQ(decoded, 0u) << c.name << ": the rebuilt cache serves the next reading";
    }
}

} // namespace
} // namespace sorrel
