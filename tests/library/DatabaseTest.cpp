// Tests of the database layer against fixture devices: reads, diagnostics, the busy rule, open
// modes.
#include "library/Database.h"

#include "DeviceBuilder.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sorrel::db {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;

// Collects the lines written to the database layer's logging category while it lives.
class LogCapture {
public:
    // Qt's message handler is a plain function pointer with no user data, so the mutex and the
    // lines are static and shared by every instance. Each construction therefore clears what an
    // earlier test left behind. Keep only one alive at a time: a second would empty the lines of
    // the first and take over its messages.
    LogCapture()
    {
        std::lock_guard lock(mutex);
        lines.clear();
        previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }

    // Returns a copy made under the lock, so the caller can walk the lines while another thread is
    // still logging.
    static std::vector<std::string> captured()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
    // True when a captured line contains every one of the fragments.
    static bool has(std::initializer_list<std::string> fragments)
    {
        // The fragments may stand in any order but must share one line: a column name in one
        // message and its statement in another do not count as a match.
        for (const std::string& line : captured()) {
            bool all = true;
            for (const std::string& fragment : fragments)
                all = all && line.find(fragment) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }

private:
    // Messages of other categories are dropped rather than passed to the previous handler, so they
    // do not reach the test output while a capture lives.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // The category can be null, and strcmp must not be given a null pointer.
        if (!context.category || std::strcmp(context.category, "sorrel.db") != 0)
            return;
        std::lock_guard lock(mutex);
        lines.push_back(message.toStdString());
    }

    static inline std::mutex mutex;
    static inline std::vector<std::string> lines;
    QtMessageHandler previous = nullptr;
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder
// and databases and can alter the schema without affecting the others.
class DatabaseTest : public testing::Test {
protected:
    std::string libraryPath() const { return device.databasePath(DatabaseFile::Library); }

    // A read-only connection to the fixture's Library.itdb, as the loader opens it.
    Connection openLibrary()
    {
        Connection connection;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. When the open
        // fails, the caller gets a closed connection and a recorded failure.
        EXPECT_TRUE(connection.open(libraryPath(), OpenMode::ReadOnly));
        return connection;
    }

    int64_t addTrack(FixtureTrack track = {}) { return device.addTrack(track); }
    // A failed ASSERT here leaves only this helper; the calling test runs on with the failure
    // recorded, and the streamed statement shows which change did not apply.
    void sql(const std::string& statement)
    {
        ASSERT_TRUE(device.exec(DatabaseFile::Library, statement)) << statement;
    }

