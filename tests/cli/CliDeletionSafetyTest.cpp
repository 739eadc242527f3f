// sorrel-cli clean --yes under attack: killed at spread moments, signalled, unplugged before it
// could check its work; and what its reports say about sizes.
#include "CliProcess.h"

#include "DeviceBuilder.h"
#include "library/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;
using PidSet = std::set<int64_t>;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Pids of one column, read the way the next program to open the player reads them: with
// write access, so that SQLite finishes or undoes an interrupted transaction first.
PidSet pidsIn(const std::string& database, const std::string& sql)
{
    PidSet pids;
    db::Connection connection;
    EXPECT_TRUE(connection.open(database, db::OpenMode::ReadWrite)) << database;
    db::Rows rows = connection.query(sql);
    EXPECT_TRUE(rows.valid()) << sql;
    while (rows.next())
        pids.insert(rows.int64(0));
    EXPECT_EQ(rows.failure().code, 0) << rows.failure().message;
    return pids;
}

// A player with pairs of copies: in each pair the copy played less is checked.
struct PairedPlayer {
    explicit PairedPlayer(const std::string& mount, int pairs, int singles)
        : builder(mount)
    {
        std::vector<FixtureTrack> tracks;
        for (int i = 0; i < pairs; ++i) {
            FixtureTrack played;
            played.title = "Pair " + std::to_string(i);
            played.playCount = 5;
            FixtureTrack lessPlayed = played;
            lessPlayed.playCount = 1;
            tracks.push_back(played);
            tracks.push_back(lessPlayed);
        }
        for (int i = 0; i < singles; ++i) {
            FixtureTrack single;
            single.title = "Single " + std::to_string(i);
            tracks.push_back(single);
        }
        const std::vector<int64_t> pids = builder.addTracks(tracks);
        for (size_t i = 0; i < pids.size(); ++i) {
            if (i < static_cast<size_t>(2 * pairs) && i % 2 == 1)
                doomed.insert(pids[i]);
            else
                kept.insert(pids[i]);
        }
    }
    DeviceBuilder builder;
    PidSet doomed;
    PidSet kept;
};

// How often a whole run called each function the kill shim watches.
std::map<std::string, long> countsIn(const QString& file)
{
    std::map<std::string, long> counts;
    std::ifstream in(file.toStdString());
    std::string name;
    long count = 0;
    while (in >> name >> count)
        counts[name] = count;
    return counts;
}

// Where a run is killed: just before the given call of a function (1 is the first).
struct KillPoint {
    std::string function;
    long call;
};

