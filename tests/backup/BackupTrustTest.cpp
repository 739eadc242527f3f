// Undo against backups that lie, hold odd files, were made while the clock jumped, belong to
// another player of the same name, name files in bytes that are not UTF-8, or were stopped
// half-way through an undo: the player's files always end as the test expects, and nothing is
// written outside the player's music folder and databases or the backup folder.
#include "BackupFixture.h"
#include "FolderSnapshot.h"

#include "backup/DeletionUndo.h"
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using Verdict = DeletionUndo::Verdict;
using Step = DeletionUndo::Step;

// Makes backups of a fixture player, damages them, moves the clock or stops the undo part-way, and
// then compares snapshots of the files on disk. Many tests delete tracks with a backup, fetch it
// through newest(), change it or its surroundings, and run DeletionUndo on the entry. Manifests
// are changed by reading them as JSON and writing them back. Refusals of damaged backups go
// through expectRefusedAndNothingWritten. The step hook and the clock are set through static calls
// and would outlast a test, so TearDown clears both.
class TrustTest : public BackupTest {
protected:
    void TearDown() override
    {
        DeletionUndo::setStepHook({});
        BackupStore::setClock({});
    }

    BackupEntry newest() const
    {
        // Relies on list() putting the newest backup first. The expectation does not end the
        // function, so an empty list gives an empty entry instead of a front() on nothing.
        const auto backups = BackupStore(storeRoot).list(player());
        EXPECT_FALSE(backups.empty());
        return backups.empty() ? BackupEntry{} : backups.front();
    }
    static QJsonObject manifestOf(const std::string& folder)
    {
        QFile file(QString::fromStdString(folder + "/manifest.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    static void writeManifest(const std::string& folder, const QJsonObject& manifest)
    {
        std::string error;
        ASSERT_TRUE(DurableFile::replace(folder + "/manifest.json",
                                         QJsonDocument(manifest).toJson().toStdString(), error))
            << error;
    }
    // Everything in the test's folder but the backups: the player and whatever else was made.
    std::map<std::string, std::string> outsideBackups() const
    {
        auto all = FolderSnapshot::take(temporary.path().toStdString());
        std::erase_if(all, [](const auto& entry) { return entry.first.rfind("backups", 0) == 0; });
        return all;
    }
    // What the test's folder holds at its top: nothing but what the test made.
    std::set<std::string> topLevel() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(temporary.path().toStdString()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // An undo that must write nothing at all, even forced and agreed to.
    void expectRefusedAndNothingWritten(DeletionUndo undo, const std::string& told)
    {
        // Taken before check(), so that a write by the check would show as well as one by the run.
        // The undo is the helper's own copy, and both options are set because neither may get past
        // the refusal.
        const auto outside = outsideBackups();
        const DeletionUndo::Check check = undo.check();
        EXPECT_EQ(check.verdict, Verdict::Refused) << check.message;
        EXPECT_NE(check.message.find(told), std::string::npos) << check.message;
        SilentProgress progress;
        const DeletionUndo::Result result = undo.run({true, true}, progress);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.filesRestored + result.databasesRestored, 0);
        EXPECT_EQ(outsideBackups(), outside);
    }
};

// Each case replaces one key of the first track entry and lists the store again. The entry must
// come back without a manifest, with a problem that names the track's pid and the reason, and
// last() must not offer it.
TEST_F(TrustTest, HostileManifestsMakeTheBackupUnusableAndNameTheEntry)
{
    ASSERT_TRUE(deleteWithBackup({pids[0], pids[3]}));
    const BackupEntry made = newest();
    const QJsonObject original = manifestOf(made.path);
    // The cases with absolute paths lead here: from the player's iPod_Control/Music,
    // "../../../elsewhere.mp3" climbs to iPod_Control, to the player and to the temporary folder.
    // The file exists beforehand, so that an overwrite would show.
    const std::string elsewhere = temporary.filePath(QStringLiteral("elsewhere.mp3")).toStdString();
    {
        QFile planted(QString::fromStdString(elsewhere));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("not the player's");
    }

    struct Hostile {
        const char* name;
        const char* key;
        QJsonValue value;
        std::string told;
    };
    const QString hex = QString::fromLatin1(QByteArray("files/../../elsewhere.mp3").toHex());
    // Some locations begin with the music folder's own path and leave it by "..":
    // iPod_Control/Music/../iTunes is iPod_Control/iTunes. Comparing the beginning of the text
    // would therefore not be enough.
    const std::vector<Hostile> cases{
        {"absolute copy", "file", QString::fromStdString(elsewhere), "names the copy"},
        {"copy climbing out", "file", QStringLiteral("files/../../elsewhere.mp3"),
         "not inside the backup's folder"},
        {"copy climbing out in bytes", "fileBytes", hex, "not inside the backup's folder"},
        {"the backup's database as the copy", "file", QStringLiteral("Library.itdb"),
         "not inside the backup's folder"},
        {"empty component", "file", QStringLiteral("files//iPod_Control/Music/F00/x.mp3"),
         "not inside the backup's folder"},
        {"no hash", "sha256", QJsonValue(QJsonValue::Null), "without a valid SHA-256"},
        {"absolute location", "location", QString::fromStdString(elsewhere),
         "which is not inside the player's music folder"},
        {"location climbing to the library", "location",
         QStringLiteral("iPod_Control/Music/../iTunes/iTunes Library.itlp/Library.itdb"),
         "which is not inside the player's music folder"},
        {"location beside the music folder", "location",
         QStringLiteral("iPod_Control/iTunes/x.mp3"),
         "which is not inside the player's music folder"},
        {"full location climbing out", "location",
         QString::fromStdString(mount + "/iPod_Control/Music/../../../elsewhere.mp3"),
         "which is not inside the player's music folder"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject hostile = original;
        QJsonArray tracks = hostile.value(QStringLiteral("tracks")).toArray();
        QJsonObject track = tracks[0].toObject();
        track.insert(QLatin1String(c.key), c.value);
        tracks[0] = track;
        hostile.insert(QStringLiteral("tracks"), tracks);
        writeManifest(made.path, hostile);

        const BackupEntry listed = newest();
        EXPECT_FALSE(listed.manifest);
        EXPECT_NE(listed.problem.find("track " +
                                      track.value(QStringLiteral("pid")).toString().toStdString()),
                  std::string::npos)
            << listed.problem;
        EXPECT_NE(listed.problem.find(c.told), std::string::npos) << listed.problem;
        expectRefusedAndNothingWritten(DeletionUndo(mount, listed), "cannot be used");
        EXPECT_FALSE(DeletionUndo::last(BackupStore(storeRoot), "Anna's iPod", mount));
    }
    QFile planted(QString::fromStdString(elsewhere));
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), QByteArray("not the player's"));
}

// Puts each kind of odd file in turn where a part of the backup was, expects a refusal and puts
// the real one back. A FIFO opened for reading normally waits for a writer, so a plain open would
// hang the test.
TEST_F(TrustTest, OddFilesInPlaceOfABackupsFilesAreRefusedWithoutWaitingOnThem)
{
    const auto before = playerFiles();
    ASSERT_TRUE(deleteWithBackup({pids[1], pids[2]}));
    const BackupEntry made = newest();
    ASSERT_TRUE(made.manifest);
    const std::string audio = made.manifest->tracks[0].file;
    ASSERT_FALSE(audio.empty());
    // Outside the backups but within the temporary folder. The real file is moved here before the
    // refusal helper takes its first snapshot, so it counts the same in both.
    const std::string aside = temporary.filePath(QStringLiteral("aside")).toStdString();

    using Make = std::function<bool(const std::string& at, const std::string& original)>;
    std::vector<std::pair<const char*, Make>> kinds{
        {"FIFO",
         [](const std::string& at, const std::string&) { return ::mkfifo(at.c_str(), 0644) == 0; }},
        {"link to a good copy",
         [](const std::string& at, const std::string& original) {
             return ::symlink(original.c_str(), at.c_str()) == 0;
         }},
        {"folder",
         [](const std::string& at, const std::string&) { return ::mkdir(at.c_str(), 0755) == 0; }},
    };
    if (::geteuid() == 0)
        kinds.emplace_back("device", [](const std::string& at, const std::string&) {
            return ::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; // like /dev/null
        });
    for (const std::string& relative :
         {std::string("manifest.json"), std::string("Library.itdb"), std::string("Dynamic.itdb"),
          audio, std::string("files/iPod_Control")}) {
        for (const auto& [kind, make] : kinds) {
            // This entry is a folder and is tried only as a link: the copies below it are then
            // still reachable and good, so the refusal must come from the link in the middle of
            // the path.
            if (relative == "files/iPod_Control" && std::string(kind) != "link to a good copy")
                continue;
            SCOPED_TRACE(relative + " as " + kind);
            const std::string at = made.path + "/" + relative;
            fs::rename(at, aside);
            ASSERT_TRUE(make(at, aside));

            // Listing and checking return; the backup cannot be used; nothing is written.
            const BackupEntry listed = newest();
            // Without its manifest the entry is already unusable in the listing; with a database
            // or a copy replaced, the undo's check has to find the damage.
            if (relative == "manifest.json") {
                EXPECT_FALSE(listed.manifest);
            }
            expectRefusedAndNothingWritten(DeletionUndo(mount, listed), relative == "manifest.json"
                                                                            ? "cannot be used"
                                                                            : "is damaged");

            std::error_code error;
            fs::remove(at, error);
            fs::rename(aside, at);
        }
    }
    // Put back as it was, the backup serves again.
    SilentProgress progress;
    const DeletionUndo::Result result = DeletionUndo(mount, newest()).run({}, progress);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(playerFiles(), before);
}

// Makes six backups per case with keep() and complete() but no deletion in between, as the plan
// takes away no track. Retention has to go by the sequence: with the clock a year ahead for five
// backups and then right, the sixth has the earliest date and would be the first to go if dates
// decided.
TEST_F(TrustTest, RetentionKeepsTheNewBackupWhicheverWayTheClockJumped)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    struct Jump {
        const char* name;
        qint64 earlierSeconds; // where the clock was for the first five backups
        qint64 laterSeconds;   // and for the sixth
    };
    const std::vector<Jump> jumps{{"ahead, then back", 365 * 86400, 0},
                                  {"right, then behind", 0, -365 * 86400},
                                  {"stopped", 0, 0}};
    for (const Jump& jump : jumps) {
        SCOPED_TRACE(jump.name);
        const BackupStore store(temporary.filePath(QString::fromLatin1(jump.name)).toStdString());
        std::vector<std::string> made;
        for (int i = 0; i < 6; ++i) {
            // For i from 0 to 4 the earlier offset holds, at 5 the later one. 365 * 86400 is
            // 31,536,000 seconds, a year of 365 days.
            const qint64 offset = i < 5 ? jump.earlierSeconds : jump.laterSeconds;
            // A stopped clock gives every backup the same time.
            BackupStore::setClock([start, offset] { return start.addSecs(offset); });
            const auto loader = load();
            DeletionBackupFolder backup(store, {"Anna's iPod", mount}, MatchCriteria{},
                                        loader->allTracks(), true);
            SilentProgress progress;
            std::string error;
            ASSERT_TRUE(backup.keep(planFor(*loader, {}), progress, error)) << error;
            made.push_back(backup.folder());
            backup.complete(DeletionReport{});
        }
        // The list runs from newest to oldest, so listed[0] is compared with made[5], listed[1]
        // with made[4] and so on. The size and the manifest are asserted because the checks after
        // them read the entries.
        const auto listed = store.list(player());
        ASSERT_EQ(listed.size(), BackupStore::kept);
        EXPECT_EQ(listed.front().path, made.back());
        ASSERT_TRUE(listed.front().manifest);
        EXPECT_EQ(listed.front().manifest->sequence, 6u);
        // The oldest went, by sequence, whatever the folder names say.
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i].path, made[made.size() - 1 - i]);
        EXPECT_FALSE(fs::exists(made.front()));
    }
}