    // The folder must stay declared before the device: members are initialised in this order and
    // the device takes its path from the folder. On destruction the device goes first, while the
    // folder still exists.
    QTemporaryDir folder;
    DeviceBuilder device{folder.path().toStdString()};
};

TEST_F(DatabaseTest, ColumnNamesMatchWithoutCase)
{
    FixtureTrack track;
    track.title = "Hello";
    track.year = 1999;
    addTrack(track);
    sql("ALTER TABLE item RENAME COLUMN title TO TiTLe");
    sql("ALTER TABLE item RENAME COLUMN year TO YEAR");

    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT * FROM item;");
    ASSERT_TRUE(rows.next());
    for (const char* asked : {"title", "TITLE", "Title"})
        EXPECT_EQ(rows.text(asked), "Hello") << asked;
    EXPECT_EQ(rows.int32("year"), 1999);
    EXPECT_EQ(rows.column("title"), rows.column("TITLE"));

    // Of two columns equal without case, the later one is read.
    Rows twins = connection.query("SELECT 1 AS pid, 2 AS PID, 3 AS Pid");
    ASSERT_TRUE(twins.next());
    // An exact match gets no preference: index 0 is named "pid" to the letter, yet index 2 is read
    // and gives 3.
    EXPECT_EQ(twins.int32("pid"), 3);
    EXPECT_EQ(twins.column("PID"), 2);
}

TEST_F(DatabaseTest, NullReadsAsNoneEmptyZeroAndFalse)
{
    FixtureTrack track;
    // An empty optional stands for NULL in the fixture's row, unlike an empty string, which would
    // be stored as text.
    track.title.reset();
    track.dateAdded.reset();
    addTrack(track);
    sql("UPDATE item SET is_compilation = NULL");
    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT title, date_modified, is_compilation FROM item");
    ASSERT_TRUE(rows.next());
    for (const char* column : {"title", "date_modified", "is_compilation"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(rows.isNull(rows.column(column)));
        // text() keeps NULL apart from an empty string, while textOrEmpty() folds the two
        // together. Callers that must tell them apart need the first.
        EXPECT_EQ(rows.text(column), std::nullopt);
        EXPECT_EQ(rows.textOrEmpty(column), "");
        EXPECT_EQ(rows.int32(column), 0);
        EXPECT_EQ(rows.int64(column), 0);
        EXPECT_FALSE(rows.boolean(column));
    }
}

TEST_F(DatabaseTest, TextWithInvalidUtf8ReadsAsNone)
{
    const int64_t bad = addTrack();
    const int64_t good = addTrack();
    // The cast stores the bytes unchecked. 41 and 42 are plain letters, but C3 opens a two-byte
    // sequence and 28 cannot continue it.
    sql("UPDATE item SET title = CAST(X'4142C328' AS TEXT) WHERE pid = " + std::to_string(bad));
    sql("UPDATE item SET title = 'Ёлка 🎵' WHERE pid = " + std::to_string(good));

    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT title FROM item WHERE pid = ?", {std::to_string(bad)});
    ASSERT_TRUE(rows.next());
    // The whole value is refused; the valid letters ahead of the bad bytes are not returned as a
    // shortened title.
    EXPECT_EQ(rows.text("title"), std::nullopt);
    EXPECT_EQ(rows.textOrEmpty("title"), "");
    EXPECT_FALSE(rows.isNull(0)) << "the value is there, only its bytes are rejected";

    Rows fine = connection.query("SELECT title FROM item WHERE pid = ?", {std::to_string(good)});
    ASSERT_TRUE(fine.next());
    EXPECT_EQ(fine.text("title"), "Ёлка 🎵");
}

TEST_F(DatabaseTest, NumbersReadAsTextAndIntegers)
{
    FixtureTrack track;
    // A pid of this size needs all 64 bits, since a double holds integers exactly only up to 2^53.
    // A detour through floating point would change the last digits.
    track.pid = -9220509238817229203;
    track.durationMs = 90279.0;
    addTrack(track);
    const struct {
        int64_t stored;
        int32_t low32;
    } values[] = {
        {4294967301LL, 5}, // 2^32 + 5
        {4294967295LL, -1}, {2147483648LL, INT32_MIN}, {-4294967296LL, 0}, {-7, -7},
    };

    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT pid, total_time_ms FROM item");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text("pid"), "-9220509238817229203");
    EXPECT_EQ(rows.int64("pid"), -9220509238817229203);
    EXPECT_EQ(rows.int64("total_time_ms"), 90279) << "REAL milliseconds read as an integer";
    // Only one step was taken, so the statement may still hold a read lock. It is closed before
    // sql() writes to the same file, which that lock could otherwise block.
    rows.close();

    // int32() keeps the low 32 bits instead of clamping: 4294967295 is 2^32 - 1, all ones, and
    // reads as -1, while 2147483648 is 2^31 and reads as INT32_MIN.
    for (const auto& v : values) {
        sql("UPDATE item SET year = " + std::to_string(v.stored));
        Rows year = connection.query("SELECT year FROM item");
        ASSERT_TRUE(year.next());
        EXPECT_EQ(year.int32("year"), v.low32) << v.stored;
        EXPECT_EQ(year.int64("year"), v.stored);
        // The truth value follows the low 32 bits too, so -4294967296 reads as false although the
        // stored number is not zero.
        EXPECT_EQ(year.boolean("year"), v.low32 != 0) << v.stored;
        EXPECT_EQ(year.text("year"), std::to_string(v.stored));
    }
}

TEST_F(DatabaseTest, MissingTableGivesNoRows)
{
    addTrack();
    sql("DROP TABLE genre_map");
    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT * FROM genre_map");
    // The rows of a statement that could not be prepared are still an object to call: next() keeps
    // returning false and the getters answer as they do for NULL.
    EXPECT_FALSE(rows.valid());
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(rows.text("genre"), std::nullopt);
    EXPECT_EQ(rows.int64("id"), 0);
    rows.close();
    // The connection is still good for the next query.
    Rows items = connection.query("SELECT * FROM item;");
    EXPECT_TRUE(items.next());
}

TEST_F(DatabaseTest, MissingColumnIsLoggedAndReadsAsNull)
{
    addTrack();
    // The capture starts before the connection is used, so that the message about the missing
    // column cannot come too early to be seen.
    LogCapture log;
    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT * FROM item;");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.column("no_such_column"), -1);
    EXPECT_EQ(rows.text("no_such_column"), std::nullopt);
    EXPECT_EQ(rows.textOrEmpty("no_such_column"), "");
    EXPECT_EQ(rows.int32("no_such_column"), 0);
    EXPECT_EQ(rows.int64("no_such_column"), 0);
    EXPECT_FALSE(rows.boolean("no_such_column"));
    // Treating -1 as NULL lets callers pass the result of column() straight on without checking
    // whether the column exists. An index beyond the last column gets the same answer.
    EXPECT_TRUE(rows.isNull(-1));
    EXPECT_TRUE(rows.isNull(rows.column("pid") + 1000));
    EXPECT_TRUE(LogCapture::has({"no_such_column", "SELECT * FROM item;"}));
}

// The named columns come in the table's own order even where an index holds every one of
// them; a column the table lacks is missing from the rows as from a whole-row query's, and a
// table that is not there gives no rows and its failure.
TEST_F(DatabaseTest, QueryColumnsReadsTheNamedColumnsInTableOrder)
{
    // The rows are inserted out of rank order on purpose. The index holds both queried columns, so
    // a scan of it alone would give a, b, c, while the table's order is c, a, b.
    sql("CREATE TABLE pairs (name TEXT, rank INTEGER, note TEXT);"
        "CREATE INDEX pairs_by_rank ON pairs (rank, name);"
        "INSERT INTO pairs VALUES ('c', 3, 'x'), ('a', 1, 'y'), ('b', 2, 'z');");
    LogCapture log;
    Connection connection = openLibrary();
    // The request differs from the table in letter case and in order, and names one column that
    // does not exist.
    const std::string_view asked[] = {"RANK", "name", "missing"};
    Rows rows = connection.queryColumns("pairs", asked);
    ASSERT_TRUE(rows.valid());
    // This column exists in the table but was not asked for, so it must be absent from the result.
    EXPECT_EQ(rows.column("note"), -1);
    EXPECT_EQ(rows.column("missing"), -1);
    std::vector<std::string> names;
    std::vector<int64_t> ranks;
    while (rows.next()) {
        names.push_back(rows.textOrEmpty(rows.column("name")));
        ranks.push_back(rows.int64(rows.column("rank")));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(ranks, (std::vector<int64_t>{3, 1, 2}));
    EXPECT_FALSE(rows.failure());

    // The third argument narrows the rows by a condition. The inserts gave c, a and b the rowids
    // 1, 2 and 3, so c drops out.
    Rows ranged = connection.queryColumns("pairs", asked, "rowid >= 2");
    std::vector<std::string> later;
    while (ranged.next())
        later.push_back(ranged.textOrEmpty(ranged.column("name")));
    EXPECT_EQ(later, (std::vector<std::string>{"a", "b"}));

    Rows none = connection.queryColumns("no_such_table", asked);
    EXPECT_FALSE(none.valid());
    // No statement was prepared, so the reason for the failure is read from the connection.
    EXPECT_NE(connection.failure().message.find("no such table"), std::string::npos);
}

// Whatever a value is stored as, its text is the one SQLite gives.
TEST_F(DatabaseTest, IntegerTextIsTheTextSqliteGives)
{
    // The column has no declared type, so SQLite converts nothing on insert: 4200000.0 stays a
    // REAL and '0012' keeps its leading zeros as text. The two extremes are the longest integers
    // to write out.
    sql("CREATE TABLE mixed (value);"
        "INSERT INTO mixed VALUES (0), (-9223372036854775808), (9223372036854775807), (42), "
        "(-7), (4200000.0), ('0012'), (NULL), (x'ff');");
    Connection connection = openLibrary();
    Rows rows = connection.query("SELECT value, value FROM mixed");
    size_t count = 0;
    Rows::Digits digits{};
    while (rows.next()) {
        ++count;
        // The second column is read first, so that SQLite's conversion cannot reach the first.
        const std::optional<std::string_view> fromSqlite = rows.textView(1);
        // Both sides are optionals, so the NULL row is compared as well: none must equal none.
        EXPECT_EQ(rows.integerTextView(0, digits), fromSqlite) << "row " << count;
    }
    // Without this count a loop that stopped early, or never ran, would pass with its comparisons
    // unmade.
    EXPECT_EQ(count, 9u);
}

TEST_F(DatabaseTest, FailedStepIsLoggedAndEndsTheRows)
{
    addTrack();
    LogCapture log;
    Connection connection = openLibrary();
    // abs() of the smallest integer fails while stepping, not while preparing.
    const std::string failing = "SELECT abs(-9223372036854775807 - 1) FROM item";
    Rows rows = connection.query(failing);
    // Preparing succeeds because the overflow shows only when the value is computed: the smallest
    // 64-bit integer has no positive counterpart. Valid rows are thus no promise that stepping
    // will work.
    ASSERT_TRUE(rows.valid());
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.next()) << "finished rows stay finished";
    EXPECT_TRUE(LogCapture::has({failing}));
}

TEST_F(DatabaseTest, FailedUpdateIsLoggedAndReported)
{
    LogCapture log;
    Connection connection;
    ASSERT_TRUE(connection.open(libraryPath(), OpenMode::ReadWrite));
    const std::string insert = "INSERT INTO genre_map (id, genre) VALUES (?, ?)";
    EXPECT_TRUE(connection.update(insert, {"7", "Jazz"}));
    EXPECT_FALSE(connection.update(insert, {"7", "Blues"})) << "the id is taken";
    EXPECT_TRUE(LogCapture::has({insert}));
    // These two statements fail at preparation, unlike the duplicate id, which fails only when the
    // insert runs.
    EXPECT_FALSE(connection.update("INSERT INTO no_such_table VALUES (1)"));
    EXPECT_FALSE(connection.update("this is not SQL"));
}

TEST_F(DatabaseTest, UpdateBindsTextParametersLiterally)
{
    const int64_t keep = addTrack();
    const int64_t drop = addTrack();
    Connection connection;
    ASSERT_TRUE(connection.open(libraryPath(), OpenMode::ReadWrite));

    // A pid bound as text still matches the integer column, as the deletion relies on.
    EXPECT_TRUE(connection.update("DELETE FROM item WHERE pid = ?", {std::to_string(drop)}));
    // Pasted into the statement, the single quote would end the literal and the rest would be read
    // as SQL. As a bound value it must come back character for character.
    const std::string tricky = "O'Brien\"; DROP TABLE item; --";
    EXPECT_TRUE(connection.update("UPDATE item SET title = ?, artist = ? WHERE pid = ?",
                                  {tricky, "Ünïcode", std::to_string(keep)}));

    Rows rows = connection.query("SELECT pid, title, artist FROM item");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.int64("pid"), keep);
    EXPECT_EQ(rows.text("title"), tricky);
    EXPECT_EQ(rows.text("artist"), "Ünïcode");
    // Exactly one row is left, so the delete took only the pid it was given and the table survived
    // the title.
    EXPECT_FALSE(rows.next());
}

TEST_F(DatabaseTest, QueryBindsParametersByPosition)
{
    // The two tracks mirror each other. If the parameters were bound in the wrong order, the query
    // would still find a row, but with the title "A".
    FixtureTrack track;
    track.title = "A";
    track.artist = "B";
    addTrack(track);
    track.title = "B";
    track.artist = "A";
    addTrack(track);
    Connection connection = openLibrary();
    Rows rows =
        connection.query("SELECT title FROM item WHERE title = ? AND artist = ?", {"B", "A"});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text("title"), "B");
    EXPECT_FALSE(rows.next());
}

