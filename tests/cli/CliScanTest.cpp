// sorrel-cli scan as a process: groups, marks, criteria from flags and from the settings store,
// and a player left exactly as it was.
#include "CliProcess.h"
#include "FolderSnapshot.h"
#include "SampleDevice.h"

#include "library/Database.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

using PidSet = std::set<int64_t>;
// Each group's copies, with the copies it marks for deletion.
struct Group {
    // The pids of all tracks in the group, the kept one included; deleted is a subset of them, so
    // the kept copy is the pid missing there.
    PidSet copies;
    PidSet deleted;
    // Ordering looks at the copies alone, while equality also compares the marks. Two Groups sets
    // are compared element by element with ==, so a group with the right copies but a wrong mark
    // still fails a test.
    bool operator<(const Group& other) const { return copies < other.copies; }
    bool operator==(const Group& other) const = default;
};
using Groups = std::set<Group>;

// Prints a group in a failure message as, for example, {copies 301 302; deleted 302}.
void PrintTo(const Group& group, std::ostream* os)
{
    *os << "{copies";
    for (const int64_t pid : group.copies)
        *os << ' ' << pid;
    *os << "; deleted";
    for (const int64_t pid : group.deleted)
        *os << ' ' << pid;
    *os << '}';
}

// Reports invalid JSON as a failure but still returns, since an ASSERT cannot be used in a
// function with a return value. The caller then gets an empty object, in which every lookup gives
// an undefined value.
QJsonObject parse(const CliRun& run)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Reduces the document to what most tests compare: which pids stand together and which of them are
// marked. The order of groups and tracks is lost in the sets.
Groups groupsOf(const QJsonObject& document)
{
    Groups groups;
    for (const QJsonValue& groupValue : document.value(QLatin1String("groups")).toArray()) {
        Group group;
        for (const QJsonValue& trackValue :
             groupValue.toObject().value(QLatin1String("tracks")).toArray()) {
            const QJsonObject track = trackValue.toObject();
            // Pids are written as JSON strings, because a 64-bit number can lose digits when a
            // reader holds it as a double. A pid written as a number would come out of toString()
            // empty and end up here as 0.
            const int64_t pid = track.value(QLatin1String("pid")).toString().toLongLong();
            group.copies.insert(pid);
            if (track.value(QLatin1String("checked")).toBool())
                group.deleted.insert(pid);
        }
        groups.insert(group);
    }
    return groups;
}

// Searches the groups only, so a track without duplicates is not found. The empty object returned
// then has undefined members, for which isNull() is false, so a check for null cannot pass by
// accident on a missing track.
QJsonObject trackWithPid(const QJsonObject& document, int64_t pid)
{
    for (const QJsonValue& group : document.value(QLatin1String("groups")).toArray()) {
        for (const QJsonValue& track : group.toObject().value(QLatin1String("tracks")).toArray()) {
            if (track.toObject().value(QLatin1String("pid")).toString() == QString::number(pid))
                return track.toObject();
        }
    }
    return {};
}

// Gives each test a fresh sample player and a fresh private home, so criteria stored by one test
// cannot reach another. If the player could not be built, the assertion in SetUp keeps the test
// body from running.
class CliScanTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(player.ok()); }

    QStringList scanJson(const QStringList& flags = {}) const
    {
        return QStringList{QStringLiteral("scan"), QString::fromStdString(player.path()),
                           QStringLiteral("--json")} +
               flags;
    }

    SampleDevice player;
    CliProcess cli;
};

// In these three groups the first set holds the copies and the second those marked for deletion,
// so 102, 202 and 301 are the ones kept. The parameterized cases below reuse them for groups that
// a flag leaves alone.
const Group songCopies{{-103, 101, 102, 105}, {-103, 101, 105}};
const Group nightCopies{{201, 202, 203}, {201, 203}};
const Group oddCopies{{301, 302}, {302}};