// Makes seven backups without calling complete(), marks the last six as undone and then prunes
// once by hand. The first is the only one still to be undone, so it must survive, while made[1],
// the oldest undone one, goes.
TEST_F(TrustTest, RetentionNeverRemovesTheNewestBackupThatWasNotUndone)
{
    const BackupStore store(storeRoot);
    std::vector<std::string> made;
    for (int i = 0; i < 7; ++i) {
        const auto loader = load();
        const auto backup = backupFor(*loader);
        SilentProgress progress;
        std::string error;
        ASSERT_TRUE(backup->keep(planFor(*loader, {}), progress, error)) << error;
        made.push_back(backup->folder());
    }
    // Every later one was undone: the first is what Undo offers, however old.
    for (size_t i = 1; i < made.size(); ++i) {
        QJsonObject manifest = manifestOf(made[i]);
        manifest.insert(QStringLiteral("undone"), QStringLiteral("2026-01-01T00:00:00.000Z"));
        writeManifest(made[i], manifest);
    }
    store.prune(player(), made.back());
    EXPECT_TRUE(fs::exists(made[0]));
    EXPECT_FALSE(fs::exists(made[1]));
    EXPECT_TRUE(fs::exists(made.back()));
    // The protected first backup comes on top of the usual number, hence the one more.
    EXPECT_EQ(store.list(player()).size(), BackupStore::kept + 1);
}