// A player's database may be held by another process for a moment; reads and deletes wait.
// A connection that has not read the schema yet meets the lock while preparing; one that has,
// while stepping.
TEST_F(DatabaseTest, WaitsWhileAnotherConnectionHoldsTheWriteLock)
{
    addTrack();
    const struct {
        bool writing;
        bool schemaRead;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.writing ? "update" : "read")
                                        << (c.schemaRead ? ", schema read" : ", fresh"));
        Connection connection;
        ASSERT_TRUE(
            connection.open(libraryPath(), c.writing ? OpenMode::ReadWrite : OpenMode::ReadOnly));
        if (c.schemaRead) {
            // Preparing this query makes the connection read the schema. The temporary rows are
            // gone at the end of the statement, before the other thread asks for its exclusive
            // lock.
            ASSERT_TRUE(connection.query("SELECT * FROM genre_map").valid());
        }

        std::mutex mutex;
        std::condition_variable changed;
        bool locked = false;
        std::atomic<bool> committed = false;
        std::thread holder([&] {
            Connection other;
            // Checks in this thread are EXPECT: an ASSERT would leave the lambda before locked is
            // set, and the main thread would wait for it forever.
            EXPECT_TRUE(other.open(libraryPath(), OpenMode::ReadWrite));
            EXPECT_TRUE(other.update("BEGIN EXCLUSIVE"));
            // OR REPLACE is needed because the read cases leave row 100 in place; a plain insert
            // could then fail on the id already there.
            EXPECT_TRUE(
                other.update("INSERT OR REPLACE INTO genre_map (id, genre) VALUES (100, 'Held')"));
            {
                std::lock_guard lock(mutex);
                locked = true;
            }
            changed.notify_all();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Set before the commit, not after it. The waiting delete may finish the moment the
            // lock is released, and could otherwise see false although it had waited correctly.
            committed = true;
            EXPECT_TRUE(other.update("COMMIT"));
        });
        {
            std::unique_lock lock(mutex);
            // The predicate covers a notification sent before this wait begins, as well as
            // spurious wake-ups.
            changed.wait(lock, [&] { return locked; });
        }

        if (c.writing) {
            EXPECT_TRUE(connection.update("DELETE FROM genre_map WHERE id = ?", {"100"}));
            EXPECT_TRUE(committed);
        } else {
            Rows rows = connection.query("SELECT genre FROM genre_map WHERE id = 100");
            // Kept in a variable instead of asserted: an early return would destroy a thread that
            // is still joinable, which ends the whole process.
            const bool read = rows.next();
            EXPECT_TRUE(read) << "the read gave up instead of waiting";
            if (read) {
                EXPECT_EQ(rows.text("genre"), "Held") << "the read did not wait for the commit";
            }
        }
        holder.join();
    }
    Connection check = openLibrary();
    Rows rows = check.query("SELECT count(*) AS n FROM genre_map WHERE id = 100");
    ASSERT_TRUE(rows.next());
    // The last case was an update, so its delete must have removed the row that the holder had
    // just committed.
    EXPECT_EQ(rows.int32("n"), 0);
}

