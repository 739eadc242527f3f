// The companion's comparison of sound: the evidence in the JSON, the copies it could not
// compare in both reports, and nothing new without the flags.
#include "AudioFixture.h"
#include "CliProcess.h"
#include "DeviceBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace sorrel {
namespace {

using test::CliProcess;
using test::CliRun;

// Runs the companion's scan on a player holding three copies of one song and checks what the
// reports say about their sound. SetUp builds the player in a temporary folder: two copies carry
// the same melody in different formats, and the third is overwritten with bytes that are not
// audio. scan() starts the process on that folder. pids keeps the copies in the order they were
// added, so a test picks a copy by index and trackOf() finds its entry in the JSON.
class CliSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builder.ok());
        const fixtures::AudioRecipe melody{fixtures::AudioRecipe::Kind::Melody, 1, {}, 8.0};
        const struct {
            fixtures::AudioFormat format;
            int32_t plays;
        } copies[] = {{fixtures::AudioFormat::Mp3, 4},
                      {fixtures::AudioFormat::Aac, 1},
                      {fixtures::AudioFormat::Mp3, 0}};
        // Title and length are the same for the three tracks, so only play count, format and file
        // content tell them apart. The pid must come from addTrack() first, because the path of
        // the audio file is looked up by it.
        for (const auto& copy : copies) {
            fixtures::FixtureTrack track;
            track.title = "Home";
            track.extension = fixtures::audioExtension(copy.format);
            track.durationMs = 8000.0;
            track.playCount = copy.plays;
            const int64_t pid = builder.addTrack(track);
            pids.push_back(std::to_string(pid));
            ASSERT_TRUE(
                fixtures::writeAudioFile(builder.audioPathOf(pid), melody, copy.format, 160));
        }
        // The third copy's file is no audio at all.
        std::ofstream(builder.audioPathOf(std::stoll(pids[2])), std::ios::trunc)
            << std::string(40000, 'x');
    }

    // The flags follow the folder on the command line; a run without --json gives the text report.
    CliRun scan(const QStringList& flags) const
    {
        return cli.run(QStringList{QStringLiteral("scan"), folder.path()} + flags);
    }

    // The folder must stay declared before the builder: the builder's initializer reads its path,
    // and members are destroyed in reverse, so the directory outlives the builder.
    QTemporaryDir folder;
    fixtures::DeviceBuilder builder{folder.path().toStdString()};
    CliProcess cli;
    // Kept as decimal text because the JSON gives a pid as a string.
    std::vector<std::string> pids;
};

// Searches the groups in order and returns the first track with this pid. An unknown pid gives an
// empty object, whose members are undefined rather than null, so an isNull() check on it fails.
QJsonObject trackOf(const QJsonObject& document, const std::string& pid)
{
    for (const QJsonValue& group : document.value(QLatin1String("groups")).toArray()) {
        for (const QJsonValue& track : group.toObject().value(QLatin1String("tracks")).toArray()) {
            if (track.toObject().value(QLatin1String("pid")).toString().toStdString() == pid)
                return track.toObject();
        }
    }
    return {};
}

TEST_F(CliSoundTest, JsonShowsTheSimilarityAndWhyACopyWasNotCompared)
{
    const CliRun run = scan({QStringLiteral("--sound"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_TRUE(document.value(QLatin1String("criteria"))
                    .toObject()
                    .value(QLatin1String("sound"))
                    .toBool());
    EXPECT_FALSE(document.value(QLatin1String("soundCanceled")).toBool());
    // One group: the unreadable copy stays in it.
    ASSERT_EQ(document.value(QLatin1String("groups")).toArray().size(), 1);
    const QJsonObject kept = trackOf(document, pids[0]);
    const QJsonObject copy = trackOf(document, pids[1]);
    const QJsonObject broken = trackOf(document, pids[2]);
    EXPECT_FALSE(kept.value(QLatin1String("checked")).toBool());
    EXPECT_TRUE(kept.value(QLatin1String("similarity")).isNull());
    // toInt() turns a null or absent similarity into 0, so a copy that was not compared fails here
    // too.
    EXPECT_GE(copy.value(QLatin1String("similarity")).toInt(), 90);
    EXPECT_TRUE(copy.value(QLatin1String("soundProblem")).isNull());
    EXPECT_TRUE(broken.value(QLatin1String("checked")).toBool());
    EXPECT_TRUE(broken.value(QLatin1String("soundProblem"))
                    .toString()
                    .startsWith(QLatin1String("not a readable audio file")));
    // The size is asserted before the first element is read.
    const QJsonArray notCompared = document.value(QLatin1String("soundNotCompared")).toArray();
    ASSERT_EQ(notCompared.size(), 1);
    EXPECT_EQ(notCompared[0].toObject().value(QLatin1String("pid")).toString().toStdString(),
              pids[2]);

    const CliRun text = scan({QStringLiteral("--sound")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Copies whose sound could not be compared"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("not a readable audio file"), std::string::npos);
    EXPECT_NE(text.out.find("sounding the same"), std::string::npos);
}

TEST_F(CliSoundTest, WithoutTheFlagsTheReportHasNothingOfTheSound)
{
    const CliRun run = scan({QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The raw output is searched, not the parsed JSON, so a name is caught at whatever depth it
    // appears. The last one carries its quotes to match the exact key, not the word inside other
    // text.
    for (const char* member :
         {"similarity", "soundProblem", "soundCanceled", "soundNotCompared", "\"sound\""})
        EXPECT_EQ(run.out.find(member), std::string::npos) << member;
}

} // namespace
} // namespace sorrel