// Calls of the functions that order the work on the disk: the syncs of the backup and of the
// transaction, the journal's removal that commits it, the backup's renames, the removal of the
// files. Every call of a function called a few times, eight calls spread over the others.
std::vector<KillPoint> killPointsFor(const std::map<std::string, long>& counts)
{
    constexpr long every = 12;
    constexpr long spread = 8;
    std::vector<KillPoint> points;
    for (const auto& [function, count] : counts) {
        std::set<long> calls;
        if (count <= every) {
            for (long call = 1; call <= count; ++call)
                calls.insert(call);
        } else {
            for (long i = 0; i < spread; ++i)
                calls.insert(1 + i * (count - 1) / (spread - 1));
        }
        for (const long call : calls)
            points.push_back({function, call});
    }
    return points;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The companion with the kill shim preloaded.
void preloadKillShim(CliProcess& cli)
{
    cli.setVariable(QStringLiteral("LD_PRELOAD"), QStringLiteral(SORREL_KILL_AT_CALL_PATH));
    // The shim is not instrumented; the sanitizers' runtime need not come first then.
    cli.setVariable(QStringLiteral("ASAN_OPTIONS"),
                    qEnvironmentVariable("ASAN_OPTIONS") +
                        QStringLiteral(":verify_asan_link_order=0"));
}

// A whole clean of a copy of the template, counting the calls at which kills can land.
std::map<std::string, long> callsOfAWholeRun(CliProcess& cli, const fs::path& templateMount,
                                             const QTemporaryDir& folder)
{
    const fs::path counted = fs::path(folder.path().toStdString()) / "counted";
    fs::copy(templateMount, counted, fs::copy_options::recursive);
    const QString countsFile = folder.filePath(QStringLiteral("counts"));
    cli.setVariable(QStringLiteral("SORREL_COUNT_CALLS_TO"), countsFile);
    const CliRun whole = cli.run({QStringLiteral("clean"), QString::fromStdString(counted.string()),
                                  QStringLiteral("--yes")});
    cli.setVariable(QStringLiteral("SORREL_COUNT_CALLS_TO"), {});
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    std::error_code error;
    fs::remove_all(counted, error);
    return countsIn(countsFile);
}

enum class Left { None, All, Part };

// What a killed run left of the checked tracks, read as the next program to open the player
// reads it; every track that stays must keep its rows and its file, and a checked track that
// is still listed must keep its file, since files go only after the commit.
Left checkedTracksLeft(const fs::path& mount, const PairedPlayer& player)
{
    const std::string library =
        (mount / "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb").string();
    const std::string dynamic =
        (mount / "iPod_Control/iTunes/iTunes Library.itlp/Dynamic.itdb").string();
    const PidSet items = pidsIn(library, "SELECT pid FROM item");
    const PidSet playlists = pidsIn(library, "SELECT item_pid FROM item_to_container");
    const PidSet formats = pidsIn(library, "SELECT item_pid FROM avformat_info");
    const PidSet stats = pidsIn(dynamic, "SELECT item_pid FROM item_stats");
    size_t doomedLeft = 0;
    for (const int64_t pid : player.doomed) {
        const bool item = items.count(pid) == 1;
        doomedLeft += item ? 1 : 0;
        EXPECT_EQ(playlists.count(pid) == 1, item) << pid;
        EXPECT_EQ(formats.count(pid) == 1, item) << pid;
        EXPECT_EQ(stats.count(pid) == 1, item) << pid;
        if (item) {
            EXPECT_TRUE(
                fs::is_regular_file(mount / "iPod_Control/Music" / player.builder.locationOf(pid)))
                << pid;
        }
    }
    for (const int64_t pid : player.kept) {
        EXPECT_EQ(items.count(pid), 1u) << pid;
        EXPECT_EQ(stats.count(pid), 1u) << pid;
        EXPECT_TRUE(
            fs::is_regular_file(mount / "iPod_Control/Music" / player.builder.locationOf(pid)))
            << pid;
    }
    EXPECT_TRUE(doomedLeft == 0 || doomedLeft == player.doomed.size()) << doomedLeft;
    return doomedLeft == 0                      ? Left::None
           : doomedLeft == player.doomed.size() ? Left::All
                                                : Left::Part;
}

// Killed at any moment, the player holds every checked track wholly or none of them, and no
// track that stays loses its file. The kills land at set calls of the functions that write
// the player and its backup, counted by a shim preloaded into the companion, so that they
// fall before and after the commit on any machine at any speed.
TEST(CliDeletionSafety, KilledAtSpreadMomentsThePlayerHoldsAllOrNoneOfTheCheckedTracks)
{
    QTemporaryDir folder;
    const fs::path templateMount = fs::path(folder.path().toStdString()) / "template";
    fs::create_directories(templateMount);
    const PairedPlayer player(templateMount.string(), 150, 150);
    ASSERT_TRUE(player.builder.allWritten());
    CliProcess cli;
    preloadKillShim(cli);
    const std::map<std::string, long> counts = callsOfAWholeRun(cli, templateMount, folder);
    ASSERT_GT(counts.count("unlinkat") ? counts.at("unlinkat") : 0, 0) << "no file was removed";

    int deletedWholly = 0;
    int untouched = 0;
    int run = 0;
    for (const KillPoint& point : killPointsFor(counts)) {
        SCOPED_TRACE(point.function + " call " + std::to_string(point.call));
        const fs::path mount =
            fs::path(folder.path().toStdString()) / ("run" + std::to_string(run++));
        fs::copy(templateMount, mount, fs::copy_options::recursive);
        cli.setVariable(QStringLiteral("SORREL_KILL_AT"),
                        QString::fromStdString(point.function + ":" + std::to_string(point.call)));
        const CliRun killed =
            cli.run({QStringLiteral("clean"), QString::fromStdString(mount.string()),
                     QStringLiteral("--yes")});
        EXPECT_TRUE(killed.crashed) << "the kill did not land: " << killed.err;
        const Left left = checkedTracksLeft(mount, player);
        deletedWholly += left == Left::None ? 1 : 0;
        untouched += left == Left::All ? 1 : 0;
        std::error_code error;
        fs::remove_all(mount, error);
    }
    // The kills fell on both sides of the commit.
    EXPECT_GT(untouched, 0);
    EXPECT_GT(deletedWholly, 0);
    RecordProperty("deletedWholly", deletedWholly);
    RecordProperty("untouched", untouched);
    std::printf("kills: %d deleted wholly, %d left untouched\n", deletedWholly, untouched);
}

// The backup's copies are flushed together, once, before the player is touched: killed just
// after that flush, the backup holds every file that the deletion would remove and the
// databases, each with the player's bytes, and the player is as it was. A few copies are made
// one by one, many on several threads at once; the flush waits for all of them either way.
TEST(CliDeletionSafety, KilledJustAfterTheBackupsFlushEveryCopyIsIntact)
{
    struct Case {
        const char* what;
        int pairs; // one copy of each goes
        int singles;
    };
    for (const Case& c : {Case{"copied one by one", 40, 10}, Case{"copied on threads", 400, 10}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const fs::path mount = fs::path(folder.path().toStdString()) / "player";
        fs::create_directories(mount);
        const PairedPlayer player(mount.string(), c.pairs, c.singles);
        ASSERT_TRUE(player.builder.allWritten());
        CliProcess cli;
        cli.setVariable(QStringLiteral("LD_PRELOAD"), QStringLiteral(SORREL_KILL_AT_CALL_PATH));
        cli.setVariable(QStringLiteral("ASAN_OPTIONS"),
                        qEnvironmentVariable("ASAN_OPTIONS") +
                            QStringLiteral(":verify_asan_link_order=0"));
        cli.setVariable(QStringLiteral("SORREL_KILL_AFTER"), QStringLiteral("syncfs:1"));
        const CliRun killed =
            cli.run({QStringLiteral("clean"), QString::fromStdString(mount.string()),
                     QStringLiteral("--yes")});
        ASSERT_TRUE(killed.crashed) << "the kill did not land: " << killed.err;

        const fs::path libraryFolder = mount / "iPod_Control/iTunes/iTunes Library.itlp";
        EXPECT_EQ(pidsIn((libraryFolder / "Library.itdb").string(), "SELECT pid FROM item").size(),
                  player.doomed.size() + player.kept.size());
        // The copies by file name, wherever the backup put them.
        std::map<std::string, fs::path> copies;
        size_t backups = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(cli.backupsFolder().toStdString(), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file())
                copies[it->path().filename().string()] = it->path();
            else if (it.depth() == 1)
                ++backups;
        }
        ASSERT_EQ(backups, 1u);
        for (const char* database : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"}) {
            ASSERT_EQ(copies.count(database), 1u) << database;
            EXPECT_EQ(bytesOf(copies[database]), bytesOf(libraryFolder / database)) << database;
        }
        for (const int64_t pid : player.doomed) {
            const fs::path original = player.builder.audioPathOf(pid);
            ASSERT_TRUE(fs::is_regular_file(original)) << pid;
            const auto copy = copies.find(original.filename().string());
            ASSERT_NE(copy, copies.end()) << pid;
            EXPECT_EQ(bytesOf(copy->second), bytesOf(original)) << pid;
        }
    }
}

// Waits until the process has the player's library open, that is until it has long passed the
// installation of its signal handlers; false after ten seconds.
// Whether the process has ended (and waits to be reaped) or is gone.
bool hasEnded(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t afterName = line.rfind(')');
    return afterName == std::string::npos || afterName + 2 >= line.size() ||
           line[afterName + 2] == 'Z' || line[afterName + 2] == 'X';
}

// Waits until the process has the library open; false when it ended first (a quick run on a
// busy machine can be over between two looks).
bool waitUntilReadingTheLibrary(qint64 pid)
{
    const fs::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !hasEnded(pid)) {
        std::error_code error;
        for (fs::directory_iterator it(descriptors, error);
             !error && it != fs::directory_iterator(); it.increment(error)) {
            std::error_code linkError;
            if (fs::read_symlink(it->path(), linkError).filename() == "Library.itdb")
                return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// SIGINT, SIGTERM and SIGHUP alike: before the commit the run stops with nothing written and
// exits 130; never does a signal end the process half-way.
TEST(CliDeletionSafety, SignalsCancelLikeCtrlCAndNeverKillTheDeletion)
{
    QTemporaryDir folder;
    const fs::path templateMount = fs::path(folder.path().toStdString()) / "template";
    fs::create_directories(templateMount);
    const PairedPlayer player(templateMount.string(), 100, 50);
    ASSERT_TRUE(player.builder.allWritten());
    CliProcess cli;

    int cancelled = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const int delayMs : {0, 5, 10, 20, 40}) {
            SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(delayMs) + " ms");
            const fs::path mount = fs::path(folder.path().toStdString()) /
                                   ("run" + std::to_string(signal) + "-" + std::to_string(delayMs));
            fs::copy(templateMount, mount, fs::copy_options::recursive);
            const CliRun run =
                cli.runWith({QStringLiteral("clean"), QString::fromStdString(mount.string()),
                             QStringLiteral("--yes")},
                            [&](QProcess& process) {
                                // A run already over takes no signal; its outcome is checked
                                // below all the same.
                                if (!waitUntilReadingTheLibrary(process.processId()))
                                    return;
                                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                                ::kill(static_cast<pid_t>(process.processId()), signal);
                            });
            ASSERT_FALSE(run.crashed) << "ended by the signal";
            const PidSet items =
                pidsIn((mount / "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb").string(),
                       "SELECT pid FROM item");
            size_t doomedLeft = 0;
            for (const int64_t pid : player.doomed)
                doomedLeft += items.count(pid);
            if (run.exitCode == 130) {
                ++cancelled;
                EXPECT_TRUE(contains(run.err, "cancelled; nothing was changed")) << run.err;
                EXPECT_EQ(doomedLeft, player.doomed.size());
                for (const int64_t pid : player.doomed)
                    EXPECT_TRUE(fs::is_regular_file(mount / "iPod_Control/Music" /
                                                    player.builder.locationOf(pid)));
            } else {
                EXPECT_EQ(run.exitCode, 0) << run.err;
                EXPECT_EQ(doomedLeft, 0u);
            }
            std::error_code error;
            fs::remove_all(mount, error);
        }
    }
    EXPECT_GT(cancelled, 0);
}