// A lock that another program keeps used to be waited for without end. The wait now ends at
// its limit, or at once on a cancel, and says when it begins and ends.
TEST_F(DatabaseTest, AWaitForAnotherProgramsLockEndsAtItsLimitOrOnCancel)
{
    addTrack();
    Connection holder;
    ASSERT_TRUE(holder.open(libraryPath(), OpenMode::ReadWrite));
    // The lock is held through all four cases and released only after the loop, so no attempt can
    // succeed by waiting; each must end through its own policy.
    ASSERT_TRUE(holder.update("BEGIN EXCLUSIVE"));
    const struct {
        bool writing;
        bool cancel;
        int expected;
    } cases[] = {{false, false, SQLITE_BUSY},
                 {false, true, SQLITE_INTERRUPT},
                 {true, false, SQLITE_BUSY},
                 {true, true, SQLITE_INTERRUPT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.writing ? "update" : "read") << (c.cancel ? ", cancelled" : ", limit"));
        const auto start = std::chrono::steady_clock::now();
        std::vector<bool> told;
        WaitPolicy policy;
        // The two ways out are kept far apart. With a cancel after 50 ms and a limit of 60 s, an
        // end within 5 s can only come from the cancel; in the other cases canceled() stays false
        // and only the 300 ms limit applies.
        policy.limit = std::chrono::milliseconds(c.cancel ? 60'000 : 300);
        policy.canceled = [&] {
            return c.cancel &&
                   std::chrono::steady_clock::now() - start > std::chrono::milliseconds(50);
        };
        // The whole wait must be told as one pair, true and then false, however many times the
        // lock is tried in between.
        policy.waiting = [&told](bool waiting) { told.push_back(waiting); };
        Connection connection;
        ASSERT_TRUE(
            connection.open(libraryPath(), c.writing ? OpenMode::ReadWrite : OpenMode::ReadOnly));
        connection.setWaitPolicy(policy);
        int code = 0;
        if (c.writing) {
            EXPECT_FALSE(connection.update("DELETE FROM genre_map"));
            code = connection.failure().code;
        } else {
            Rows rows = connection.query("SELECT * FROM item;");
            EXPECT_FALSE(rows.next());
            // The failure lies where the lock was met: on the connection if the statement could
            // not be prepared, on the rows if it was prepared and then failed while stepping.
            code = rows.valid() ? rows.failure().code : connection.failure().code;
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        // SQLite may return an extended code, whose low byte is the primary one: 517, a kind of
        // busy, is 2 * 256 + 5, and the mask leaves 5, SQLITE_BUSY.
        EXPECT_EQ(code & 0xff, c.expected);
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        if (c.cancel) {
            EXPECT_LT(waited, std::chrono::seconds(5));
        } else {
            EXPECT_GE(waited, std::chrono::milliseconds(300));
        }
    }
    ASSERT_TRUE(holder.update("COMMIT"));
}

TEST(DatabaseOpen, MissingFileIsNeverCreatedUnlessAsked)
{
    QTemporaryDir folder;
    const struct {
        OpenMode mode;
        bool opens;
    } cases[] = {
        {OpenMode::ReadOnly, false},
        {OpenMode::ReadWrite, false},
        {OpenMode::ReadWriteCreate, true},
    };
    for (const auto& c : cases) {
        // The mode's number goes into the file name, so the file made by the creating mode cannot
        // be mistaken for the work of another.
        const std::string path = (fs::path(folder.path().toStdString()) /
                                  ("missing" + std::to_string(static_cast<int>(c.mode)) + ".itdb"))
                                     .string();
        SCOPED_TRACE(path);
        LogCapture log;
        Connection connection;
        EXPECT_EQ(connection.open(path, c.mode), c.opens);
        EXPECT_EQ(connection.isOpen(), c.opens);
        EXPECT_EQ(connection.isAlive(), c.opens);
        connection.close();
        std::error_code error;
        EXPECT_EQ(fs::exists(path, error), c.opens);
        EXPECT_EQ(LogCapture::has({path}), !c.opens) << "a failed open is logged";
    }
    std::error_code error;
    // Three opens were tried and one may create a file, so one entry is expected. If the folder
    // cannot be listed, the error overload gives an end iterator and the count is 0, which fails
    // the check instead of throwing.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path().toStdString(), error),
                            fs::directory_iterator()),
              1)
        << "no journal or other file is left behind";
}