// Tries one player's backup on a second player with the same name but another library pid, first
// as made and then as a copy stripped of its identity. At last the stripped copy is put back on
// its own player.
TEST_F(TrustTest, ABackupIsNeverPutOntoAnotherPlayerOfTheSameName)
{
    const std::string otherMount = temporary.filePath(QStringLiteral("other")).toStdString();
    fs::create_directories(otherMount);
    fixtures::DeviceBuilder other(otherMount, "Anna's iPod");
    ASSERT_TRUE(other.ok());
    for (const char* title : {"Six", "Seven"}) {
        fixtures::FixtureTrack track;
        track.title = title;
        other.addTrack(track);
    }
    ASSERT_TRUE(other.allWritten());
    // The fixture's ids are repeatable; a second player's library has its own.
    ASSERT_TRUE(other.exec(fixtures::DatabaseFile::Library, "UPDATE db_info SET pid = pid + 1"));
    const auto otherBefore = FolderSnapshot::take(otherMount);
    const auto before = playerFiles();
    // Tracks the other player does not have at the same places.
    ASSERT_TRUE(deleteWithBackup({pids[3], pids[4]}));
    const BackupEntry made = newest();
    const PlayerIdentity otherPlayer = DeletionUndo::identityOf("Anna's iPod", otherMount);
    ASSERT_NE(otherPlayer.pid, player().pid);

    // Filed apart, so neither lists the other's.
    const BackupStore store(storeRoot);
    EXPECT_NE(store.playerFolder(otherPlayer), store.playerFolder(player()));
    EXPECT_TRUE(store.list(otherPlayer).empty());
    EXPECT_FALSE(DeletionUndo::last(store, "Anna's iPod", otherMount));
    // Chosen by hand, and forced: refused, naming whose it is.
    const std::string belongs =
        "this backup belongs to another player (Anna's iPod, library " + player().pid;
    const auto refuseOnOther = [&](const BackupEntry& entry, const std::string& told) {
        const DeletionUndo undo(otherMount, entry);
        const DeletionUndo::Check check = undo.check();
        EXPECT_EQ(check.verdict, Verdict::Refused);
        EXPECT_NE(check.message.find(told), std::string::npos) << check.message;
        DeletionUndo forced = undo;
        SilentProgress progress;
        EXPECT_FALSE(forced.run({true, true}, progress).ok);
        EXPECT_EQ(FolderSnapshot::take(otherMount), otherBefore);
    };
    refuseOnOther(made, belongs);

    // A backup from before identities were recorded, in the shared name folder: listed for
    // both, used only where the library is exactly as its deletion left it, never forced.
    const std::string legacy = store.playerFolder("Anna's iPod") + "/2026-01-01T00-00-00.000Z";
    fs::create_directories(fs::path(legacy).parent_path());
    fs::copy(made.path, legacy, fs::copy_options::recursive);
    QJsonObject manifest = manifestOf(legacy);
    // Without pid and serial in the owner, and without a sequence, nothing in the copy tells the
    // two players apart. The owner is a value taken out of the manifest, so it has to be inserted
    // again.
    QJsonObject owner = manifest.value(QStringLiteral("player")).toObject();
    owner.remove(QStringLiteral("pid"));
    owner.remove(QStringLiteral("serial"));
    manifest.insert(QStringLiteral("player"), owner);
    manifest.remove(QStringLiteral("sequence"));
    writeManifest(legacy, manifest);
    // Only the stripped copy is listed: the first backup still exists, filed under its own
    // player's identity, and must not show up here.
    ASSERT_EQ(store.list(otherPlayer).size(), 1u);
    const BackupEntry old = store.list(otherPlayer).front();
    refuseOnOther(old, "records no identity of its player");

    // With the identified backup gone, newest() finds the stripped copy. This player's library is
    // still as the deletion left it, so the verdict is Ready and no force is needed.
    fs::remove_all(made.path);
    const BackupEntry own = newest();
    ASSERT_EQ(own.path, legacy);
    SilentProgress progress;
    DeletionUndo undo(mount, own);
    EXPECT_EQ(undo.check().verdict, Verdict::Ready) << undo.check().message;
    const DeletionUndo::Result result = undo.run({}, progress);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(playerFiles(), before);
    EXPECT_EQ(FolderSnapshot::take(otherMount), otherBefore);
    EXPECT_EQ(topLevel(), (std::set<std::string>{"backups", "other", "player"}));
}

