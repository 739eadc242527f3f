// Fingerprints of the fixture's audio: what matches, what does not, and what cannot be read.
#include "AudioFixture.h"

#include "finder/SoundComparison.h"
#include "platform/FileDescriptor.h"
#include "sound/ExcerptPrint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>

namespace sorrel {
namespace {

using fixtures::AudioFormat;
using fixtures::AudioRecipe;

class ExcerptPrintTest : public testing::Test {
protected:
    // Writes the recipe as an encoded file and fingerprints that file. The counter gives each call
    // a file name of its own, so the two sides of a case do not overwrite each other.
    SoundReading printOf(const AudioRecipe& recipe, AudioFormat format, int kbps)
    {
        const std::string path = folder.path().toStdString() + "/" + std::to_string(++files) + "." +
                                 fixtures::audioExtension(format);
        std::string error;
        // ASSERT returns without a value and so needs a void function; EXPECT records a failed
        // write and the reading below is still tried.
        EXPECT_TRUE(fixtures::writeAudioFile(path, recipe, format, kbps, &error)) << error;
        return printOfFile(path);
    }
    static SoundReading printOfFile(const std::string& path)
    {
        // The descriptor is held in a variable so that it stays open while excerptPrint reads. The
        // stop flag stays false, so the reading is not cancelled.
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        const std::atomic<bool> stop{false};
        return excerptPrint(file.get(), stop);
    }

    QTemporaryDir folder;
    int files = 0;
};

// The seed selects the tune: the cases expect equal seeds to match and different seeds not to.
AudioRecipe melody(uint64_t seed, double seconds = 8.0)
{
    return {AudioRecipe::Kind::Melody, seed, {}, seconds};
}
AudioRecipe chord(std::vector<double> frequencies)
{
    return {AudioRecipe::Kind::Chord, 1, std::move(frequencies), 8.0};
}
AudioRecipe noise(uint64_t seed)
{
    return {AudioRecipe::Kind::Noise, seed, {}, 8.0};
}

// The cases behind soundMatchThreshold: the same audio through different encoders must
// score above it, different audio of the same length below it.
TEST_F(ExcerptPrintTest, SameAudioMatchesAcrossFormatsAndDifferentAudioDoesNot)
{
    // A side is one encoding of one recipe. Rows marked same give both sides an equal recipe and
    // vary the format or bit rate, down to 64 kbps against 256; the other rows vary the recipe.
    struct Side {
        AudioRecipe recipe;
        AudioFormat format;
        int kbps;
    };
    // The two chords are a close call among the different pairs: they share 261.6 and 329.6 and
    // differ in one note, 392.0 against 220.0.
    const struct {
        const char* name;
        Side a;
        Side b;
        bool same;
    } cases[] = {
        {"melody mp3 192 / aac 96",
         {melody(1), AudioFormat::Mp3, 192},
         {melody(1), AudioFormat::Aac, 96},
         true},
        {"melody mp3 320 / mp3 96",
         {melody(2), AudioFormat::Mp3, 320},
         {melody(2), AudioFormat::Mp3, 96},
         true},
        {"chord aac 256 / mp3 128",
         {chord({261.6, 329.6, 392.0}), AudioFormat::Aac, 256},
         {chord({261.6, 329.6, 392.0}), AudioFormat::Mp3, 128},
         true},
        {"melody mp3 64 / aac 256",
         {melody(6), AudioFormat::Mp3, 64},
         {melody(6), AudioFormat::Aac, 256},
         true},
        {"noise mp3 256 / aac 128",
         {noise(7), AudioFormat::Mp3, 256},
         {noise(7), AudioFormat::Aac, 128},
         true},
        {"melodies 1 / 2",
         {melody(1), AudioFormat::Mp3, 192},
         {melody(2), AudioFormat::Mp3, 192},
         false},
        {"melodies 3 / 4 across formats",
         {melody(3), AudioFormat::Aac, 128},
         {melody(4), AudioFormat::Mp3, 192},
         false},
        {"chords C major / A minor",
         {chord({261.6, 329.6, 392.0}), AudioFormat::Mp3, 192},
         {chord({220.0, 261.6, 329.6}), AudioFormat::Mp3, 192},
         false},
        {"noise 7 / noise 8",
         {noise(7), AudioFormat::Mp3, 192},
         {noise(8), AudioFormat::Mp3, 192},
         false},
        {"melody / noise",
         {melody(1), AudioFormat::Mp3, 192},
         {noise(1), AudioFormat::Mp3, 192},
         false},
    };
    for (const auto& c : cases) {
        const SoundReading a = printOf(c.a.recipe, c.a.format, c.a.kbps);
        const SoundReading b = printOf(c.b.recipe, c.b.format, c.b.kbps);
        // An unusable reading ends the test here, with its problem in the message, before its
        // print is compared.
        ASSERT_TRUE(a.usable()) << c.name << ": " << a.problem;
        ASSERT_TRUE(b.usable()) << c.name << ": " << b.problem;
        const auto similarity = soundSimilarity(a.print, b.print);
        // The similarity can be absent, so it is checked before the message below dereferences it.
        ASSERT_TRUE(similarity) << c.name;
        EXPECT_EQ(soundsSame(similarity), c.same) << c.name << ": " << *similarity;
    }
}

TEST_F(ExcerptPrintTest, SilenceShortAndBrokenFilesGiveAProblemNotAPrint)
{
    const SoundReading silent =
        printOf({AudioRecipe::Kind::Silence, 1, {}, 8.0}, AudioFormat::Mp3, 128);
    EXPECT_EQ(silent.problem, "silent");
    const SoundReading shortFile = printOf(melody(5, 1.0), AudioFormat::Aac, 128);
    EXPECT_EQ(shortFile.problem, "too short to compare");

    const std::string garbage = folder.path().toStdString() + "/garbage.mp3";
    // 20000 bytes of x are not an empty file, so this has to fail as audio instead. The temporary
    // stream is closed at the end of the statement, before the file is read.
    std::ofstream(garbage) << std::string(20000, 'x');
    EXPECT_FALSE(printOfFile(garbage).usable());
    const std::string empty = folder.path().toStdString() + "/empty.mp3";
    // Braces are needed: with parentheses the line would declare a variable named empty instead of
    // creating the file.
    std::ofstream{empty};
    EXPECT_EQ(printOfFile(empty).problem, "the file is empty");
}

TEST_F(ExcerptPrintTest, AStopAlreadySetEndsTheReadingAsCancelled)
{
    const std::string path = folder.path().toStdString() + "/long.mp3";
    // The file is valid and 20 seconds long, so cancelled can come from the stop flag and not from
    // a short or broken file.
    ASSERT_TRUE(fixtures::writeAudioFile(path, melody(1, 20.0), AudioFormat::Mp3, 128));
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const std::atomic<bool> stop{true};
    EXPECT_EQ(excerptPrint(file.get(), stop).problem, "cancelled");
}

} // namespace
} // namespace sorrel
