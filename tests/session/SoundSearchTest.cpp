// Searches that compare the sound of a player's files made by the fixture: splitting groups of
// equal names, finding copies under other names, and what cannot be read or was cancelled.
#include "session/PlayerSession.h"

#include "AudioFixture.h"
#include "DeviceBuilder.h"

#include "device/iPodDevice.h"
#include "finder/SoundComparison.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace sorrel {
namespace {

namespace fs = std::filesystem;
using fixtures::AudioFormat;
using fixtures::AudioRecipe;
using fixtures::DeviceBuilder;

// One track to put on the player. The defaults let a test leave out what does not matter to it;
// with no plays given, a copy loses to one that has some.
struct Copy {
    std::string title;
    std::string artist;
    AudioRecipe audio;
    AudioFormat format = AudioFormat::Mp3;
    int kbps = 192;
    int32_t playCount = 0;
};

// The seed picks the tune: equal seeds stand for the same audio whatever the format or bit rate,
// and different seeds for different songs.
AudioRecipe melody(uint64_t seed, double seconds = 8.0)
{
    return {AudioRecipe::Kind::Melody, seed, {}, seconds};
}

// Cancels as the comparison of sound starts, as a user pressing Cancel then would.
class CancelWhileComparing final : public ProgressSink {
public:
    // The sink cancels itself by the message of the task. The load runs with another sink, so the
    // messages collected here are those of the search.
    void startTask(const std::string& message, bool) override
    {
        // rfind from position 0 tests for a prefix, since the number of copies follows it. Once
        // set, the flag stays set through later tasks.
        canceled = canceled || message.rfind("Comparing the sound of", 0) == 0;
        messages.push_back(message);
    }
    void updateProgress(int32_t, int32_t) override {}
    bool isCanceled() const override { return canceled; }

    // Kept so that the test can prove the comparison was really announced, and the cancel did not
    // come from elsewhere.
    std::vector<std::string> messages;

private:
    bool canceled = false;
};

class SoundSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The player gets a subfolder, so that the sound cache can lie beside it and not on the
        // volume.
        mount = folder.path().toStdString() + "/volume";
        fs::create_directories(mount);
    }

    // Writes the copies onto a fresh player, in order; their pids by position.
    void makePlayer(const std::vector<Copy>& copies)
    {
        // Meant for one call per test: pids and paths are appended to, and the tests use the
        // position in the copies as the index into both.
        DeviceBuilder builder(mount, "Sound Test iPod");
        ASSERT_TRUE(builder.ok());
        for (const Copy& copy : copies) {
            fixtures::FixtureTrack track;
            track.title = copy.title;
            track.artist = copy.artist;
            track.album = "Album";
            track.extension = fixtures::audioExtension(copy.format);
            // The library's length is taken from the recipe, so it agrees with the audio: 8
            // seconds become 8000 ms. Searches by sound look at this length too.
            track.durationMs = copy.audio.seconds * 1000.0;
            track.playCount = copy.playCount;
            const int64_t pid = builder.addTrack(track);
            pids.push_back(std::to_string(pid));
            paths.push_back(builder.audioPathOf(pid));
        }
        ASSERT_TRUE(builder.allWritten());
        // The audio is written in a second pass, to the paths the builder gave for the pids.
        for (size_t i = 0; i < copies.size(); ++i) {
            std::string error;
            ASSERT_TRUE(fixtures::writeAudioFile(paths[i], copies[i].audio, copies[i].format,
                                                 copies[i].kbps, &error))
                << error;
        }
    }

    // Each search gets a new session and loads the library again, so marks and groups of an
    // earlier search do not carry over. The returned reference is good until the next call, which
    // replaces the session.
    PlayerSession& search(const MatchCriteria& criteria, ProgressSink& progress)
    {
        session = std::make_unique<PlayerSession>(
            std::make_shared<iPodLoader>(std::make_shared<iPodDevice>(mount)));
        // The cache file outlives the session, so a second search in the same test opens the one
        // the first used.
        session->setSoundCache(folder.path().toStdString() + "/cache/prints.sqlite");
        EXPECT_TRUE(session->load(quiet).ok());
        // The search reports success even when the comparison of sound was cancelled; the cancel
        // test passes through here as well.
        EXPECT_TRUE(session->search(criteria, progress));
        return *session;
    }

    // The listed groups as keys and the ascending positions of their copies ("*" after a
    // checked one).
    std::map<std::string, std::string> listing() const
    {
        std::map<std::string, std::string> groups;
        for (const auto& group : session->groups()) {
            // A sorted map puts the members in order of position, whatever order the group holds
            // them in. Four copies with the second kept read "0* 1 2* 3*".
            std::map<long, bool> members; // position: checked
            for (const TrackRecordPtr& record : group.tracks) {
                // Turns the pid back into its position in makePlayer's list. A pid that is not
                // there would show as the number of copies, one past the last position.
                const auto at = std::find(pids.begin(), pids.end(), std::string(record->pid()));
                members[at - pids.begin()] = record->isChecked();
            }
            std::string text;
            for (const auto& [position, checked] : members)
                text += (text.empty() ? "" : " ") + std::to_string(position) + (checked ? "*" : "");
            groups[group.key] = text;
        }
        return groups;
    }

    // The copies whose sound could not be compared, by position, each with its problem. It is
    // empty when the search did not look at the sound.
    std::map<size_t, std::string> unread() const
    {
        std::map<size_t, std::string> problems;
        for (const auto& entry : session->unreadSound()) {
            const auto at = std::find(pids.begin(), pids.end(), std::string(entry.track->pid()));
            problems[static_cast<size_t>(at - pids.begin())] = entry.problem;
        }
        return problems;
    }

    // Declared before the session, so it is destroyed after it: the volume and the cache stay on
    // disk until the session is gone.
    QTemporaryDir folder;
    std::string mount;
    std::vector<std::string> pids;
    std::vector<std::string> paths;
    std::unique_ptr<PlayerSession> session;
    SilentProgress quiet;
};

