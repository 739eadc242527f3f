// sorrel-cli on bad input: one clear line on stderr, a failing exit status, no crash and not a
// byte written, whatever the command.
#include "CliProcess.h"
#include "FolderSnapshot.h"
#include "SampleDevice.h"
#include "SorrelVersion.h"

#include "library/Database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;

// Runs the command-line program on broken folders and malformed command lines, and compares
// snapshots from before and after to show that nothing changed. A folder case builds its damage
// below a temporary root through its prepare function; one parameterized test then runs four
// commands on the folder it returns and expects status 1 with a single error line. Usage cases run
// on an intact sample player instead and expect status 2 with the usage text. Snapshots are taken
// after the preparation, since that step writes below the root itself. The closing tests cover
// help, version and an output that cannot be written.
constexpr const char* libraryPath = "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb";

// Creates missing parents first, so a case can name a deep path in one step. An empty array still
// leaves a file of length zero, which the libraryIsEmpty case relies on.
void writeFile(const fs::path& path, const QByteArray& bytes)
{
    // Taking the error code keeps the call from throwing; a folder that could not be made shows up
    // as a failed open below.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Overwrites the first page of a table, as a bad sector or an interrupted copy would: all of
// it, or only the rows stored at its end, which leaves the page's header intact.
void damageTable(const std::string& database, const char* table, bool rowsOnly)
{
    int64_t rootPage = 0;
    int64_t pageSize = 0;
    {
        // The block confines the connection and its rows, so they are gone before the file's bytes
        // are changed underneath them.
        db::Connection connection;
        ASSERT_TRUE(connection.open(database, db::OpenMode::ReadOnly));
        db::Rows page = connection.query(
            "SELECT rootpage FROM sqlite_master WHERE type='table' AND name=?", {table});
        ASSERT_TRUE(page.next());
        rootPage = page.int64(0);
        db::Rows size = connection.query("PRAGMA page_size");
        ASSERT_TRUE(size.next());
        pageSize = size.int64(0);
    }
    // Page 1 holds SQLite's file header and the schema table. Overwriting it would ruin the whole
    // database instead of the one table under test.
    ASSERT_GT(rootPage, 1);
    QFile file(QString::fromStdString(database));
    // ReadWrite keeps the existing content; WriteOnly alone would truncate the file and lose the
    // pages that must stay intact.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite puts the header and cell pointers at the front of a page and fills in rows from its
    // end. With pages of 4096 bytes, rowsOnly starts at 2048 and spares the front half.
    const int64_t start = rowsOnly ? pageSize / 2 : 0;
    // Pages count from 1, so root page 3 of 4096 bytes begins at 8192; with rowsOnly the write
    // starts at 10240. It ends with the page and leaves the next one alone.
    ASSERT_TRUE(file.seek((rootPage - 1) * pageSize + start));
    file.write(QByteArray(static_cast<int>(pageSize - start), '\xA5'));
}

struct BadInput {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and made
    // of letters and digits.
    const char* name;
    // Prepares the case below the root; answers the folder to hand to the companion.
    std::function<fs::path(const fs::path& root)> prepare;
    const char* message; // part of the one line on stderr
};

// Runs spoil before the copy, so the returned folder already carries the damage. The checks are
// EXPECT because ASSERT needs a function that returns void, and this one returns a path.
fs::path withSamplePlayer(const fs::path& root, const std::function<void(SampleDevice&)>& spoil)
{
    // The sample lives in its own temporary folder; copy it below root so that the case's
    // folder is the one that is checked for changes.
    SampleDevice player;
    EXPECT_TRUE(player.ok());
    spoil(player);
    const fs::path copy = root / "player";
    std::error_code error;
    fs::copy(player.path(), copy, fs::copy_options::recursive, error);
    EXPECT_FALSE(error) << error.message();
    return copy;
}

// Goes from a path that is no folder, through folders without a usable library, to damage in
// single databases. The lambdas run when a test calls prepare, not when the table is built, so
// each case starts in its own root.
const BadInput badInputs[] = {
    {"noSuchFolder", [](const fs::path& root) { return root / "missing"; }, "no such folder"},
    {"aFileInsteadOfAFolder",
     [](const fs::path& root) {
         writeFile(root / "song.mp3", "ID3");
         return root / "song.mp3";
     },
     "not a folder"},
    {"emptyFolder", [](const fs::path& root) { return root; }, "holds no player"},
    {"controlFolderWithoutLibrary",
     [](const fs::path& root) {
         std::error_code error;
         fs::create_directories(root / "iPod_Control/iTunes/iTunes Library.itlp", error);
         return root;
     },
     "holds no supported player"},
    {"olderPlayerWithOnlyITunesDB",
     [](const fs::path& root) {
         writeFile(root / "iPod_Control/iTunes/iTunesDB", "mhbd");
         return root;
     },
     "This player keeps its library only in iTunesDB, which Sorrel does not edit."},
    {"libraryIsAFolder",
     [](const fs::path& root) {
         std::error_code error;
         // Puts a folder exactly where the database file belongs, so a check that the path merely
         // exists would be satisfied.
         fs::create_directories(root / libraryPath, error);
         return root;
     },
     "Library.itdb"},
    {"libraryIsNotADatabase",
     [](const fs::path& root) {
         std::error_code error;
         fs::create_directories(root / "iPod_Control/Music", error);
         // Long enough to hold a database header, but the bytes do not begin with SQLite's
         // signature.
         writeFile(root / libraryPath, QByteArray(8192, 'x'));
         return root;
     },
     "damaged"},
    {"libraryIsEmpty",
     [](const fs::path& root) {
         // SQLite accepts a file of length zero as a database without tables, so opening alone
         // does not reveal this case.
         writeFile(root / libraryPath, QByteArray());
         return root;
     },
     "damaged"},
    {"libraryWithoutTrackTable",
     [](const fs::path& root) {
         return withSamplePlayer(root, [](SampleDevice& player) {
             // The file remains a well-formed database that lacks one table. A failing ASSERT
             // leaves only this lambda: the copy still happens, and the test body stops later at
             // its HasFatalFailure check.
             ASSERT_TRUE(player.device().exec(DatabaseFile::Library, "DROP TABLE item"));
         });
     },
     "damaged"},
    {"libraryWithDamagedTrackTable",
     [](const fs::path& root) {
         return withSamplePlayer(root, [](SampleDevice& player) {
             damageTable(player.device().databasePath(DatabaseFile::Library), "item", false);
         });
     },
     "damaged"},
    {"libraryWithDamagedTrackRows",
     [](const fs::path& root) {
         return withSamplePlayer(root, [](SampleDevice& player) {
             // The page header still looks right here, so the damage shows only once the rows
             // themselves are read.
             damageTable(player.device().databasePath(DatabaseFile::Library), "item", true);
         });
     },
     "damaged"},
    // Damaged play counts would keep the wrong copies, damaged locations leave files behind.
    {"playCountsDamaged",
     [](const fs::path& root) {
         return withSamplePlayer(root, [](SampleDevice& player) {
             // The library stays intact, so the tracks can be read and the failure has to come
             // from the second database.
             damageTable(player.device().databasePath(DatabaseFile::Dynamic), "item_stats", false);
         });
     },
     "damaged: cannot read the play counts"},
    {"locationsDamaged",
     [](const fs::path& root) {
         return withSamplePlayer(root, [](SampleDevice& player) {
             damageTable(player.device().databasePath(DatabaseFile::Locations), "location", false);
         });
     },
     "damaged: cannot read the file locations"},
    // Opened as a file, a FIFO would hold the run up for ever.
    {"playCountsAreAFifo",
     [](const fs::path& root) {
         // The FIFO is put in after the copy, because std::filesystem::copy reports an error for
         // such a file.
         const fs::path folder = withSamplePlayer(root, [](SampleDevice&) {});
         const fs::path dynamic = folder / "iPod_Control/iTunes/iTunes Library.itlp/Dynamic.itdb";
         // mkfifo fails when the name already exists, so the regular file has to go first.
         fs::remove(dynamic);
         EXPECT_EQ(::mkfifo(dynamic.c_str(), 0600), 0);
         return folder;
     },
     "Dynamic.itdb is not a regular file"},
};

class CliBadInputTest : public testing::TestWithParam<BadInput> {};

// The four commands share one folder. As each is checked to leave the root unchanged, the next one
// meets the same damage.
TEST_P(CliBadInputTest, SaysWhatIsWrongInOneLineAndWritesNothing)
{
    QTemporaryDir temporary;
    const fs::path root = temporary.path().toStdString();
    const fs::path folder = GetParam().prepare(root);
    // An ASSERT that fails in a helper returns from that helper only. Without this check the
    // commands would run on a half-prepared folder.
    if (HasFatalFailure())
        return;
    // Covers the root, not just the folder handed over, so a missing folder that gets created or a
    // file written beside the player is noticed too.
    const auto before = FolderSnapshot::take(root.string());

    CliProcess cli;
    const QString path = QString::fromStdString(folder.string());
    const std::vector<QStringList> commands{
        {QStringLiteral("scan"), path},
        {QStringLiteral("scan"), path, QStringLiteral("--json")},
        {QStringLiteral("clean"), path},
        {QStringLiteral("clean"), path, QStringLiteral("--yes")},
    };
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cli.run(arguments);
        // Comes first because the exit status of a crashed process means nothing.
        ASSERT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        // Holds for --json as well: a failed scan leaves no partial document on standard output.
        EXPECT_EQ(run.out, "");
        const QStringList lines = run.errLines();
        // Has to stop the test on a mismatch, since front() below needs a line to exist.
        ASSERT_EQ(lines.size(), 1) << run.err;
        EXPECT_TRUE(lines.front().startsWith(QLatin1String("sorrel-cli: "))) << run.err;
        EXPECT_TRUE(lines.front().contains(QLatin1String(GetParam().message))) << run.err;
        EXPECT_EQ(FolderSnapshot::take(root.string()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, CliBadInputTest, testing::ValuesIn(badInputs),
                         [](const testing::TestParamInfo<BadInput>& testCase) {
                             return testCase.param.name;
                         });

struct UsageCase {
    const char* name;
    // May contain the word FOLDER, which the test replaces with the path of the sample player.
    QStringList arguments;
    // Must follow the program's prefix directly, unlike the message of a BadInput, which may stand
    // anywhere in the line.
    const char* message;
};

class CliUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageTest, ExitsWithTheUsage)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    const auto before = FolderSnapshot::take(player.path());
    QStringList arguments = GetParam().arguments;
    // Replaces the word inside each argument, so clean FOLDER --force becomes clean, the path and
    // --force. Both folders of twoFolders are replaced, and the empty list of noCommand stays
    // empty.
    arguments.replaceInStrings(QStringLiteral("FOLDER"), QString::fromStdString(player.path()));

    const CliRun run = CliProcess().run(arguments);
    ASSERT_FALSE(run.crashed);
    // Status 2 sets a wrong command line apart from status 1, which a bad folder gives.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const QStringList lines = run.errLines();
    ASSERT_GE(lines.size(), 2) << run.err;
    EXPECT_TRUE(
        lines.front().startsWith(QLatin1String("sorrel-cli: ") + QLatin1String(GetParam().message)))
        << run.err;
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Usage: sorrel-cli scan FOLDER"))) << run.err;
    // Matters most for twoFolders, which passes --yes with a valid player: the arguments must be
    // rejected before a deletion starts.
    EXPECT_EQ(FolderSnapshot::take(player.path()), before);
}

// Many rows give a command an option that belongs to another one, so options are checked per
// command. --keep has separate messages for a missing value and for an unknown one such as size.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliUsageTest,
    testing::Values(
        UsageCase{"unknownOption",
                  {QStringLiteral("clean"), QStringLiteral("FOLDER"), QStringLiteral("--force")},
                  "unknown option '--force'"},
        UsageCase{"yesIsForCleanOnly",
                  {QStringLiteral("scan"), QStringLiteral("FOLDER"), QStringLiteral("--yes")},
                  "unknown option '--yes'"},
        UsageCase{"forceIsForUndoOnly",
                  {QStringLiteral("backups"), QStringLiteral("FOLDER"), QStringLiteral("--force")},
                  "unknown option '--force'"},
        UsageCase{"criteriaAreNotForUndo",
                  {QStringLiteral("undo"), QStringLiteral("FOLDER"), QStringLiteral("--no-album")},
                  "unknown option '--no-album'"},
        UsageCase{"keepNeedsARule",
                  {QStringLiteral("scan"), QStringLiteral("FOLDER"), QStringLiteral("--keep")},
                  "--keep needs plays, quality or rating"},
        UsageCase{
            "keepTakesAKnownRule",
            {QStringLiteral("clean"), QStringLiteral("FOLDER"), QStringLiteral("--keep=size")},
            "--keep takes plays, quality or rating, not 'size'"},
        UsageCase{
            "keepIsForScanAndClean",
            {QStringLiteral("undo"), QStringLiteral("FOLDER"), QStringLiteral("--keep=rating")},
            "unknown option '--keep=rating'"},
        UsageCase{"backupNeedsAnId",
                  {QStringLiteral("undo"), QStringLiteral("FOLDER"), QStringLiteral("--backup")},
                  "--backup needs an ID"},
        UsageCase{
            "keepFilesIsForCleanOnly",
            {QStringLiteral("undo"), QStringLiteral("FOLDER"), QStringLiteral("--no-keep-files")},
            "unknown option '--no-keep-files'"},
        UsageCase{"unknownCommand",
                  {QStringLiteral("delete"), QStringLiteral("FOLDER")},
                  "unknown command 'delete'"},
        UsageCase{"noCommand", {}, "missing command"},
        UsageCase{"noFolder", {QStringLiteral("clean"), QStringLiteral("--yes")}, "missing FOLDER"},
        UsageCase{"ejectTakesNoCriteria",
                  {QStringLiteral("eject"), QStringLiteral("FOLDER"), QStringLiteral("--artist")},
                  "unknown option '--artist'"},
        UsageCase{"ejectNeedsAFolder", {QStringLiteral("eject")}, "missing FOLDER"},
        UsageCase{"twoFolders",
                  {QStringLiteral("clean"), QStringLiteral("FOLDER"), QStringLiteral("FOLDER"),
                   QStringLiteral("--yes")},
                  "unexpected argument"}),
    [](const testing::TestParamInfo<UsageCase>& testCase) { return testCase.param.name; });

