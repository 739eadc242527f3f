// SQLite access for the player's library databases: connections and result rows that clean up after
// themselves.
#pragma once

#include <QLoggingCategory>

#include <cstdint>
#include <optional>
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

    // Index of a column by name, the later one when two names are equal without case;
    // -1 (and a diagnostic line) when the result has no such column.
    int column(std::string_view name) const;

    std::optional<std::string> text(int index) const;
    std::optional<std::string> text(std::string_view name) const { return text(column(name)); }
    // text() without the copy: the bytes stay valid until the next step or close.
    std::optional<std::string_view> textView(int index) const;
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

    // The step error that ended the rows early, as SQLite's result code and message; 0 and ""
    // when the rows ended normally or have not ended yet.
    int errorCode() const { return stepError; }
    const std::string& errorMessage() const { return stepErrorMessage; }

private:
    friend class Connection;
    Rows(sqlite3_stmt* statement, std::string sql);
    void indexColumns();

    sqlite3_stmt* statement = nullptr;
    std::string sql;
    std::vector<std::string> lowerNames; // column names in lower case, by index
    bool finished = false;
    int stepError = 0;
    std::string stepErrorMessage;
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

    // Prepares the statement and binds every parameter as UTF-8 text, by position.
    // The result is invalid (no rows) when the statement cannot be prepared.
    Rows query(const std::string& sql, const std::vector<std::string>& parameters = {});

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
};

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

} // namespace sorrel::db