// Groups by the names first, then splits a group whose copies sound different.
MatchCriteria withSound()
{
    MatchCriteria criteria;
    criteria.useSound = true;
    return criteria;
}

// Leaves the names out of the grouping, so copies with unlike titles and artists can meet.
MatchCriteria soundOnly()
{
    MatchCriteria criteria;
    criteria.soundOnly = true;
    return criteria;
}

TEST_F(SoundSearchTest, CopiesOfOneNameThatSoundDifferentAreSplitEachWithItsKeeper)
{
    // Copies 0 and 2 share one tune, 1 and 3 the other. By name all four form one group and 1 wins
    // with 5 plays; once split, 0 wins its own part with 3 plays against 1.
    makePlayer({{"Home", "Band", melody(1), AudioFormat::Mp3, 192, 3},
                {"Home", "Band", melody(2), AudioFormat::Mp3, 192, 5},
                {"Home", "Band", melody(1), AudioFormat::Aac, 128, 1},
                {"Home", "Band", melody(2), AudioFormat::Aac, 96, 0}});
    search(MatchCriteria{}, quiet);
    EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"Home-Band-Album-", "0* 1 2* 3*"}}));

    search(withSound(), quiet);
    // Which part keeps the plain key follows the order of the load.
    std::set<std::string> keys;
    // Keys and members are compared as two separate sets, so either part may hold the plain key.
    std::set<std::string> parts;
    for (const auto& [key, members] : listing()) {
        keys.insert(key);
        parts.insert(members);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"Home-Band-Album-", "Home-Band-Album-#2"}));
    EXPECT_EQ(parts, (std::set<std::string>{"0 2*", "1 3*"}));
    EXPECT_TRUE(unread().empty());
    // The evidence: each copy against its own group's keeper.
    const TrackMap& tracks = *session->loader()->allTracks();
    // A keeper has nothing to be measured against, so it has no similarity.
    EXPECT_FALSE(session->similarity(*tracks.find(pids[0])));
    for (const size_t copy : {2u, 3u}) {
        const auto similarity = session->similarity(*tracks.find(pids[copy]));
        // Stops before the value is read, as an empty optional must not be dereferenced.
        ASSERT_TRUE(similarity) << copy;
        EXPECT_GE(*similarity, soundMatchThreshold) << copy;
    }
}