TEST(CliInformation, HelpAndVersionGoToStandardOutput)
{
    const CliProcess cli;
    const CliRun help = cli.run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // on a match, npos otherwise.
    EXPECT_EQ(help.out.rfind("Usage: sorrel-cli scan FOLDER", 0), 0u) << help.out;

    // No FOLDER is given, so --version has to win over the missing argument that scan would
    // otherwise report.
    const CliRun version = cli.run({QStringLiteral("scan"), QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "sorrel-cli " SORREL_VERSION "\n");
}

// On Linux each write to /dev/full fails as if the disk were full. The program must notice this
// and not end with status 0 after losing its report.
TEST(CliOutput, AReportThatCannotBeWrittenFailsTheRun)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    const QString folder = QString::fromStdString(player.path());
    const auto before = FolderSnapshot::take(player.path());
    const QStringList commands[] = {
        {QStringLiteral("scan"), folder, QStringLiteral("--json")},
        {QStringLiteral("scan"), folder},
        {QStringLiteral("clean"), folder},
        {QStringLiteral("--help")},
    };
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = CliProcess().run(arguments, QStringLiteral("/dev/full"));
        ASSERT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        const QStringList lines = run.errLines();
        ASSERT_FALSE(lines.isEmpty());
        // Looks at the last line, because other messages may come before the failed write.
        EXPECT_TRUE(lines.last().startsWith(QLatin1String("sorrel-cli: cannot write"))) << run.err;
    }
    EXPECT_EQ(FolderSnapshot::take(player.path()), before);
}

} // namespace
} // namespace sorrel::test