TEST_F(TrustTest, NamesThatAreNotUtf8AreRecordedAndPutBackByTheirBytes)
{
    // 0xFF can start no UTF-8 sequence, and 0xC3 needs a continuation byte but is followed by a
    // space, so the name is not valid UTF-8. The spaces after the escapes also end them.
    const std::string name = std::string("\xff\xfe odd \xc3 name.mp3");
    const std::string location = "iPod_Control/Music/F00/" + name;
    const std::string full = mount + "/" + location;
    fs::create_directories(fs::path(full).parent_path());
    {
        // Qt would turn the name into UTF-8 on the way.
        const FileDescriptor file(::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644));
        ASSERT_GE(file.get(), 0);
        const std::string bytes(3000, 'z');
        ASSERT_EQ(::write(file.get(), bytes.data(), bytes.size()), 3000);
    }
    const auto before = playerFiles();
    const auto loader = load();
    DeletionPlan plan = planFor(*loader, {});
    // The plan for no tracks gets one removal by hand, its first field empty because no track
    // lists the file. The 3000 is the size written above.
    plan.removals.push_back({{}, location, full, 3000});
    const auto backup = backupFor(*loader);
    SilentProgress progress;
    std::string error;
    ASSERT_TRUE(backup->keep(plan, progress, error)) << error;
    ASSERT_TRUE(fs::remove(full)); // as the removal of unlisted files does
    backup->complete(DeletionReport{});

    const QJsonObject track =
        manifestOf(backup->folder()).value(QStringLiteral("tracks")).toArray().at(0).toObject();
    EXPECT_EQ(
        QByteArray::fromHex(track.value(QStringLiteral("locationBytes")).toString().toLatin1())
            .toStdString(),
        location);
    // The readable location has lost the bytes: U+FFFD stands where they could not be decoded.
    // Only locationBytes can bring the name back.
    EXPECT_TRUE(track.value(QStringLiteral("location")).toString().contains(QChar(0xFFFD)));
    EXPECT_TRUE(fs::exists(backup->folder() + "/files/" + location));

    DeletionUndo undo(mount, newest());
    ASSERT_EQ(undo.check().verdict, Verdict::Ready) << undo.check().message;
    const DeletionUndo::Result result = undo.run({}, progress);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.filesRestored, 1);
    EXPECT_EQ(playerFiles(), before);
    EXPECT_EQ(topLevel(), (std::set<std::string>{"backups", "player"}));
}