TEST_F(SoundSearchTest, TheSameAudioUnderOtherNamesIsFoundBySoundAlone)
{
    // Every title differs, so the names alone group nothing. Only 0 and 1 share both tune and
    // length, and 0 is kept for its 2 plays.
    makePlayer({{"Song", "Band", melody(1), AudioFormat::Mp3, 192, 2},
                {"Track 07", "Unknown Artist", melody(1), AudioFormat::Aac, 128},
                {"Other", "Band", melody(2)},
                {"Another", "Group", melody(3)},
                // The same audio, but far longer in the library: the length guard keeps it out.
                {"Song (long)", "Band", melody(1, 12.0)}});
    search(MatchCriteria{}, quiet);
    EXPECT_TRUE(listing().empty());
    search(soundOnly(), quiet);
    // Fatal, because the next lines read the first group.
    ASSERT_EQ(listing().size(), 1u);
    EXPECT_EQ(listing().begin()->second, "0 1*");
    EXPECT_EQ(listing().begin()->first.rfind(soundOnlyKey, 0), 0u);
}

TEST_F(SoundSearchTest, SilenceShortAndUnreadableFilesMatchNothingAndAreReported)
{
    // Eight seconds long, like the default melody, so that silence and not shortness is what gets
    // reported.
    const AudioRecipe silence{AudioRecipe::Kind::Silence, 1, {}, 8.0};
    makePlayer({{"Quiet", "Band", silence, AudioFormat::Mp3, 192, 1},
                {"Quiet", "Band", silence, AudioFormat::Aac, 128},
                {"Blip", "Band", melody(4, 1.0), AudioFormat::Mp3, 192, 1},
                {"Blip", "Band", melody(4, 1.0), AudioFormat::Aac, 128},
                {"Song", "Band", melody(1, 12.0), AudioFormat::Mp3, 192, 1},
                {"Song", "Band", melody(1, 12.0)},
                {"Song", "Band", melody(1, 12.0)}});
    // One copy of Song broken, one cut to half its length.
    std::ofstream(paths[5], std::ios::trunc) << std::string(50000, 'x');
    // Copy 6 still begins as a proper file and fails only part of the way through, unlike 5, which
    // holds no audio at all.
    fs::resize_file(paths[6], fs::file_size(paths[6]) / 2);

    search(withSound(), quiet);
    // Each unread copy stays in its group, unsplit, and is named with its reason.
    EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"Blip-Band-Album-", "2 3*"},
                                                             {"Quiet-Band-Album-", "0 1*"},
                                                             {"Song-Band-Album-", "4 5* 6*"}}));
    const auto problems = unread();
    // at() throws when a position is absent, so an unreported copy fails the test as well.
    EXPECT_EQ(problems.at(0), "silent");
    EXPECT_EQ(problems.at(1), "silent");
    EXPECT_EQ(problems.at(2), "too short to compare");
    EXPECT_NE(problems.at(5).find("not a readable audio file"), std::string::npos);
    EXPECT_EQ(problems.at(6).rfind("the file ends early", 0), 0u) << problems.at(6);
    // Copy 4 could be read, so it is not named, although nothing in its group was left to compare
    // it with.
    EXPECT_EQ(problems.count(4), 0u);

    // By sound alone, what cannot be compared is grouped with nothing.
    search(soundOnly(), quiet);
    EXPECT_TRUE(listing().empty());
}

TEST_F(SoundSearchTest, ACancelWhileComparingLeavesTheGroupsOfTheNames)
{
    makePlayer({{"Home", "Band", melody(1), AudioFormat::Mp3, 192, 3},
                {"Home", "Band", melody(2), AudioFormat::Mp3, 192, 5}});
    CancelWhileComparing progress;
    search(withSound(), progress);
    EXPECT_TRUE(session->results().soundCanceled);
    // The result is the same as without sound: the two tunes stay in one group and 1 is kept with
    // 5 plays against 3.
    EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"Home-Band-Album-", "0* 1"}}));
    EXPECT_NE(std::find(progress.messages.begin(), progress.messages.end(),
                        "Comparing the sound of 2 copies…"),
              progress.messages.end());
    // Copies that the cancel left uncompared are not reported as unreadable.
    EXPECT_TRUE(unread().empty());
}

} // namespace
} // namespace sorrel