TEST_F(DatabaseTest, ReadOnlyConnectionWritesNothing)
{
    addTrack();
    std::error_code error;
    // The modification time is compared as well as the rows, since a write that left the rows
    // unchanged would not show in a query.
    const auto before = fs::last_write_time(libraryPath(), error);
    Connection connection = openLibrary();
    LogCapture log;
    EXPECT_FALSE(connection.update("DELETE FROM item"));
    connection.close();
    EXPECT_EQ(fs::last_write_time(libraryPath(), error), before);
    Connection check = openLibrary();
    Rows rows = check.query("SELECT * FROM item;");
    EXPECT_TRUE(rows.next());
}

TEST_F(DatabaseTest, LivenessAndClose)
{
    Connection never;
    EXPECT_FALSE(never.isAlive());
    never.close();
    EXPECT_FALSE(never.isOpen());

    Connection connection = openLibrary();
    EXPECT_TRUE(connection.isAlive());
    EXPECT_TRUE(connection.open(libraryPath(), OpenMode::ReadOnly)) << "already open";
    Rows rows = connection.query("SELECT * FROM item;");
    connection.close(); // rows still open: the close must neither fail nor hang
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(connection.isAlive());
    connection.close();
    EXPECT_FALSE(connection.isOpen());
    // Rows may outlive the closing of their connection, and closing them afterwards, even twice,
    // must do no harm.
    rows.close();
    rows.close();
    EXPECT_FALSE(rows.next());

    // A file that is not a database opens lazily but is not alive.
    const std::string junk = (fs::path(folder.path().toStdString()) / "junk.itdb").string();
    {
        std::FILE* file = std::fopen(junk.c_str(), "wb");
        ASSERT_TRUE(file);
        std::fputs("this is not a database file, not even close to one........", file);
        std::fclose(file);
    }
    Connection notDatabase;
    // The test accepts a refusal at either point: open() may reject the file, or succeed and leave
    // it to isAlive() to find that the content is no database.
    EXPECT_FALSE(notDatabase.open(junk, OpenMode::ReadOnly) && notDatabase.isAlive());
}