// The player goes away between the deletion and the reading that checks it: the run does not
// pass for a success.
TEST(CliDeletionSafety, APlayerThatCannotBeReadAgainMeansTheDeletionIsNotVerified)
{
    QTemporaryDir folder;
    const fs::path mount = fs::path(folder.path().toStdString()) / "player";
    fs::create_directories(mount);
    const PairedPlayer player(mount.string(), 800, 0);
    ASSERT_TRUE(player.builder.allWritten());

    // Told of the first removed file, the test "unplugs" the player: the volume's folder is
    // moved away, so that nothing can be read at its path any more.
    const int watcher = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    for (const auto& entry : fs::directory_iterator(mount / "iPod_Control/Music")) {
        if (entry.is_directory()) {
            ASSERT_GE(::inotify_add_watch(watcher, entry.path().c_str(), IN_DELETE), 0);
        }
    }
    const fs::path unplugged = fs::path(folder.path().toStdString()) / "unplugged";
    bool moved = false;
    CliProcess cli;
    const CliRun run = cli.runWith(
        {QStringLiteral("clean"), QString::fromStdString(mount.string()), QStringLiteral("--yes")},
        [&](QProcess&) {
            pollfd wait{watcher, POLLIN, 0};
            if (::poll(&wait, 1, 30'000) == 1)
                moved = ::rename(mount.c_str(), unplugged.c_str()) == 0;
        });
    ::close(watcher);

    ASSERT_TRUE(moved);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_TRUE(contains(run.err, "could not verify the deletion")) << run.err;
    // It did delete: the report says so, and the player as it now lies agrees.
    EXPECT_TRUE(contains(run.out, "Deleted 800 tracks")) << run.out;
    const PidSet items =
        pidsIn((unplugged / "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb").string(),
               "SELECT pid FROM item");
    EXPECT_EQ(items, player.kept);
}

// The dry run and the deletion speak of the files as the volume holds them: a crafted
// file_size in the database is not "freed".
TEST(CliDeletionSafety, ReportsGiveTheSizesOnTheVolumeAndTheJsonDocumentSaysWhatHappened)
{
    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString();
    DeviceBuilder builder(mount);
    FixtureTrack kept;
    kept.title = "Song";
    kept.playCount = 9;
    FixtureTrack crafted = kept;
    crafted.playCount = 1;
    crafted.fileSize = 8'000'000'000'000;
    FixtureTrack outside = kept;
    outside.playCount = 0;
    outside.location = "../iTunes/iTunes Library.itlp/Library.itdb";
    outside.withFile = false;
    const std::vector<int64_t> pids = builder.addTracks({kept, crafted, outside});
    ASSERT_EQ(pids.size(), 3u);
    const auto onVolume = static_cast<int64_t>(fs::file_size(builder.audioPathOf(pids[1])));
    const QString path = QString::fromStdString(mount);
    CliProcess cli;

    const CliRun dry = cli.run({QStringLiteral("clean"), path});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_TRUE(contains(dry.out, "(" + std::to_string(onVolume) + " bytes)")) << dry.out;
    // The track's own row may show the size its library claims; what would be freed may not.
    const size_t freedAt = dry.out.find(" bytes)");
    ASSERT_NE(freedAt, std::string::npos) << dry.out;
    const size_t lineStart = dry.out.rfind('\n', freedAt);
    EXPECT_FALSE(contains(
        dry.out.substr(lineStart == std::string::npos ? 0 : lineStart, freedAt - lineStart), "TB"))
        << dry.out;

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        QStringList arguments{QStringLiteral("clean"), path, QStringLiteral("--json")};
        if (yes)
            arguments << QStringLiteral("--yes");
        const CliRun run = cli.run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QJsonParseError error;
        const QJsonObject document =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
        EXPECT_EQ(document.value(QLatin1String("dryRun")).toBool(), !yes);
        EXPECT_EQ(document.value(QLatin1String("tracks")).toArray().size(), 2);
        EXPECT_EQ(document.value(QLatin1String("tracksDeleted")).toInt(), yes ? 2 : 0);
        EXPECT_EQ(document.value(QLatin1String("freedBytes")).toInteger(), onVolume);
        const QJsonObject files = document.value(QLatin1String("files")).toObject();
        const QJsonArray removed = files.value(QLatin1String("removed")).toArray();
        ASSERT_EQ(removed.size(), 1);
        EXPECT_EQ(removed[0].toObject().value(QLatin1String("pid")).toString().toStdString(),
                  std::to_string(pids[1]));
        EXPECT_EQ(removed[0].toObject().value(QLatin1String("size")).toInteger(), onVolume);
        const QJsonArray keptFiles = files.value(QLatin1String("kept")).toArray();
        ASSERT_EQ(keptFiles.size(), 1);
        EXPECT_EQ(keptFiles[0].toObject().value(QLatin1String("reason")).toString(),
                  QLatin1String("outside the music folder"));
        EXPECT_EQ(document.value(QLatin1String("verified")).isNull(), !yes);
        if (yes) {
            EXPECT_TRUE(document.value(QLatin1String("verified")).toBool());
        }
        EXPECT_TRUE(document.contains(QLatin1String("playlists")));
    }
    EXPECT_TRUE(fs::is_regular_file(builder.databasePath(DatabaseFile::Library)));
    EXPECT_FALSE(fs::exists(builder.audioPathOf(pids[1])));
    EXPECT_TRUE(fs::exists(builder.audioPathOf(pids[0])));
}

} // namespace
} // namespace sorrel::test
