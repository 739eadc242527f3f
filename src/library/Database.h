// SQLite access for the player's library databases: connections and result rows that clean up after
// themselves.
#pragma once

#include <QLoggingCategory>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace sorrel::db {

// How a database file is opened. Reading must never create a file on the user's player,
// and deleting must never create one either; only the fixture kit creates databases.
enum class OpenMode {
    ReadOnly,
    ReadWrite,       // an existing file only
    ReadWriteCreate, // creates a missing file (fixtures and tools only)
    // An existing file only, on a connection whose ATTACH takes "file:" URIs, so that an
    // attached database can be asked for with mode=rw and is never created either.
    ReadWriteAttaching,
};

// What a statement does while another program holds the database: it waits, pausing a little
// longer each time, until the lock goes, the limit has passed or canceled() says stop. waiting
// is told true when a wait begins and false when it has ended.
struct WaitPolicy {
    std::chrono::milliseconds limit{10'000};
    std::function<bool()> canceled;
    std::function<void(bool waiting)> waiting;
};

// One wait for another program's lock. The pause grows from 1 ms to 100 ms, so that a short
// lock costs little time and a long one little processor; a cancel is seen within 10 ms.
class BusyWait {
public:
    explicit BusyWait(const WaitPolicy* policy);
    ~BusyWait();
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    // Pauses before the next try: SQLITE_OK (0) to try again, SQLITE_INTERRUPT when cancelled,
    // SQLITE_BUSY when the limit has passed.
    int pause();

private:
    bool canceled() const;

    const WaitPolicy* policy;
    bool told = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::milliseconds step{1};
};

// Why an operation failed: SQLite's extended result code and message. SQLITE_BUSY after the
// wait gave up, SQLITE_INTERRUPT when it was cancelled.
struct Failure {
    int code = 0;
    std::string message;

    explicit operator bool() const { return code != 0; }
};

// The rows of one query. Reads take a column name (matched without regard to case) or an
// index from column(); a NULL, a missing column and invalid UTF-8 read as "none".
class Rows {
public:
    Rows() = default;
    ~Rows();
    Rows(Rows&& other) noexcept;
    Rows& operator=(Rows&& other) noexcept;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // False for the "no rows" result of a statement that could not be prepared.
    bool valid() const { return statement != nullptr; }

    // Steps to the next row; false at the end, after a step error (logged) and on no rows.
    bool next();
    // The step error that ended the rows; none at their end or while rows remain.
    const Failure& failure() const { return stepFailure; }

    // Index of a column by name, the later one when two names are equal without case;
    // -1 (and a diagnostic line) when the result has no such column.
    int column(std::string_view name) const;

    std::optional<std::string> text(int index) const;
    std::optional<std::string> text(std::string_view name) const { return text(column(name)); }
    // text() without the copy: the bytes stay valid until the next step or close.
    std::optional<std::string_view> textView(int index) const;
    // Room for the decimal digits of any 64-bit integer, with its sign.
    using Digits = std::array<char, 20>;
    // textView() of a column that holds integers most often, such as a pid: an integer's
    // digits are written into digits rather than by SQLite into the row, which costs it an
    // allocation per value. The text is the same; it stays valid as long as digits, or the
    // row when the value is not an integer.
    std::optional<std::string_view> integerTextView(int index, Digits& digits) const;
    // safeStringForColumn: the text, or "" where text() gives none.
    std::string textOrEmpty(int index) const;
    std::string textOrEmpty(std::string_view name) const { return textOrEmpty(column(name)); }
    // The low 32 bits of SQLite's integer value; 0 for NULL or a missing column.
    int32_t int32(int index) const { return static_cast<int32_t>(int64(index)); }
    int32_t int32(std::string_view name) const { return int32(column(name)); }
    int64_t int64(int index) const;
    int64_t int64(std::string_view name) const { return int64(column(name)); }
    bool boolean(int index) const { return int32(index) != 0; }
    bool boolean(std::string_view name) const { return int32(name) != 0; }
    bool isNull(int index) const;

    // Finishes and releases the statement; harmless when already finished.
    void close();

private:
    friend class Connection;
    Rows(sqlite3_stmt* statement, std::string sql, const WaitPolicy* policy);
    void indexColumns();

    sqlite3_stmt* statement = nullptr;
    std::string sql;
    const WaitPolicy* policy = nullptr; // the connection's; it outlives its rows
    Failure stepFailure;
    std::vector<std::string> lowerNames; // column names in lower case, by index
    bool finished = false;
};

// One connection, used on one thread only.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // True on success, also when already open. A failure is logged with SQLite's result code.
    bool open(const std::string& path, OpenMode mode);
    bool isOpen() const { return handle != nullptr; }
    // The path it was opened with.
    const std::string& filePath() const { return path; }

    // How this connection's statements wait for another program's lock; by default at most
    // 10 s, with no cancel.
    void setWaitPolicy(WaitPolicy policy);
    // Why the last open, query or update failed; none after one that succeeded.
    const Failure& failure() const { return lastFailure; }

    // Prepares the statement and binds every parameter as UTF-8 text, by position.
    // The result is invalid (no rows) when the statement cannot be prepared.
    Rows query(const std::string& sql, const std::vector<std::string>& parameters = {});

    // The named columns of a table's rows, in the order of a whole-table scan, as the rows of
    // "SELECT * FROM table" would give them: a column the table lacks is missing from the rows
    // too. SQLite then reads only those columns of each row, which for a wide table is most of
    // the time a scan takes. condition, when given, is the WHERE clause.
    Rows queryColumns(std::string_view table, std::span<const std::string_view> columns,
                      std::string_view condition = {});

    // Prepares, binds and steps to the end in autocommit mode. True when the statement completed.
    bool update(const std::string& sql, const std::vector<std::string>& parameters = {});

    // Liveness check: open, and "select name from sqlite_master where type='table'" prepares.
    bool isAlive();

    // Closes the connection; a closed connection counts as closed.
    void close();

    sqlite3* raw() const { return handle; }

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<std::string>& parameters);

    sqlite3* handle = nullptr;
    std::string path;
    // Held by pointer so that rows keep reaching it when the connection moves.
    std::unique_ptr<WaitPolicy> policy = std::make_unique<WaitPolicy>();
    Failure lastFailure;
};

// Whether the code means that another program holds the database (SQLITE_BUSY or SQLITE_LOCKED).
bool isBusyCode(int code);

} // namespace sorrel::db