// Each round deletes the same two tracks, stops the undo at one step and finishes it with a second
// undo. The round ends with the player as it was, so the next can delete again.
TEST_F(TrustTest, AnUndoStoppedAtAnyStepIsFinishedByRunningItAgain)
{
    const auto before = playerFiles();
    // Begin, two files, the files' mark, two databases, the final mark.
    constexpr int steps = 7;
    for (int stopAt = 1; stopAt <= steps; ++stopAt) {
        SCOPED_TRACE("stopped at step " + std::to_string(stopAt));
        ASSERT_TRUE(deleteWithBackup({pids[1], pids[4]}));
        const auto deleted = playerFiles();
        int taken = 0;
        // Answers true until call number stopAt: with 3, the first two steps go ahead and the
        // third is refused. The hook refers to locals of this round, so it is cleared before the
        // round ends.
        DeletionUndo::setStepHook([&](Step) { return ++taken < stopAt; });
        SilentProgress progress;
        const DeletionUndo::Result stopped = DeletionUndo(mount, newest()).run({}, progress);
        EXPECT_FALSE(stopped.ok);
        // Refused at its first step, the undo has not begun: nothing is unfinished and the files
        // are as the deletion left them. From the second step on, the error must say that it can
        // be run again.
        EXPECT_EQ(stopped.unfinished, stopAt > 1);
        if (stopAt > 1) {
            EXPECT_NE(stopped.error.find("run it again to finish it"), std::string::npos)
                << stopped.error;
        } else {
            EXPECT_EQ(playerFiles(), deleted);
        }
        DeletionUndo::setStepHook({});

        // The states the undo leaves on the way are its own: Undo goes ahead without force.
        const DeletionUndo again(mount, newest());
        EXPECT_EQ(again.check().verdict, Verdict::Ready) << again.check().message;
        ASSERT_TRUE(DeletionUndo::last(BackupStore(storeRoot), "Anna's iPod", mount));
        DeletionUndo finishing = *DeletionUndo::last(BackupStore(storeRoot), "Anna's iPod", mount);
        EXPECT_EQ(finishing.backup().path, newest().path);
        const DeletionUndo::Result finished = finishing.run({}, progress);
        ASSERT_TRUE(finished.ok) << finished.error;
        EXPECT_EQ(playerFiles(), before);
        EXPECT_EQ(topLevel(), (std::set<std::string>{"backups", "player"}));
        EXPECT_EQ(DeletionUndo(mount, newest()).check().verdict, Verdict::NothingToUndo);
    }
}

