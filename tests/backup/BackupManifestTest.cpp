// Tests of manifest.json as it is read and written: every field comes back, older versions read
// what this one writes, manifests written before read as they did, and broken ones are refused.
#include "backup/BackupManifest.h"
#include "backup/BackupStore.h"
#include "platform/DurableFile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;

// Repeats one character 64 times, the length of a SHA-256 in hexadecimal. Callers pass lower-case
// hex digits, because the reader refuses anything else: "Cccc…" is one of the broken cases below.
const std::string sha(char c)
{
    return std::string(64, c);
}

// Every field, in one text, so that a difference shows where it is.
std::string describe(const BackupManifest& m)
{
    // The counts are not part of this text, so tests that care about them compare them separately.
    std::ostringstream out;
    // Keeps absent and empty apart: no value gives none, an empty text gives "" with its quotes. A
    // title that reads none still shows as "none" in quotes.
    const auto opt = [](const std::optional<std::string>& text) {
        return text ? "\"" + *text + "\"" : std::string("none");
    };
    out << "format " << m.format << " state " << static_cast<int>(m.state) << " player ["
        << m.playerName << "|" << m.playerPath << "|" << m.playerPid << "|" << m.playerSerial
        << "] time " << m.time << " sequence " << m.sequence << " criteria " << m.criteria.useTitle
        << m.criteria.useArtist << m.criteria.useAlbum << m.criteria.useExtension
        << m.criteria.looseMatch << m.criteria.useLength << " filesKept " << m.filesKept << "\n";
    for (const BackedUpDatabase& d : m.databases)
        out << "db " << d.name << " " << d.before << " " << d.after << " " << d.size << "\n";
    for (const BackedUpTrack& t : m.tracks)
        out << "track [" << t.pid << "] " << opt(t.title) << " " << opt(t.artist) << " "
            << opt(t.album) << " " << opt(t.location) << " " << t.size << " [" << t.file << "] ["
            << t.sha256 << "]\n";
    // The replaced names follow on the same line in their stored order, so a changed order counts
    // as a difference too.
    out << "undone " << m.undone << " undo " << m.undo.started << " " << m.undo.libraryFound << " "
        << m.undo.dynamicFound << " " << m.undo.locationsFound << " " << m.undo.filesBack;
    for (const std::string& name : m.undo.replaced)
        out << " " << name;
    return out.str();
}