TEST_F(CliScanTest, JsonListsEveryGroupWithItsMarks)
{
    const CliRun run = cli.run(scanJson());
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const QJsonObject document = parse(run);
    EXPECT_EQ(groupsOf(document), (Groups{songCopies, nightCopies, oddCopies}));
    EXPECT_EQ(document.value(QLatin1String("tracks")).toInt(),
              static_cast<int>(SampleDevice::tracks().size()));
    // Counts every copy in a group, the kept ones too: 4 + 3 + 2 = 9.
    EXPECT_EQ(document.value(QLatin1String("duplicates")).toInt(), 9);
    EXPECT_EQ(document.value(QLatin1String("losts")).toInt(), 0);

    const QJsonObject device = document.value(QLatin1String("device")).toObject();
    EXPECT_EQ(device.value(QLatin1String("name")).toString().toStdString(),
              player.device().deviceName());
    // The expected path is only tidied as text, without resolving links; the next test covers a
    // player reached through a link.
    EXPECT_EQ(device.value(QLatin1String("path")).toString().toStdString(),
              std::filesystem::path(player.path()).lexically_normal().string());
    const QJsonObject criteria = document.value(QLatin1String("criteria")).toObject();
    EXPECT_TRUE(criteria.value(QLatin1String("title")).toBool());
    EXPECT_TRUE(criteria.value(QLatin1String("artist")).toBool());
    EXPECT_TRUE(criteria.value(QLatin1String("album")).toBool());
    EXPECT_FALSE(criteria.value(QLatin1String("extension")).toBool());
}