TEST_F(DatabaseTest, ConnectionsAndRowsMoveTheirOwnership)
{
    addTrack();
    addTrack();
    Connection first = openLibrary();
    Connection second = std::move(first);
    EXPECT_FALSE(first.isOpen()); // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_TRUE(second.isAlive());

    Rows rows = second.query("SELECT * FROM item;");
    ASSERT_TRUE(rows.next());
    Rows moved = std::move(rows);
    EXPECT_FALSE(rows.next()); // NOLINT(bugprone-use-after-move)
    // The position moves along with the statement: the first of the two tracks was read before the
    // move, so one row remains and then the end.
    EXPECT_TRUE(moved.next());
    EXPECT_FALSE(moved.next());
    // Assigning over rows already in use must let go of the old statement and take up the new one.
    moved = second.query("SELECT count(*) AS n FROM item");
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.int32("n"), 2);
}

// The layer reads the real player's library as it reads our fixtures.
TEST(DatabaseRealSample, ReadsEveryItemOfARealLibrary)
{
    const std::string path = std::string(SORREL_REAL_FIXTURES_DIR) + "/Library.itdb";
    Connection connection;
    ASSERT_TRUE(connection.open(path, OpenMode::ReadOnly));
    // SQLite's own count is the measure for the loop below, so rows lost while stepping show up as
    // a difference.
    Rows count = connection.query("SELECT count(*) AS n FROM item");
    ASSERT_TRUE(count.next());
    const int expected = count.int32("n");
    count.close();

    Rows rows = connection.query("SELECT * FROM item;");
    int seen = 0;
    int negative = 0;
    bool allTimed = true;
    while (rows.next()) {
        ++seen;
        negative += rows.int64("pid") < 0;
        allTimed = allTimed && rows.int64("total_time_ms") > 0;
        EXPECT_EQ(rows.text("pid"), std::to_string(rows.int64("pid")));
    }
    // With an empty library the equality and the allTimed check would hold without testing
    // anything.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(seen, expected);
    // The sample must contain negative pids, or the sign would go untested in the comparison of
    // text and integer above.
    EXPECT_GT(negative, 0);
    EXPECT_TRUE(allTimed);
}

} // namespace
} // namespace sorrel::db