// The smallest manifest the reader accepts: it names the three databases and holds no tracks. The
// state is left at its default, which toJson() writes as "kept"; the broken cases search for that
// very text.
BackupManifest baseManifest()
{
    BackupManifest m;
    m.playerName = "Anna's iPod";
    m.playerPath = "/media/anna/IPOD";
    m.playerPid = "0x00A1B2C3D4E5F607";
    m.playerSerial = "8K1234";
    m.time = "2026-12-18T17:54:25.123Z";
    m.sequence = 3;
    // The third value, the hash after the deletion, stays empty here. The case that plays a
    // complete backup fills it in itself.
    for (const char* name : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"})
        m.databases.push_back({name, sha('b'), {}, 4096});
    return m;
}

// A track whose file was copied into the backup. An empty pid makes it a file that the library
// does not list. The location is copied, not moved, since the path of the copy is built from it a
// few lines on.
BackedUpTrack keptTrack(std::string pid, std::string location)
{
    BackedUpTrack t;
    t.pid = std::move(pid);
    // The broken and accepted cases find this title, the size 1234 and the run of c in the hash by
    // searching the JSON text. Other values here need the same change there.
    t.title = "Title";
    t.artist = "Artist";
    t.album = "Album";
    t.location = location;
    t.size = 1234;
    t.file = "files/" + location;
    t.sha256 = sha('c');
    return t;
}

// What an older version, which reads the manifest with Qt's JSON classes, finds in the text.
std::string olderReading(const std::string& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    // True for broken text and for valid JSON that is no object, such as an array. The callers
    // look for the first words of this answer, so they must stay at its start.
    if (!document.isObject())
        return "not JSON: " + error.errorString().toStdString();
    const QJsonObject root = document.object();
    std::ostringstream out;
    const auto named = [](const QJsonObject& o, const char* key) {
        // A name that is not UTF-8 is stored twice: readable under its key and as hex under the
        // key with "Bytes" added. The hex wins, so "fffe80" under locationBytes gives back the
        // bytes FF FE 80.
        const QJsonValue bytes = o.value(QLatin1String(key) + QLatin1String("Bytes"));
        if (bytes.isString())
            return QByteArray::fromHex(bytes.toString().toLatin1()).toStdString();
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? v.toString().toStdString() : std::string("none");
    };
    // Of the undo progress only the number of its keys is shown, enough to tell whether it was
    // written and how much of it.
    out << root.value(QLatin1String("format")).toInt() << " "
        << root.value(QLatin1String("state")).toString().toStdString() << " "
        << root.value(QLatin1String("player"))
               .toObject()
               .value(QLatin1String("name"))
               .toString()
               .toStdString()
        << " " << root.value(QLatin1String("sequence")).toDouble() << " "
        << root.value(QLatin1String("undone")).toString().toStdString() << " "
        << root.value(QLatin1String("undoProgress")).toObject().size() << "\n";
    for (const QJsonValue& d : root.value(QLatin1String("databases")).toArray())
        out << d.toObject().value(QLatin1String("name")).toString().toStdString() << " "
            << d.toObject().value(QLatin1String("sha256After")).toString().toStdString() << "\n";
    for (const QJsonValue& value : root.value(QLatin1String("tracks")).toArray()) {
        const QJsonObject t = value.toObject();
        // The size passes through a double, which a stream writes with six significant digits:
        // 123456789012 appears as 1.23457e+11. The exact size is compared through describe().
        out << t.value(QLatin1String("pid")).toString().toStdString() << " " << named(t, "title")
            << " " << named(t, "location") << " " << named(t, "file") << " "
            << t.value(QLatin1String("size")).toDouble() << " "
            << t.value(QLatin1String("sha256")).toString().toStdString() << "\n";
    }
    return out.str();
}

// GoogleTest makes a new fixture object for each test, so each one starts with an empty folder,
// which is removed with the object.
class ManifestFiles : public testing::Test {
protected:
    std::string path(const std::string& name = "manifest.json") const
    {
        return (fs::path(folder.path().toStdString()) / name).string();
    }
    // Writes in place, without the manifest's own writer, to put broken text on the disk. The
    // stream is a temporary: it is flushed and closed at the end of the statement, so the file is
    // whole when this returns.
    void writeText(const std::string& at, const std::string& text) const
    {
        std::ofstream(at, std::ios::binary) << text;
    }

    QTemporaryDir folder;
};

TEST_F(ManifestFiles, EveryFieldComesBackAndOlderVersionsReadTheSame)
{
    std::vector<std::pair<std::string, BackupManifest>> cases;
    {
        BackupManifest m = baseManifest();
        m.tracks.push_back(keptTrack("-5032165530141318744", "iPod_Control/Music/F31/UQXG.mp3"));
        cases.emplace_back("one kept track", m);
    }
    {
        BackupManifest m = baseManifest();
        m.playerName = "\"Quoted\" \\ back\\slash \xE2\x80\x94 \xF0\x9F\x8E\xB5 \xC3\xBC";
        BackedUpTrack t = keptTrack("1", "iPod_Control/Music/F01/\xE6\x97\xA5.mp3");
        // JSON demands an escape for characters below 0x20, such as 0x01 and 0x1F, but not for
        // 0x7F, so both sides of that limit are tried.
        t.title = std::string("tab\there, newline\nthere, \x01\x1f\x7f and \"quotes\"");
        t.artist = "";          // empty, not absent
        t.album = std::nullopt; // absent
        m.tracks.push_back(t);
        cases.emplace_back("unicode, quotes and control characters", m);
    }
    {
        BackupManifest m = baseManifest();
        m.state = BackupManifest::State::Complete;
        for (BackedUpDatabase& d : m.databases)
            d.after = sha('a');
        // A track whose location is known but of which no copy was kept: file and hash stay empty,
        // and the reader must accept that.
        BackedUpTrack noFile;
        noFile.pid = "77";
        noFile.location = "iPod_Control/Music/F02/GONE.mp3";
        noFile.size = 5;
        m.tracks.push_back(noFile);
        BackedUpTrack bare;
        bare.pid = "78"; // nothing else known
        m.tracks.push_back(bare);
        BackedUpTrack unlisted = keptTrack("", "iPod_Control/Music/F00/STRAY.mp3");
        unlisted.title = unlisted.artist = unlisted.album = std::nullopt;
        // Larger than 4294967295, so a size cut to 32 bits anywhere on the way would show.
        unlisted.size = 123456789012ull;
        m.tracks.push_back(unlisted);
        m.filesKept = false;
        m.criteria.useAlbum = false;
        m.criteria.useExtension = true;
        m.criteria.looseMatch = true;
        m.criteria.useLength = true;
        cases.emplace_back("complete, absent fields, an unlisted file", m);
    }
    {
        BackupManifest m = baseManifest();
        // Bytes of a file name that are not UTF-8 are kept exactly, beside the readable text.
        m.tracks.push_back(keptTrack("9", std::string("iPod_Control/Music/F03/\xFF\xFE\x80.m4a")));
        m.undo = UndoProgress{true, sha('1'), sha('2'), sha('3'), true, {"Library.itdb"}};
        cases.emplace_back("non-UTF-8 names, an undo under way", m);
    }
    {
        BackupManifest m = baseManifest();
        m.undo = UndoProgress{true,     sha('1'), sha('2'),
                              sha('3'), true,     {"Library.itdb", "Dynamic.itdb"}};
        m.undone = "2026-12-19T08:00:00.000Z";
        m.sequence = 0;
        m.playerPid.clear();
        m.playerSerial.clear();
        cases.emplace_back("no tracks, undone, no identity", m);
    }
    for (const auto& [name, manifest] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        // Every case writes to the same path, so from the second one on this also replaces a
        // manifest that is already there.
        ASSERT_TRUE(manifest.write(path(), error)) << error;
        const auto read = BackupManifest::read(path(), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(describe(*read), describe(manifest));
        // The reader works the counts out from the tracks it meets; describe() leaves them out,
        // hence a check of their own.
        EXPECT_EQ(read->counts.tracks, manifest.tracks.size());

        std::string text;
        ASSERT_TRUE(DurableFile::readSmall(path(), 1 << 20, error).has_value());
        text = *DurableFile::readSmall(path(), 1 << 20, error);
        EXPECT_EQ(text, manifest.toJson());
        // Compares what Qt finds in the file with what it finds after one more round through this
        // reader and writer, so a second writing must not change the meaning.
        EXPECT_EQ(olderReading(text), olderReading(read->toJson()));
        // Two failed parses could give equal texts and satisfy the line above. rfind with position
        // 0 matches only at the start, so this asks that the text does not begin with the failure
        // message.
        EXPECT_EQ(olderReading(text).rfind("not JSON", 0), std::string::npos);
        // A finished write must leave no temporary file beside the manifest.
        EXPECT_TRUE(std::none_of(
            fs::directory_iterator(folder.path().toStdString()), fs::directory_iterator(),
            [](const fs::directory_entry& entry) { return entry.path().extension() == ".tmp"; }));
    }
}

TEST_F(ManifestFiles, TitlesThatAreNotUtf8ComeBackAsQtReadsThem)
{
    BackupManifest m = baseManifest();
    BackedUpTrack t = keptTrack("5", "iPod_Control/Music/F01/A.mp3");
    // E9 announces a three-byte sequence but a space follows, and C3 is followed by 28, which is
    // no continuation byte. Unlike a location, a title has no exact copy in hex, so these bytes
    // are not expected back.
    t.title = std::string("caf\xE9 \xC3\x28");
    m.tracks.push_back(t);
    std::string error;
    const auto read = BackupManifest::fromJson(m.toJson(), error);
    ASSERT_TRUE(read) << error;
    // The expected text is computed by Qt rather than written out, so the number and place of the
    // replacement characters follow Qt's decoder. The local t still holds the raw bytes, as the
    // manifest got a copy.
    EXPECT_EQ(
        read->tracks.at(0).title,
        QString::fromUtf8(t.title->data(), static_cast<qsizetype>(t.title->size())).toStdString());
}

// Written by the version that built the whole text with Qt's JSON classes.
TEST_F(ManifestFiles, ManifestsOfTheOlderWriterReadAsBefore)
{
    std::string error;
    const auto older =
        BackupManifest::read(SORREL_SOURCE_DIR "/tests/data/manifests/older-writer.json", error);
    ASSERT_TRUE(older) << error;
    EXPECT_EQ(older->state, BackupManifest::State::Complete);
    EXPECT_EQ(older->playerName, "Anna's \"iPod\" \xC3\xBC\xE2\x80\x94\xF0\x9F\x8E\xB5");
    EXPECT_EQ(older->playerPid, "0x1F2E3D4C5B6A7988");
    EXPECT_EQ(older->playerSerial, "8K1234ABCD");
    EXPECT_EQ(older->sequence, 7u);
    EXPECT_FALSE(older->criteria.useAlbum);
    EXPECT_TRUE(older->criteria.useExtension);
    EXPECT_TRUE(older->criteria.looseMatch);
    EXPECT_FALSE(older->criteria.useLength);
    ASSERT_EQ(older->databases.size(), 3u);
    EXPECT_EQ(older->databases[0].after, sha('2'));
    EXPECT_EQ(older->databases[2].size, 16384u);
    ASSERT_EQ(older->tracks.size(), 4u);
    EXPECT_EQ(older->tracks[0].title, std::string("Home \"live\"\t\\ \x01\x1f"));
    EXPECT_EQ(older->tracks[0].artist, std::nullopt);
    EXPECT_EQ(older->tracks[0].size, 11975234u);
    EXPECT_EQ(older->tracks[1].title, std::string());
    EXPECT_EQ(older->tracks[1].artist, std::string("\xE6\x97\xA5\xE6\x9C\xAC"));
    // The hex escape FE ends before Z because Z is no hex digit; a name going on with A to F would
    // be swallowed by the escape.
    EXPECT_EQ(older->tracks[1].location, std::string("iPod_Control/Music/F02/\xFF\xFEZ.m4a"));
    EXPECT_EQ(older->tracks[1].file, std::string("files/iPod_Control/Music/F02/\xFF\xFEZ.m4a"));
    EXPECT_EQ(older->tracks[2].location, std::nullopt);
    EXPECT_TRUE(older->tracks[2].file.empty());
    EXPECT_TRUE(older->tracks[3].pid.empty());
    EXPECT_EQ(older->tracks[3].size, 123456789012u);
    EXPECT_TRUE(older->undo.started);
    EXPECT_TRUE(older->undo.filesBack);
    EXPECT_EQ(older->undo.replaced, std::vector<std::string>{"Library.itdb"});
    // Four tracks, one of them the unlisted file with the empty pid. The sum is 123468764251; its
    // last literal does not fit in 32 bits, so the addition ends in 64 bits.
    EXPECT_EQ(older->counts, (BackedUpCounts{4, 1, 3, 11975234u + 5u + 123456789012u}));

    const auto kept = BackupManifest::read(
        SORREL_SOURCE_DIR "/tests/data/manifests/older-writer-kept.json", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->state, BackupManifest::State::Kept);
    EXPECT_FALSE(kept->filesKept);
    EXPECT_EQ(kept->undone, "2025-02-03T04:05:06.007Z");
    EXPECT_FALSE(kept->undo.started);
    // A backup in the kept state has no hash after the deletion yet, which reads as an empty text
    // and not as a problem.
    EXPECT_EQ(kept->databases.at(1).after, "");
    ASSERT_EQ(kept->tracks.size(), 1u);
    EXPECT_EQ(kept->tracks[0].album, std::string("B"));
    EXPECT_EQ(kept->counts, (BackedUpCounts{1, 0, 0, 0}));
}

TEST_F(ManifestFiles, WritingTheFieldsAgainKeepsTheTracksOnTheDisk)
{
    std::string error;
    const std::string older = SORREL_SOURCE_DIR "/tests/data/manifests/older-writer.json";
    // Works on a copy, since rewrite() changes the file at its path and the sample belongs to the
    // source tree.
    ASSERT_TRUE(DurableFile::copy(older, path(), error, error));
    const auto whole = BackupManifest::read(path(), error);
    ASSERT_TRUE(whole) << error;
    // Read this way the manifest has its fields and counts but an empty track list. An ordinary
    // write() of it would therefore store no tracks; rewrite() has to take them from the file on
    // the disk.
    auto fields = BackupManifest::read(path(), error, BackupManifest::Tracks::Count);
    ASSERT_TRUE(fields && fields->tracks.empty()) << error;
    fields->undone = "2027-01-01T00:00:00.000Z";
    fields->undo.replaced.push_back("Dynamic.itdb");
    ASSERT_TRUE(fields->rewrite(path(), error)) << error;

    const auto again = BackupManifest::read(path(), error);
    ASSERT_TRUE(again) << error;
    // Expected is the full reading from before with just the two changed fields put in, so a lost
    // track or any other altered field shows in the comparison.
    BackupManifest expected = *whole;
    expected.undone = fields->undone;
    expected.undo.replaced = fields->undo.replaced;
    EXPECT_EQ(describe(*again), describe(expected));
    std::string ignored;
    EXPECT_EQ(olderReading(*DurableFile::readSmall(path(), 1 << 20, ignored)).rfind("not", 0),
              std::string::npos);
}

TEST_F(ManifestFiles, AListingGivesWhatAWholeReadingGivesButTheTracks)
{
    const BackupStore store(folder.path().toStdString());
    const std::string player = store.playerFolder(std::string("Anna's iPod"));
    // Stores a manifest under the id as its folder name, replacing one that is there. An ASSERT in
    // a lambda leaves only the lambda, so the test itself goes on after a failure here.
    const auto backup = [&](const std::string& id, const BackupManifest& m) {
        fs::create_directories(fs::path(player) / id);
        std::string error;
        ASSERT_TRUE(m.write((fs::path(player) / id / "manifest.json").string(), error)) << error;
    };
    for (int n = 1; n <= 4; ++n) {
        BackupManifest m = baseManifest();
        // The sequences run 9, 8, 7, 6 while the folder names ascend, so ordering by name and
        // ordering by sequence give different lists.
        m.sequence = static_cast<uint64_t>(10 - n); // not the order of the names
        // Together with the stray file added below, the four backups hold 4, 7, 10 and 13 tracks,
        // so counts mixed up between backups would not match.
        for (int k = 0; k < n * 3; ++k)
            m.tracks.push_back(keptTrack(std::to_string(k), "iPod_Control/Music/F0" +
                                                                std::to_string(k % 10) + "/T" +
                                                                std::to_string(k) + ".mp3"));
        // An empty pid and no copy: each of the four backups has exactly one such entry to count
        // as an unlisted file.
        m.tracks.push_back(keptTrack("", "iPod_Control/Music/F00/STRAY.mp3"));
        m.tracks.back().file.clear();
        if (n == 2)
            m.undone = "2026-12-20T00:00:00.000Z";
        backup("2026-12-1" + std::to_string(n) + "T10-00-00.000Z", m);
    }
    BackupManifest outside = baseManifest();
    outside.tracks.push_back(keptTrack("1", "iPod_Control/Music/F01/A.mp3"));
    // Two steps up from files/ lead out of the backup's folder. The writer stores this path as it
    // is; it is the reading that must report it.
    outside.tracks.back().file = "files/../../escape.mp3";
    backup("2026-12-15T10-00-00.000Z", outside);
    fs::create_directories(fs::path(player) / "2026-12-16T10-00-00.000Z");
    writeText((fs::path(player) / "2026-12-16T10-00-00.000Z" / "manifest.json").string(), "{");
    fs::create_directories(fs::path(player) /
                           ("2026-12-17T10-00-00.000Z" + std::string(BackupStore::partialSuffix)));

    // Lists the same store again without tracks and compares entry by entry, so the order must
    // agree as well. It has to run before the files change, since the list passed in is a
    // snapshot.
    const auto sameAsWhole = [&store](const std::vector<BackupEntry>& whole) {
        const auto listed =
            store.list(std::string("Anna's iPod"), BackupStore::Keep::WithoutTracks);
        ASSERT_EQ(listed.size(), whole.size());
        for (size_t i = 0; i < whole.size(); ++i) {
            SCOPED_TRACE(whole[i].id);
            EXPECT_EQ(listed[i].id, whole[i].id);
            EXPECT_EQ(listed[i].problem, whole[i].problem);
            ASSERT_EQ(listed[i].manifest.has_value(), whole[i].manifest.has_value());
            // An entry that could not be read has only its id and problem, which were compared
            // above.
            if (!whole[i].manifest)
                continue;
            EXPECT_TRUE(listed[i].manifest->tracks.empty());
            // A copy, because the tracks are still needed below to count the unlisted files
            // independently of the reader.
            BackupManifest withoutTracks = *whole[i].manifest;
            withoutTracks.tracks.clear();
            EXPECT_EQ(describe(*listed[i].manifest), describe(withoutTracks));
            EXPECT_EQ(listed[i].manifest->counts, whole[i].manifest->counts);
            size_t unlisted = 0;
            for (const BackedUpTrack& t : whole[i].manifest->tracks)
                unlisted += t.pid.empty() ? 1 : 0;
            EXPECT_EQ(listed[i].manifest->counts.tracks, whole[i].manifest->tracks.size());
            EXPECT_EQ(listed[i].manifest->counts.unlistedFiles, unlisted);
        }
    };
    const auto whole = store.list(std::string("Anna's iPod"), BackupStore::Keep::Whole);
    // Four good backups, the one with the outside path and the one with broken JSON. The folder
    // with the partial suffix is not listed, while unreadable backups are, with their problem.
    ASSERT_EQ(whole.size(), 6u);
    sameAsWhole(whole);
    // The text for an id that is not found contains neither expected phrase, so a missing entry
    // fails the checks below instead of passing unnoticed.
    const auto problemOf = [&whole](const std::string& id) {
        for (const BackupEntry& entry : whole)
            if (entry.id == id)
                return entry.problem;
        return std::string("(not listed)");
    };
    EXPECT_NE(problemOf("2026-12-15T10-00-00.000Z").find("not inside the backup's folder"),
              std::string::npos);
    EXPECT_NE(problemOf("2026-12-16T10-00-00.000Z").find("not valid JSON"), std::string::npos);

    // Listed again after a manifest was replaced, one was damaged where it lies and a broken
    // one was mended: each listing reads what the files hold now.
    const std::string first = "2026-12-11T10-00-00.000Z";
    const auto firstListed = std::find_if(whole.begin(), whole.end(),
                                          [&first](const BackupEntry& e) { return e.id == first; });
    ASSERT_NE(firstListed, whole.end());
    ASSERT_TRUE(firstListed->manifest.has_value());
    // Taken from the listing that kept the tracks, so the manifest written back still has all of
    // them.
    BackupManifest marked = *firstListed->manifest;
    marked.undone = "2026-12-21T00:00:00.000Z";
    backup(first, marked);
    // Valid JSON but no object, so this backup turns from readable into one with a problem, yet
    // still counts among the six.
    writeText((fs::path(player) / "2026-12-13T10-00-00.000Z" / "manifest.json").string(), "[]");
    backup("2026-12-16T10-00-00.000Z", baseManifest());
    const auto changed = store.list(std::string("Anna's iPod"), BackupStore::Keep::Whole);
    ASSERT_EQ(changed.size(), 6u);
    sameAsWhole(changed);
    for (const BackupEntry& entry :
         store.list(std::string("Anna's iPod"), BackupStore::Keep::WithoutTracks)) {
        SCOPED_TRACE(entry.id);
        if (entry.id == first) {
            ASSERT_TRUE(entry.manifest.has_value());
            EXPECT_EQ(entry.manifest->undone, "2026-12-21T00:00:00.000Z");
        }
        if (entry.id == "2026-12-13T10-00-00.000Z") {
            EXPECT_FALSE(entry.manifest.has_value());
        }
        if (entry.id == "2026-12-16T10-00-00.000Z") {
            EXPECT_TRUE(entry.manifest.has_value()) << entry.problem;
        }
    }
}

TEST(ManifestText, BrokenManifestsAreRefusedWithTheirProblem)
{
    const std::string good = [] {
        BackupManifest m = baseManifest();
        m.tracks.push_back(keptTrack("1", "iPod_Control/Music/F01/A.mp3"));
        return m.toJson();
    }();
    // Changes the first place where the text occurs. If the writer's spacing or key order changes
    // and the text is gone, the EXPECT says so; otherwise the good manifest would come back
    // untouched. An ASSERT cannot be used, as the lambda returns a value.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Balanced and well formed, so depth is the only ground on which it can be refused.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    // Each text stands with a phrase its message must contain. Among the bytes that are no UTF-8,
    // ED A0 80 would decode to the surrogate U+D800, and C0 AF is an overlong form of the slash,
    // 2F.
    const std::pair<std::string, std::string> cases[] = {
        {"", "not valid JSON"},
        {"not json", "not valid JSON"},
        {"[]", "not a JSON object"},
        {good.substr(0, good.size() / 2), "not valid JSON"},
        {good.substr(0, good.size() - 3), "not valid JSON"},
        {good + "x", "not valid JSON"},
        {replaced("\"format\": 1", "\"format\": \"1\""), "unknown format"},
        {replaced("\"format\": 1", "\"format\": 2"), "unknown format"},
        {replaced("\"format\": 1", "\"format\": 1.5"), "unknown format"},
        {replaced("\"state\": \"kept\"", "\"state\": 5"), "unknown state"},
        {replaced("\"databases\": [", "\"databases\": {\"x\": ["), "not valid JSON"},
        {replaced("\"databases\": [", "\"ignored\": {}, \"databases\": 7, \"d\": ["),
         "does not record Library.itdb"},
        {replaced("\"location\": \"iPod_Control", "\"location\": 5, \"x\": \"iPod_Control"),
         "not inside the player's music folder"},
        {replaced("\"files/iPod_Control/Music/F01/A.mp3\"", "\"files/../A.mp3\""),
         "not inside the backup's folder"},
        {replaced("\"sha256\": \"cccc", "\"sha256\": \"Cccc"), "without a valid SHA-256"},
        {replaced("\"time\":", "\"deep\": " + deep + ", \"time\":"), "nested too deeply"},
        {replaced("\"Title\"", "\"a\\x\""), "unknown escape"},
        {replaced("\"Title\"", "\"\\ud800\""), "lone surrogate"},
        {replaced("\"Title\"", "\"\\udc00x\""), "lone surrogate"},
        {replaced("\"Title\"", "\"\\u12\""), "broken \\u escape"},
        {replaced("\"Title\"", "\"\xC3\x28\""), "not UTF-8"},
        {replaced("\"Title\"", "\"\xED\xA0\x80\""), "not UTF-8"},
        {replaced("\"Title\"", "\"\xC0\xAF\""), "not UTF-8"},
        {replaced("\"Title\"", "\"a\tb\""), "control character"},
        {replaced("\"Title\"", "\"unterminated"), "not valid JSON"},
        {replaced("\"size\": 1234", "\"size\": 01234"), "not valid JSON"},
        {replaced("\"size\": 1234", "\"size\": 1e999"), "out of range"},
        {replaced("\"size\": 1234", "\"size\": -"), "illegal number"},
        {replaced("\"size\": 1234", "\"size\": 1."), "illegal number"},
        {replaced("\"size\": 1234", "\"size\": tru"), "not a value"},
        {replaced("\"size\": 1234", "\"size\": 1234,"), "expected a key"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(problem);
        // Counting must not mean checking less: a fault inside a track that is not kept has to be
        // refused with the same problem.
        for (const auto tracks : {BackupManifest::Tracks::Keep, BackupManifest::Tracks::Count}) {
            // Fresh for each reading, so a message left by the one before cannot satisfy the
            // check.
            std::string error;
            EXPECT_FALSE(BackupManifest::fromJson(text, error, tracks));
            EXPECT_NE(error.find(problem), std::string::npos) << error;
        }
    }
    // What is no fault: a huge title, escapes, a key given twice (the last counts), a byte
    // order mark, types that read as absent.
    const std::string huge(4 << 20, 'x');
    // Here the second text is the title expected back. D83C DFB5 joins to 0x10000 + 0xF000 + 0x3B5
    // = U+1F3B5, the bytes F0 9F 8E B5. The final NUL is added on its own because a string built
    // from a literal stops at the first one.
    const std::pair<std::string, std::string> accepted[] = {
        {replaced("\"Title\"", "\"" + huge + "\""), huge},
        {replaced("\"Title\"", "\"\\u00e9\\uD83C\\uDFB5\\/\\b\\f\\n\\r\\t\\\"\\\\\\u0000\""),
         std::string("\xC3\xA9\xF0\x9F\x8E\xB5/\b\f\n\r\t\"\\") + '\0'},
        {replaced("\"format\": 1", "\"format\": 2, \"format\": 1.0"), "Title"},
        {"\xEF\xBB\xBF" + good, "Title"},
        {replaced("\"Title\"", "[\"Title\"]"), "(none)"},
    };
    for (const auto& [text, title] : accepted) {
        std::string error;
        const auto read = BackupManifest::fromJson(text, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->tracks.at(0).title.value_or("(none)"), title);
    }
    // A size that no 64-bit count holds is no size.
    for (const std::string& size : {std::string("1e30"), std::string("-5"), std::string("\"9\"")}) {
        std::string error;
        const auto read =
            BackupManifest::fromJson(replaced("\"size\": 1234", "\"size\": " + size), error);
        // The manifest is still accepted and only the size falls back to 0. That differs from
        // 1e999 above, which no double can hold and which refuses the whole text.
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->tracks.at(0).size, 0u) << size;
    }
}

// Random damage to a good manifest: whatever this reader accepts, Qt's parser takes for JSON
// too, and what it refuses it refuses with a reason, whether it keeps the tracks or not.
TEST(ManifestText, DamagedManifestsNeverReadAsSomethingElse)
{
    BackupManifest m = baseManifest();
    for (int k = 0; k < 3; ++k)
        m.tracks.push_back(keptTrack(std::to_string(k), "iPod_Control/Music/F01/A.mp3"));
    // Two-byte characters and three escapes give the damage something to split, such as a
    // backslash parted from the character it escapes.
    m.tracks[1].title = "\xC3\xA9t\xC3\xA9 \"\\\n";
    const std::string good = m.toJson();
    // A fixed seed, and remainders instead of library distributions, give the same damage on every
    // run and platform, so a failing round can be repeated.
    std::mt19937 random(20270103);
    // Mostly characters with a meaning in JSON, plus stray UTF-8 bytes and a control character:
    // these reach more paths of the parser than evenly random bytes.
    const std::string bytes = "{}[]\",:\\ 0-9eE.tfn\x80\xC3\xFF\x01u";
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int damage = 1 + static_cast<int>(random() % 3);
        for (int d = 0; d < damage; ++d) {
            // Up to three erasures take at most 24 bytes, far less than the manifest holds, so the
            // text never becomes empty and the remainder is always defined.
            const size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = bytes[random() % bytes.size()];
                break;
            case 1:
                // Near the end fewer bytes may be left than asked for; erase() then stops at the
                // end of the text.
                text.erase(at, 1 + random() % 8);
                break;
            default:
                text.insert(at, 1, bytes[random() % bytes.size()]);
            }
        }
        std::string kept;
        std::string counted;
        const auto whole = BackupManifest::fromJson(text, kept);
        const auto listed = BackupManifest::fromJson(text, counted, BackupManifest::Tracks::Count);
        ASSERT_EQ(whole.has_value(), listed.has_value()) << text;
        // Both ways of reading must give the same message, not just the same verdict.
        EXPECT_EQ(kept, counted);
        if (!whole) {
            EXPECT_FALSE(kept.empty());
            continue;
        }
        // Checked in one direction only: a text that Qt would take but this reader refuses has
        // already left the round above, and is no failure.
        EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(text)).isObject()) << text;
        EXPECT_EQ(listed->counts, whole->counts);
    }
}

} // namespace
} // namespace sorrel::test
