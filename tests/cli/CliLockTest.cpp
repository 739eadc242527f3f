// sorrel-cli against a library that another program keeps locked, and one that a cut-off write
// left with a hot journal.
#include "CliProcess.h"
#include "FolderSnapshot.h"
#include "SampleDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>

#include <filesystem>
#include <string>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;

// Runs sorrel-cli against a library it cannot simply read: one locked by a connection in the
// test's own process, and one copied in the middle of a write. Holder keeps the lock for as long
// as it lives, so the child process meets it from start to end. The tests then check the exit
// code, the messages, how long the wait took and, where a snapshot was taken, that the folder is
// unchanged.
constexpr const char* interruptedNotice =
    "sorrel-cli: warning: The player's library has an unfinished change from an interrupted "
    "write; it is shown as it was before that change.";

// Another program's connection holding the database's exclusive lock.
class Holder {
public:
    explicit Holder(const std::string& path)
    {
        // Without SQLITE_OPEN_CREATE a wrong path fails here instead of leaving a new empty
        // database in the player; ok() then returns false.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        held = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Holder()
    {
        // Nothing was written in the transaction, so the commit only releases the lock. If BEGIN
        // failed there is no transaction, and the error from COMMIT is ignored.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool ok() const { return held; }

private:
    sqlite3* db = nullptr;
    bool held = false;
};

TEST(CliLock, GivesUpOnALibraryInUseByAnotherProgram)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    // Declared after the player, so it is destroyed first and closes the database before the
    // sample folder goes away.
    const Holder holder(player.device().databasePath(DatabaseFile::Library));
    ASSERT_TRUE(holder.ok());

    QElapsedTimer timer;
    timer.start();
    const CliRun run =
        CliProcess().run({QStringLiteral("scan"), QString::fromStdString(player.path())});
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errLines(),
              QStringList{
                  QStringLiteral("sorrel-cli: the player's library is in use by another program")});
    // Milliseconds, counted from before the child started. The lower bound shows that the command
    // kept waiting for the lock and did not give up at the first busy answer.
    EXPECT_GE(timer.elapsed(), 9'000);
}

TEST(CliLock, CtrlCStopsTheWaitAtOnce)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    // Taken first: reading a file drops this process's locks on it.
    const auto before = FolderSnapshot::take(player.path());
    const Holder holder(player.device().databasePath(DatabaseFile::Dynamic));
    ASSERT_TRUE(holder.ok());

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(
        CliProcess::binary(),
        {QStringLiteral("clean"), QString::fromStdString(player.path()), QStringLiteral("--yes")});
    ASSERT_TRUE(process.waitForStarted());
    // Long enough to be waiting on the lock, well short of giving up.
    ASSERT_FALSE(process.waitForFinished(1'500)) << process.readAllStandardError().toStdString();
    QElapsedTimer timer;
    timer.start();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // The 5 seconds only keep the test from hanging; the limit that counts is the 2 seconds
    // checked next.
    ASSERT_TRUE(process.waitForFinished(5'000));
    EXPECT_LT(timer.elapsed(), 2'000);
    // A process ended by the signal's default action would report CrashExit, so this shows that
    // SIGINT was caught and the command left by itself. The exit code follows the shell's custom
    // of 128 plus the signal number: 128 + 2 = 130.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(process.readAllStandardError().contains("cancelled; nothing was changed"));
    EXPECT_EQ(FolderSnapshot::take(player.path()), before);
}

// A cable pulled during a write leaves a hot journal; the scan shows the library as it was
// before, says so, and writes nothing.
TEST(CliLock, AnInterruptedWriteIsShownAsBeforeItAndSaidSo)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    const std::string library = player.device().databasePath(DatabaseFile::Library);
    const CliRun clean =
        CliProcess().run({QStringLiteral("scan"), QString::fromStdString(player.path())});
    ASSERT_EQ(clean.exitCode, 0) << clean.err;

    QTemporaryDir cutOff;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(library.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A cache of one page cannot hold these changes, so SQLite writes changed pages to the
        // database file before any commit, with the old pages saved in the journal. Each random
        // genre is 6,000 characters long, which makes sure that many pages are touched.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA cache_size=1; BEGIN; DELETE FROM item; "
                               "UPDATE genre_map SET genre=hex(randomblob(3000));"
                               "INSERT INTO genre_map (id, genre) SELECT id+1000, "
                               "hex(randomblob(3000)) FROM genre_map;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        std::error_code error;
        // The copy has to be made while the transaction is open: it then holds half-written pages
        // and their journal, with no process locking them.
        fs::copy(player.path(), cutOff.path().toStdString() + "/player",
                 fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    const std::string folder = cutOff.path().toStdString() + "/player";
    // Without the journal the copy would not be an interrupted write, and the checks below would
    // prove nothing about one.
    ASSERT_TRUE(
        fs::exists(folder + "/iPod_Control/iTunes/iTunes Library.itlp/Library.itdb-journal"));
    const auto before = FolderSnapshot::take(folder);

    const CliRun run = CliProcess().run({QStringLiteral("scan"), QString::fromStdString(folder)});
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.errLines(), QStringList{QString::fromUtf8(interruptedNotice)});
    // The same tracks and groups as before the write, under the other folder's name.
    const std::string expected =
        clean.out.substr(clean.out.find('\n')); // everything after the heading's first line
    EXPECT_EQ(run.out.substr(run.out.find('\n')), expected);
    // The snapshot includes the journal, so the scan may neither roll it back on disk nor delete
    // it.
    EXPECT_EQ(FolderSnapshot::take(folder), before);
}

} // namespace
} // namespace sorrel::test