TEST_F(TrustTest, AnUndoStoppedOverAndOverStillFinishesAlsoWhenItWasForced)
{
    const auto before = playerFiles();
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "ready");
        ASSERT_TRUE(deleteWithBackup({pids[0], pids[2], pids[3]}));
        // A change to the play statistics after the deletion makes the library differ from what
        // the deletion left, so this undo needs force.
        if (forced) {
            ASSERT_TRUE(builder->exec(fixtures::DatabaseFile::Dynamic,
                                      "UPDATE item_stats SET has_been_played = 1"));
        }
        ASSERT_EQ(DeletionUndo(mount, newest()).check().verdict,
                  forced ? Verdict::LibraryChanged : Verdict::Ready);
        // Each run takes one step and stops at its second.
        int runs = 0;
        for (bool done = false; !done && runs < 20; ++runs) {
            // Starts at 0 in every run, so one step goes ahead and the next is refused. Of eight
            // steps, runs one to seven do one each and stop; the eighth has one left and succeeds.
            // This adds up only if a run does not repeat finished steps.
            int taken = 0;
            DeletionUndo::setStepHook([&](Step) { return ++taken < 2; });
            SilentProgress progress;
            // Only the first run is forced. The later ones find a library half put back and must
            // recognise that state as the undo's own, without force.
            const DeletionUndo::Result result =
                DeletionUndo(mount, newest()).run({forced && runs == 0, false}, progress);
            done = result.ok;
            EXPECT_TRUE(done || result.unfinished) << result.error;
        }
        DeletionUndo::setStepHook({});
        EXPECT_EQ(runs, 8); // three files, two databases and three marks
        // This holds for the forced round too: the databases are put back as they were before the
        // deletion, so the changed play statistics are gone.
        EXPECT_EQ(playerFiles(), before);
        EXPECT_EQ(topLevel(), (std::set<std::string>{"backups", "player"}));
    }
}

} // namespace
} // namespace sorrel::test