TEST_F(CliScanTest, APlayerReachedThroughALinkReportsItsResolvedPath)
{
    const QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const std::filesystem::path link = links.path().toStdString() + "/linked mount";
    std::filesystem::create_directory_symlink(player.path(), link);

    // A trailing slash changes how a path to a link is split, as its last component is then empty,
    // so both spellings have to lead to the same resolved path.
    for (const std::string& spelling : {link.string(), link.string() + "/"}) {
        const CliRun run = cli.run(
            {QStringLiteral("scan"), QString::fromStdString(spelling), QStringLiteral("--json")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject device = parse(run).value(QLatin1String("device")).toObject();
        EXPECT_EQ(device.value(QLatin1String("path")).toString().toStdString(),
                  std::filesystem::canonical(player.path()).string())
            << spelling;
        // The name must come from the device and not from the last part of the path, which here
        // would be the link's own name.
        EXPECT_EQ(device.value(QLatin1String("name")).toString().toStdString(),
                  player.device().deviceName());
    }
}

TEST_F(CliScanTest, JsonTrackFieldsKeepTheirTextsAndShowAbsentValuesAsNull)
{
    const QJsonObject document = parse(cli.run(scanJson()));

    const QJsonObject kept = trackWithPid(document, 102);
    EXPECT_EQ(kept.value(QLatin1String("title")).toString(), QStringLiteral("Song"));
    EXPECT_EQ(kept.value(QLatin1String("artist")).toString(), QStringLiteral("Band"));
    EXPECT_EQ(kept.value(QLatin1String("album")).toString(), QStringLiteral("Album"));
    EXPECT_EQ(kept.value(QLatin1String("ext")).toString(), QStringLiteral("mp3"));
    EXPECT_EQ(kept.value(QLatin1String("playCount")).toInt(), 9);
    // 300,000,000 seconds after 2001-01-01 00:00:00 UTC.
    EXPECT_EQ(kept.value(QLatin1String("added")).toString(),
              QStringLiteral("2010-07-05T05:20:00Z"));
    EXPECT_EQ(kept.value(QLatin1String("size")).toDouble(), 4'000'002.0);
    // The library stores the location relative to the music folder, and the JSON gives it relative
    // to the player's root.
    EXPECT_EQ(kept.value(QLatin1String("location")).toString().toStdString(),
              "iPod_Control/Music/" + player.device().locationOf(102));
    EXPECT_FALSE(kept.value(QLatin1String("checked")).toBool());

    // Pids are signed, so the minus sign has to survive the way through the document as text.
    const QJsonObject negative = trackWithPid(document, -103);
    EXPECT_EQ(negative.value(QLatin1String("pid")).toString(), QStringLiteral("-103"));

    // Quotes, a backslash, a tab and non-Latin letters come through unchanged.
    const QJsonObject withoutStats = trackWithPid(document, 301);
    EXPECT_EQ(withoutStats.value(QLatin1String("title")).toString().toStdString(),
              *SampleDevice::track(301).title);
    // isNull() is true only for a member that is present with the value null; one left out would
    // be undefined and fail.
    EXPECT_TRUE(withoutStats.value(QLatin1String("playCount")).isNull());

    // Without a location there is no file to take a size or an extension from, so all three
    // members are null, yet the track still takes part in its group and is marked.
    const QJsonObject withoutLocation = trackWithPid(document, 302);
    for (const char* key : {"location", "size", "ext"})
        EXPECT_TRUE(withoutLocation.value(QLatin1String(key)).isNull()) << key;
    EXPECT_TRUE(withoutLocation.value(QLatin1String("checked")).toBool());
}

// The member names of a JSON text in the order they first appear, at any depth.
std::vector<std::string> memberNamesInOrder(const std::string& json)
{
    // The order has to be read from the text, since QJsonObject sorts its members by name. The
    // pattern takes a quoted word of letters followed by a colon; {"b":1,"a":{"b":2,"c":3}} gives
    // b, a, c.
    static const QRegularExpression member(QStringLiteral(R"re("([A-Za-z]+)"\s*:)re"));
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const QRegularExpressionMatch& match : member.globalMatch(QString::fromStdString(json))) {
        const std::string name = match.captured(1).toStdString();
        // insert() reports whether the name was new, so the members repeated for each track or
        // group count once, at their first place.
        if (seen.insert(name).second)
            names.push_back(name);
    }
    return names;
}

// The README's example of scan --json: the first json block after the sentence naming it.
std::string readmeScanExample()
{
    QFile readme(QStringLiteral(SORREL_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const std::string text = readme.readAll().toStdString();
    // The searches build on each other, and a failed one is noticed only in the check after all
    // three. The result is empty if the file, the sentence or the block is missing, which the
    // calling test reports through its minimum of 10 names.
    const size_t mention = text.find("`scan --json` prints");
    const size_t start = text.find("```json\n", mention);
    // The opening fence "```json" is 7 characters long; starting behind it keeps the search from
    // finding that fence again as the closing one.
    const size_t end = text.find("```", start + 7);
    if (mention == std::string::npos || start == std::string::npos || end == std::string::npos)
        return {};
    // The content starts after the fence and its line break, 8 characters in. With start = 100 and
    // end = 128 it is the 20 characters from 108 on.
    return text.substr(start + 8, end - start - 8);
}

TEST_F(CliScanTest, JsonMembersComeInTheOrderTheReadmeShows)
{
    const std::vector<std::string> documented = memberNamesInOrder(readmeScanExample());
    ASSERT_GE(documented.size(), 10u) << "the README's scan --json example was not found";
    const std::vector<std::string> written = memberNamesInOrder(cli.run(scanJson()).out);
    // Every documented member is written, in the documented order; the document may hold more.
    auto next = written.begin();
    for (const std::string& name : documented) {
        // Each search goes on from the last match, so the documented names must form a subsequence
        // of the written ones. Documented a, c passes against a, b, c, while c, a fails because no
        // a follows the c.
        next = std::find(next, written.end(), name);
        ASSERT_NE(next, written.end()) << "\"" << name << "\" is missing or out of order";
    }
}

struct CriteriaCase {
    const char* name;
    QStringList flags;
    Groups expected;
};

// Takes the parameter through WithParamInterface because CliScanTest is already a testing::Test;
// TestWithParam would bring in that base a second time.
class CliCriteriaTest : public CliScanTest, public testing::WithParamInterface<CriteriaCase> {};

TEST_P(CliCriteriaTest, FlagsChangeTheGrouping)
{
    const CliRun run = cli.run(scanJson(GetParam().flags));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(groupsOf(parse(run)), GetParam().expected);
    // Flags are for this run only.
    EXPECT_FALSE(QFile::exists(cli.settingsFile()));
}

// The pids show what each criterion holds apart: 104 joins the song's group once the album is
// ignored, 106 once the artist is, and both when only the title counts. With the extension
// compared, 105 drops out and the pair 301 and 302 is no longer a group. In every case 102 stays
// the kept copy.
INSTANTIATE_TEST_SUITE_P(
    Flags, CliCriteriaTest,
    testing::Values(
        CriteriaCase{"defaults", {}, {songCopies, nightCopies, oddCopies}},
        CriteriaCase{"withoutAlbum",
                     {QStringLiteral("--no-album")},
                     {{{-103, 101, 102, 104, 105}, {-103, 101, 104, 105}}, nightCopies, oddCopies}},
        CriteriaCase{"withoutArtist",
                     {QStringLiteral("--no-artist")},
                     {{{-103, 101, 102, 105, 106}, {-103, 101, 105, 106}}, nightCopies, oddCopies}},
        // The m4a copy leaves its group; a copy without a location has no extension to match.
        CriteriaCase{"withExtension",
                     {QStringLiteral("--ext")},
                     {{{-103, 101, 102}, {-103, 101}}, nightCopies}},
        CriteriaCase{"titleOnly",
                     {QStringLiteral("--no-artist"), QStringLiteral("--no-album")},
                     {{{-103, 101, 102, 104, 105, 106}, {-103, 101, 104, 105, 106}},
                      nightCopies,
                      oddCopies}},
        CriteriaCase{"laterFlagWins",
                     {QStringLiteral("--no-album"), QStringLiteral("--album")},
                     {songCopies, nightCopies, oddCopies}}),
    [](const testing::TestParamInfo<CriteriaCase>& testCase) { return testCase.param.name; });

TEST_F(CliScanTest, StoredCriteriaApplyWithoutFlagsAndFlagsOverrideThem)
{
    // Artist on, album off, and no key at all for the extension, so the command has to fall back
    // to its default for that one.
    cli.storeCriteria(true, false, std::nullopt);
    const Groups withoutAlbum{
        {{-103, 101, 102, 104, 105}, {-103, 101, 104, 105}}, nightCopies, oddCopies};

    const QJsonObject stored = parse(cli.run(scanJson()));
    // toBool() is also false for a missing member, so it is the comparison of the groups that
    // shows the stored choice at work.
    EXPECT_FALSE(
        stored.value(QLatin1String("criteria")).toObject().value(QLatin1String("album")).toBool());
    EXPECT_EQ(groupsOf(stored), withoutAlbum);

    QFile settings(cli.settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so even rewriting the same choices in another order would be
    // noticed. The file has to be closed here, because open() fails on a QFile that is already
    // open.
    const QByteArray before = settings.readAll();
    settings.close();

    const QJsonObject overridden = parse(cli.run(scanJson({QStringLiteral("--album")})));
    EXPECT_EQ(groupsOf(overridden), (Groups{songCopies, nightCopies, oddCopies}));

    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), before) << "a flag was written to the settings store";
}

TEST_F(CliScanTest, TextListsEachCopyMarkedAndTheCounts)
{
    const CliRun run = cli.run({QStringLiteral("scan"), QString::fromStdString(player.path())});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    std::map<std::string, int> marks;
    int rows = 0;
    for (const QString& line : QString::fromStdString(run.out).split(QLatin1Char('\n'))) {
        // The space after the word keeps other lines that merely begin with the same letters from
        // being counted as rows.
        if (line.startsWith(QLatin1String("keep ")) || line.startsWith(QLatin1String("delete "))) {
            ++rows;
            ++marks[line.section(QLatin1Char(' '), 0, 0).toStdString()];
        }
    }
    // One row for each copy: 4 + 3 + 2 = 9, of which one per group is kept and the other 3 + 2 + 1
    // = 6 are marked for deletion.
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(marks["keep"], 3);
    EXPECT_EQ(marks["delete"], 6);
    EXPECT_NE(run.out.find("9 duplicates, 0 losts found."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(player.device().locationOf(202)), std::string::npos);
}

// Spellings of one song, a live recording of it, and two different songs of one name.
class CliLooseAndLengthTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builder.ok());
        // Artist and album are the same for all tracks, so only title and length can tell them
        // apart. The pid also makes each date different.
        const auto make = [](int64_t pid, const char* title, double milliseconds) {
            fixtures::FixtureTrack track;
            track.pid = pid;
            track.title = title;
            track.artist = "Tin Orchard";
            track.album = "Embers Blue";
            track.durationMs = milliseconds;
            track.dateAdded = 100'000'000 + pid;
            return track;
        };
        // Tracks 1 to 3 differ in case, a trailing space and a remaster note, and lie within 1
        // second of each other. Track 4 is a live recording that must stay out of every group.
        // Tracks 5 and 6 share their exact title but are 156 seconds apart.
        const std::vector<fixtures::FixtureTrack> tracks{
            make(1, "Home", 215'000.0),
            make(2, "home ", 215'500.0),
            make(3, "Home (Remastered 2009)", 216'000.0),
            make(4, "Home (Live)", 260'000.0),
            make(5, "Intro", 95'000.0),
            make(6, "Intro", 251'000.0),
        };
        ASSERT_EQ(builder.addTracks(tracks).size(), tracks.size());
    }

    QJsonObject scan(const QStringList& flags = {}) const
    {
        const CliRun run = cli.run(
            QStringList{QStringLiteral("scan"), folder.path(), QStringLiteral("--json")} + flags);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return parse(run);
    }

    // Leaves out the marks, as these tests are about which tracks belong together and not which
    // one is kept.
    static std::set<PidSet> copies(const QJsonObject& document)
    {
        std::set<PidSet> sets;
        for (const Group& group : groupsOf(document))
            sets.insert(group.copies);
        return sets;
    }

    // Keeps the order of the document, so a test that compares the keys also checks the order of
    // the groups.
    static std::vector<std::string> keys(const QJsonObject& document)
    {
        std::vector<std::string> found;
        for (const QJsonValue& group : document.value(QLatin1String("groups")).toArray())
            found.push_back(group.toObject().value(QLatin1String("key")).toString().toStdString());
        return found;
    }

    // Has to stay above builder: members are initialized in the order they are declared, and the
    // builder needs the folder's path.
    QTemporaryDir folder;
    fixtures::DeviceBuilder builder{folder.path().toStdString()};
    CliProcess cli;
};

TEST_F(CliLooseAndLengthTest, FlagsFoldTheNamesAndCutByLength)
{
    // By default only the exact title Intro repeats, giving {5, 6}. Loose matching adds {1, 2, 3};
    // comparing lengths splits the two Intros, so length alone leaves no group and both together
    // leave {1, 2, 3}. In the last case --exact and --no-length take back the flags before them.
    const struct {
        const char* name;
        QStringList flags;
        std::set<PidSet> groups;
        bool loose;
        bool length;
    } cases[] = {
        {"defaults", {}, {{5, 6}}, false, false},
        {"loose", {QStringLiteral("--loose")}, {{1, 2, 3}, {5, 6}}, true, false},
        {"length", {QStringLiteral("--length")}, {}, false, true},
        {"both", {QStringLiteral("--loose"), QStringLiteral("--length")}, {{1, 2, 3}}, true, true},
        {"later flags win",
         {QStringLiteral("--loose"), QStringLiteral("--length"), QStringLiteral("--exact"),
          QStringLiteral("--no-length")},
         {{5, 6}},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject document = scan(c.flags);
        EXPECT_EQ(copies(document), c.groups);
        const QJsonObject criteria = document.value(QLatin1String("criteria")).toObject();
        EXPECT_EQ(criteria.value(QLatin1String("loose")).toBool(), c.loose);
        EXPECT_EQ(criteria.value(QLatin1String("length")).toBool(), c.length);
        // toBool() gives false for a missing member too, so without this check the cases that
        // expect false would pass even if the member were not written.
        EXPECT_TRUE(criteria.value(QLatin1String("loose")).isBool());
        EXPECT_TRUE(criteria.value(QLatin1String("length")).isBool());
    }
    // The keys show the folded names.
    EXPECT_EQ(keys(scan({QStringLiteral("--loose")})),
              (std::vector<std::string>{"home-tin orchard-embers blue-",
                                        "intro-tin orchard-embers blue-"}));
    EXPECT_FALSE(QFile::exists(cli.settingsFile()));
}

TEST_F(CliLooseAndLengthTest, StoredChoicesApplyUntilAFlagOverridesThem)
{
    {
        // The inner scope ends the life of this QSettings before the child runs, so the file is
        // complete when the command reads it.
        QSettings store(cli.settingsFile(), QSettings::IniFormat);
        store.setValue(QStringLiteral("looseMatch"), true);
        store.setValue(QStringLiteral("useLength"), true);
        store.sync();
    }
    // Both stored choices act together: the loose names join 1, 2 and 3, and the lengths part 5
    // and 6.
    EXPECT_EQ(copies(scan()), (std::set<PidSet>{{1, 2, 3}}));
    EXPECT_EQ(copies(scan({QStringLiteral("--exact"), QStringLiteral("--no-length")})),
              (std::set<PidSet>{{5, 6}}));

    const CliRun text = cli.run({QStringLiteral("scan"), folder.path()});
    EXPECT_NE(text.out.find("Matching on title, artist and album, ignoring case, spacing and "
                            "punctuation, with the same length (within 2 s); 6 tracks loaded."),
              std::string::npos)
        << text.out;
    // Read again after the run with --exact and --no-length, to show that the flags left the
    // stored choices as they were.
    QSettings store(cli.settingsFile(), QSettings::IniFormat);
    EXPECT_TRUE(store.value(QStringLiteral("looseMatch")).toBool());
    EXPECT_TRUE(store.value(QStringLiteral("useLength")).toBool());
}

// One song three times: a 128 kbps MP3 played 12 times, a 256 kbps AAC played twice and rated
// five stars, and a track that the library gives no format.
class CliKeeperTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builder.ok());
        // The other two tracks are copied from this one, so title, artist, album and date are
        // equal and all three fall into one group. With the same date in each, it cannot tell them
        // apart; plays, quality and rating have to.
        fixtures::FixtureTrack mp3;
        mp3.pid = 1;
        mp3.bitRate = 128;
        mp3.playCount = 12;
        mp3.dateAdded = 100;
        fixtures::FixtureTrack aac = mp3;
        aac.pid = 2;
        aac.extension = "m4a";
        aac.bitRate = 256;
        aac.playCount = 2;
        // The rating is on a scale where 100 stands for five stars, as the reason "5 stars" in the
        // test below shows.
        aac.rating = 100;
        fixtures::FixtureTrack bare = mp3;
        bare.pid = 3;
        bare.playCount = 0;
        // The bit rate of 128 copied from mp3 must not show up for this track: the tests expect
        // its quality to be unknown and its format members to be null.
        bare.withFormat = false;
        ASSERT_EQ(builder.addTracks({mp3, aac, bare}).size(), 3u);
    }

    // Returns the run unparsed, so that a test can check the exit code and show stderr before it
    // reads the JSON.
    CliRun scan(const QStringList& flags) const
    {
        return cli.run(
            QStringList{QStringLiteral("scan"), folder.path(), QStringLiteral("--json")} + flags);
    }

    QTemporaryDir folder;
    fixtures::DeviceBuilder builder{folder.path().toStdString()};
    CliProcess cli;
};

TEST_F(CliKeeperTest, KeepChoosesTheRuleForThisRunAndTheReasonSaysIt)
{
    // Track 1 wins by its 12 plays, track 2 by its 256 kbps or its five stars. The flag is given
    // both as two arguments and with an equals sign, and the last case gives it twice to show that
    // the later one counts.
    const struct {
        const char* name;
        QStringList flags;
        int64_t kept;
        const char* rule;
        const char* reason;
    } cases[] = {
        {"default", {}, 1, "plays", "kept: most plays (12)"},
        {"plays",
         {QStringLiteral("--keep"), QStringLiteral("plays")},
         1,
         "plays",
         "kept: most plays (12)"},
        {"quality",
         {QStringLiteral("--keep"), QStringLiteral("quality")},
         2,
         "quality",
         "kept: best quality (256 kbps AAC; the others 128 kbps MP3, unknown quality)"},
        {"rating", {QStringLiteral("--keep=rating")}, 2, "rating", "kept: highest rated (5 stars)"},
        {"later wins",
         {QStringLiteral("--keep=rating"), QStringLiteral("--keep=plays")},
         1,
         "plays",
         "kept: most plays (12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = scan(c.flags);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject document = parse(run);
        PidSet deleted{1, 2, 3};
        // All copies but the kept one must be marked: with kept = 2 the expected marks are {1, 3}.
        deleted.erase(c.kept);
        EXPECT_EQ(groupsOf(document), (Groups{{{1, 2, 3}, deleted}}));
        EXPECT_EQ(document.value(QLatin1String("criteria"))
                      .toObject()
                      .value(QLatin1String("keep"))
                      .toString()
                      .toStdString(),
                  c.rule);
        // The three tracks form a single group, so the first entry is the one whose reason is
        // checked.
        const QJsonObject group = document.value(QLatin1String("groups")).toArray()[0].toObject();
        EXPECT_EQ(group.value(QLatin1String("keepReason")).toString().toStdString(), c.reason);
    }
    EXPECT_FALSE(QFile::exists(cli.settingsFile()));
}

TEST_F(CliKeeperTest, EachTrackGivesItsFormatOrNull)
{
    const QJsonObject document = parse(scan({}));
    // The values are compared as QJsonValue, so type and value both count. Null differs from
    // undefined, which means that track 3 must have the three members and they must be null. SetUp
    // gives no sample rate, so 44100 comes from the fixture's default.
    const struct {
        int64_t pid;
        QJsonValue format, bitRate, sampleRate;
    } cases[] = {
        {1, QStringLiteral("MP3"), 128, 44100},
        {2, QStringLiteral("AAC"), 256, 44100},
        {3, QJsonValue::Null, QJsonValue::Null, QJsonValue::Null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pid);
        const QJsonObject track = trackWithPid(document, c.pid);
        EXPECT_EQ(track.value(QLatin1String("format")), c.format);
        EXPECT_EQ(track.value(QLatin1String("bitRate")), c.bitRate);
        EXPECT_EQ(track.value(QLatin1String("sampleRate")), c.sampleRate);
    }
}

TEST_F(CliKeeperTest, AStoredRuleAppliesUntilKeepOverridesIt)
{
    {
        QSettings store(cli.settingsFile(), QSettings::IniFormat);
        store.setValue(QStringLiteral("keepBy"), QStringLiteral("quality"));
        store.sync();
    }
    // Stored quality keeps the 256 kbps track 2 and marks {1, 3}; --keep plays then keeps track 1,
    // with its 12 plays, and marks {2, 3}.
    EXPECT_EQ(groupsOf(parse(scan({}))), (Groups{{{1, 2, 3}, {1, 3}}}));
    EXPECT_EQ(groupsOf(parse(scan({QStringLiteral("--keep"), QStringLiteral("plays")}))),
              (Groups{{{1, 2, 3}, {2, 3}}}));

    const CliRun text = cli.run({QStringLiteral("scan"), folder.path()});
    // The last scan has no flag, so this sentence also shows that the override before it did not
    // replace the stored rule.
    EXPECT_NE(text.out.find("Matching on title, artist and album, keeping the best sounding "
                            "copy; 3 tracks loaded."),
              std::string::npos)
        << text.out;
}

// A date_modified at the end of the 64-bit range names no calendar date.
TEST(CliScanDates, ADateOutOfTheCalendarIsNull)
{
    QTemporaryDir folder;
    fixtures::DeviceBuilder builder(folder.path().toStdString());
    ASSERT_TRUE(builder.ok());
    fixtures::FixtureTrack far;
    far.title = "Far";
    // Dates count seconds from the start of 2001, so moving this value to the epoch of 1970 by
    // adding the years between would overflow. The scan must neither crash on it nor print a
    // made-up date.
    far.dateAdded = std::numeric_limits<int64_t>::max();
    // Copied so that both tracks share a title and form a group; the JSON lists only grouped
    // tracks, and trackWithPid would find neither of them otherwise.
    fixtures::FixtureTrack near = far;
    // Zero is a real date, the first second of 2001, and must not be taken for an absent one.
    near.dateAdded = 0;
    const std::vector<int64_t> pids = builder.addTracks({far, near});
    ASSERT_EQ(pids.size(), 2u);

    const CliRun run =
        CliProcess().run({QStringLiteral("scan"), folder.path(), QStringLiteral("--json")});
    ASSERT_FALSE(run.crashed) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject document = parse(run);
    EXPECT_TRUE(trackWithPid(document, pids[0]).value(QLatin1String("added")).isNull());
    EXPECT_EQ(trackWithPid(document, pids[1]).value(QLatin1String("added")).toString(),
              QStringLiteral("2001-01-01T00:00:00Z"));
}

// A document many times the size of the pieces it is written in arrives whole and in order.
TEST(CliScanLarge, ALargeDocumentArrivesWhole)
{
    QTemporaryDir folder;
    fixtures::DeviceBuilder builder(folder.path().toStdString());
    ASSERT_TRUE(builder.ok());
    std::vector<fixtures::FixtureTrack> tracks;
    constexpr int songs = 400;
    // Each song is added twice and its number is part of the title, so 400 songs give 800 tracks
    // in 400 pairs. The quotes in the album name have to be escaped in the JSON, and the album
    // repeats after 17 songs.
    for (int i = 0; i < songs; ++i) {
        fixtures::FixtureTrack copy;
        copy.title = "Song " + std::to_string(i) + " with a title long enough to take room";
        copy.album = "An album called \"" + std::to_string(i % 17) + "\"";
        tracks.push_back(copy);
        tracks.push_back(copy);
    }
    ASSERT_EQ(builder.addTracks(tracks).size(), tracks.size());

    const CliRun run =
        CliProcess().run({QStringLiteral("scan"), folder.path(), QStringLiteral("--json")});
    ASSERT_FALSE(run.crashed) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Makes sure that the document really is large: 4 × 64 × 1024 = 262,144 bytes, or about 328
    // for each of the 800 tracks.
    EXPECT_GT(run.out.size(), 4u * 64 * 1024);
    const QJsonObject document = parse(run);
    const QJsonArray groups = document.value(QLatin1String("groups")).toArray();
    ASSERT_EQ(groups.size(), songs);
    std::set<QString> keys;
    for (const QJsonValue& group : groups) {
        EXPECT_EQ(group.toObject().value(QLatin1String("tracks")).toArray().size(), 2);
        keys.insert(group.toObject().value(QLatin1String("key")).toString());
    }
    // Together with the group count this shows that no group was lost or written twice: 400 groups
    // with 400 different keys.
    EXPECT_EQ(keys.size(), static_cast<size_t>(songs));
    // Every copy counts, the kept one as well, so the number is 800 and not 400.
    EXPECT_EQ(document.value(QLatin1String("duplicates")).toInt(), 2 * songs);
}

// The real library of a nano 7G: its titles that occur more than once are the groups when
// only the title counts, and reading it leaves the file as it was.
TEST(CliRealLibrary, TitleOnlyScanGroupsTheRepeatedTitles)
{
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    const std::filesystem::path library = root / "iPod_Control/iTunes/iTunes Library.itlp";
    std::error_code error;
    std::filesystem::create_directories(library, error);
    ASSERT_FALSE(error);
    // Only this one database is copied, so the scan has to manage without any other file of the
    // player.
    std::filesystem::copy_file(SORREL_REAL_FIXTURES_DIR "/Library.itdb", library / "Library.itdb",
                               error);
    ASSERT_FALSE(error);

    int64_t items = 0;
    int64_t repeatedTitles = 0;
    {
        // The block closes the connection before the snapshot is taken and the command runs, so
        // neither meets a file this test still has open.
        db::Connection connection;
        ASSERT_TRUE(connection.open((library / "Library.itdb").string(), db::OpenMode::ReadOnly));
        db::Rows count = connection.query("SELECT count(*) AS n FROM item");
        ASSERT_TRUE(count.next());
        items = count.int64("n");
        // Counts the titles that occur more than once, not the tracks that carry them: the titles
        // A, A, A, B, B, C give 2. The condition leaves out empty titles and also missing ones,
        // because a comparison with NULL is never true in SQL.
        db::Rows repeated =
            connection.query("SELECT count(*) AS n FROM (SELECT title FROM item WHERE title <> '' "
                             "GROUP BY title HAVING count(*) > 1)");
        ASSERT_TRUE(repeated.next());
        repeatedTitles = repeated.int64("n");
    }
    // With no repeated title, the comparison of the groups below would be 0 against 0 and prove
    // nothing.
    ASSERT_GT(repeatedTitles, 0);

    const auto before = FolderSnapshot::take(root.string());
    CliProcess cli;
    // The extension is not compared by default, so turning off artist and album leaves the title
    // as the only criterion, as in the query above.
    const CliRun run = cli.run({QStringLiteral("scan"), folder.path(), QStringLiteral("--json"),
                                QStringLiteral("--no-artist"), QStringLiteral("--no-album")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject document = parse(run);
    EXPECT_EQ(document.value(QLatin1String("tracks")).toInteger(), items);
    EXPECT_EQ(document.value(QLatin1String("groups")).toArray().size(), repeatedTitles);
    // The snapshot covers the whole root, so a journal or any other new file beside the database
    // would be noticed as well.
    EXPECT_EQ(FolderSnapshot::take(root.string()), before);
}

} // namespace
} // namespace sorrel::test
