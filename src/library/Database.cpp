// SQLite access with the busy rule, case-blind column names and strict UTF-8 text reads.
#include "library/Database.h"

#include "util/Utf8.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

// Wraps SQLite connections, statements and result rows so that statements meeting a lock held by
// another program pause and retry. Connection::prepare compiles and binds; its statement goes
// either into a Rows, which then owns it, or through update(), which finalizes it itself. Both the
// compile and the steps retry through BusyWait under the connection's wait policy. Failures to
// open, prepare or update land in the connection's failure, whereas an error met while stepping
// rows lands in Rows alone, so a reader has to check both places.
Q_LOGGING_CATEGORY(lcDatabase, "sorrel.db")

namespace sorrel::db {

namespace {

// Folds ASCII letters only, whatever the locale. Bytes of multi-byte UTF-8 characters pass
// unchanged, so a name stays valid UTF-8.
std::string toLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return lower;
}

// Applies the same ASCII folding as toLower without building two strings. The sizes must be
// compared first: this form of std::equal reads as many characters of b as a has.
bool equalFolded(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
               };
               return lower(x) == lower(y);
           });
}

// Writes a name as an SQL identifier, doubling each quote inside it: my"t becomes "my""t", so the
// name cannot end the quoting early.
std::string quotedName(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        quoted.push_back(c);
        if (c == '"')
            quoted.push_back('"');
    }
    quoted.push_back('"');
    return quoted;
}

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Has to run before the next call on db and before db is closed, because sqlite3_errmsg describes
// only the latest call. Cancelled and busy get fixed texts, since those codes can come from
// BusyWait, where SQLite's own message would not tell of the wait.
Failure failureOf(int code, sqlite3* db)
{
    if (code == SQLITE_INTERRUPT)
        return {code, "cancelled while waiting for another program"};
    // The low byte holds the primary code. An extended code such as 261 (SQLITE_BUSY_RECOVERY)
    // gives 261 & 0xff = 5, which is SQLITE_BUSY.
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return {code, "the database is in use by another program"};
    return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// One step of the statement, waiting while another program holds the database: SQLITE_ROW,
// SQLITE_DONE, or the error that ended it (SQLITE_BUSY once the wait gave up, SQLITE_INTERRUPT
// when it was cancelled). A statement that met SQLITE_LOCKED is reset before the next try.
int stepWithWait(sqlite3_stmt* statement, BusyWait& wait)
{
    for (;;) {
        const int code = sqlite3_step(statement);
        if (!isBusyCode(code))
            return code;
        if ((code & 0xff) == SQLITE_LOCKED)
            sqlite3_reset(statement);
        const int waited = wait.pause();
        if (waited != SQLITE_OK)
            return waited;
    }
}

} // namespace

BusyWait::BusyWait(const WaitPolicy* waitPolicy)
    : policy(waitPolicy)
{
}

// Sends the closing false only if pause() ever sent true, so the listener gets a matched pair
// however the wait ended, and nothing when no lock was met.
BusyWait::~BusyWait()
{
    if (told && policy && policy->waiting)
        policy->waiting(false);
}

int BusyWait::pause()
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    // The clock starts at the first busy answer, not at construction, so work done before the lock
    // was met does not use up the limit.
    if (!told) {
        told = true;
        start = now;
        if (policy && policy->waiting)
            policy->waiting(true);
    }
    const milliseconds limit = policy ? policy->limit : milliseconds(10'000);
    const auto end = start + limit;
    // Cancel is checked before the limit, so a wait that is both cancelled and out of time reports
    // the cancel.
    if (canceled())
        return SQLITE_INTERRUPT;
    if (now >= end)
        return SQLITE_BUSY;
    // The pause is cut at the limit, which leaves one last try right at the end before the
    // following call answers busy. The steps run 1, 2, 4 up to 64 ms, 127 ms in all, and then stay
    // at 100 ms.
    const auto until = std::min(now + step, end);
    step = std::min(step * 2, milliseconds(100));
    // Sleeps in slices of at most 10 ms so that canceled() is asked in between; a 64 ms pause
    // takes about seven slices.
    for (auto at = now; at < until; at = steady_clock::now()) {
        std::this_thread::sleep_for(std::min<steady_clock::duration>(until - at, 10ms));
        if (canceled())
            return SQLITE_INTERRUPT;
    }
    return SQLITE_OK;
}

bool BusyWait::canceled() const
{
    return policy && policy->canceled && policy->canceled();
}

bool isBusyCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// ---- Rows ----

Rows::Rows(sqlite3_stmt* preparedStatement, std::string statementSql, const WaitPolicy* waitPolicy)
    : statement(preparedStatement)
    , sql(std::move(statementSql))
    , policy(waitPolicy)
{
    // Needs a non-null statement; the callers build a default Rows when preparing failed.
    indexColumns();
}

Rows::~Rows()
{
    close();
}

// The source loses its statement, so only one object finalizes it. The emptied source then reads
// as invalid and its next() answers false.
Rows::Rows(Rows&& other) noexcept
    : statement(std::exchange(other.statement, nullptr))
    , sql(std::move(other.sql))
    , policy(other.policy)
    , stepFailure(std::move(other.stepFailure))
    , lowerNames(std::move(other.lowerNames))
    , finished(other.finished)
{
}

Rows& Rows::operator=(Rows&& other) noexcept
{
    if (this != &other) {
        // Releases the statement held so far before its pointer is overwritten; otherwise it would
        // never be finalized.
        close();
        statement = std::exchange(other.statement, nullptr);
        sql = std::move(other.sql);
        policy = other.policy;
        stepFailure = std::move(other.stepFailure);
        lowerNames = std::move(other.lowerNames);
        finished = other.finished;
    }
    return *this;
}

void Rows::indexColumns()
{
    const int count = sqlite3_column_count(statement);
    lowerNames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        lowerNames.push_back(toLower(name ? name : ""));
    }
}

bool Rows::next()
{
    // The finished check matters: stepping an SQLite statement again after its end would restart
    // the query and deliver the rows a second time.
    if (!statement || finished)
        return false;
    // Each call gets its own wait, so the limit counts per row and not for the whole result,
    // unlike in update().
    BusyWait wait(policy);
    const int code = stepWithWait(statement, wait);
    if (code == SQLITE_ROW)
        return true;
    finished = true;
    if (code == SQLITE_DONE)
        return false;
    stepFailure = failureOf(code, sqlite3_db_handle(statement));
    // The message and the SQL are filled in by one arg() call, so a "%3" occurring inside the
    // message is not taken for a placeholder.
    qCWarning(lcDatabase).noquote() << QStringLiteral("step failed (%1: %2) for: %3")
                                           .arg(code)
                                           .arg(q(stepFailure.message), q(sql));
    return false;
}

int Rows::column(std::string_view name) const
{
    const std::string lower = toLower(name);
    // Searches from the back so that the later of two equal names wins: for columns "id" and "ID",
    // column("id") gives 1.
    for (int i = static_cast<int>(lowerNames.size()) - 1; i >= 0; --i) {
        if (lowerNames[static_cast<size_t>(i)] == lower)
            return i;
    }
    if (statement) {
        qCWarning(lcDatabase).noquote()
            << QStringLiteral("no column \"%1\" in the result of: %2").arg(q(name), q(sql));
    }
    return -1;
}

bool Rows::isNull(int index) const
{
    // An index of -1 from column() counts as null here and in the other readers, which lets a
    // lookup by name be passed straight on.
    return !statement || index < 0 || index >= static_cast<int>(lowerNames.size()) ||
           sqlite3_column_type(statement, index) == SQLITE_NULL;
}

std::optional<std::string_view> Rows::textView(int index) const
{
    // SQLite answers a NULL value with a null pointer, so no separate type check is needed.
    if (!statement || index < 0 || index >= static_cast<int>(lowerNames.size()))
        return std::nullopt;
    // The text must be fetched before its byte count, because this call may convert the value to
    // UTF-8 and the count is that of the converted text. Using the count also keeps text beyond an
    // embedded zero byte.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    if (!bytes)
        return std::nullopt;
    const std::string_view view(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, index)));
    if (!isValidUtf8(view))
        return std::nullopt;
    return view;
}

std::optional<std::string_view> Rows::integerTextView(int index, Digits& digits) const
{
    if (!statement || index < 0 || index >= static_cast<int>(lowerNames.size()) ||
        sqlite3_column_type(statement, index) != SQLITE_INTEGER)
        return textView(index);
    // The longest case, -9223372036854775808, has exactly 20 characters and fills digits. No
    // terminating zero is written, so only the returned view knows the length.
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(),
                      static_cast<int64_t>(sqlite3_column_int64(statement, index)));
    return std::string_view(digits.data(), static_cast<size_t>(written.ptr - digits.data()));
}

std::optional<std::string> Rows::text(int index) const
{
    const auto view = textView(index);
    if (!view)
        return std::nullopt;
    return std::string(*view);
}

std::string Rows::textOrEmpty(int index) const
{
    return text(index).value_or(std::string());
}

int64_t Rows::int64(int index) const
{
    // SQLite reads a NULL value as 0 itself.
    if (!statement || index < 0 || index >= static_cast<int>(lowerNames.size()))
        return 0;
    return sqlite3_column_int64(statement, index);
}

void Rows::close()
{
    if (statement) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    finished = true;
}

// ---- Connection ----

Connection::~Connection()
{
    close();
}

// The policy object itself moves, so its address stays the same for rows that point to it. The
// source receives a fresh default one, because setWaitPolicy() dereferences the pointer without a
// check.
Connection::Connection(Connection&& other) noexcept
    : handle(std::exchange(other.handle, nullptr))
    , path(std::move(other.path))
    , policy(std::exchange(other.policy, std::make_unique<WaitPolicy>()))
    , lastFailure(std::move(other.lastFailure))
{
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        close();
        handle = std::exchange(other.handle, nullptr);
        path = std::move(other.path);
        policy = std::exchange(other.policy, std::make_unique<WaitPolicy>());
        lastFailure = std::move(other.lastFailure);
    }
    return *this;
}

bool Connection::open(const std::string& filePath, OpenMode mode)
{
    // An open connection is kept as it is, whatever path or mode is passed; changing either takes
    // a close() first.
    if (handle)
        return true;
    lastFailure = {};
    // NOMUTEX drops SQLite's own locking of the connection, which relies on it being used by one
    // thread at a time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadWriteAttaching:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
        break;
    }
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(filePath.c_str(), &opened, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is read from it
        // first, and then it still has to be closed.
        lastFailure = failureOf(code, opened);
        qCWarning(lcDatabase).noquote()
            << QStringLiteral("cannot open %1 (result code %2: %3)")
                   .arg(q(filePath))
                   .arg(code)
                   .arg(q(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(code)));
        sqlite3_close_v2(opened);
        return false;
    }
    sqlite3_extended_result_codes(opened, 1);
    handle = opened;
    path = filePath;
    return true;
}

// Returns a statement the caller must finalize or hand to a Rows, or null. Null with no failure
// set means either that the connection is closed or that the SQL held no statement, such as only a
// comment.
sqlite3_stmt* Connection::prepare(const std::string& sql,
                                  const std::vector<std::string>& parameters)
{
    lastFailure = {};
    if (!handle)
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    BusyWait wait(policy.get());
    for (;;) {
        int code = sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &statement,
                                      nullptr);
        if (code == SQLITE_OK)
            break;
        if (isBusyCode(code)) {
            const int waited = wait.pause();
            if (waited == SQLITE_OK)
                continue;
            code = waited;
        }
        // A missing table or a syntax error gives no rows without a word; the caller reads
        // the failure to tell those from a damaged file.
        lastFailure = failureOf(code, handle);
        return nullptr;
    }
    if (!statement)
        return nullptr; // an empty statement
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Parameter numbers start at 1 in SQLite. SQLITE_TRANSIENT makes it copy the bytes, since
        // the rows are often stepped after the caller's vector is gone.
        sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].data(),
                          static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
    }
    return statement;
}

Rows Connection::query(const std::string& sql, const std::vector<std::string>& parameters)
{
    sqlite3_stmt* statement = prepare(sql, parameters);
    if (!statement)
        return Rows();
    return Rows(statement, sql, policy.get());
}

// Prepares "SELECT *" first, without stepping it, to learn the table's real column names and to
// have a result to fall back on. The condition is inserted as it stands and no parameters are
// bound, so it must be complete SQL.
Rows Connection::queryColumns(std::string_view table, std::span<const std::string_view> columns,
                              std::string_view condition)
{
    const std::string from = " FROM " + quotedName(table);
    const std::string where =
        condition.empty() ? std::string() : " WHERE " + std::string(condition);
    const std::string everything = "SELECT *" + from + where;
    sqlite3_stmt* probe = prepare(everything, {});
    if (!probe)
        return Rows();
    std::string list;
    const int count = sqlite3_column_count(probe);
    // Only names the table has enter the list. SQLite can read an unknown name in double quotes as
    // a string literal, which would give a column of constant text instead of an absent one.
    for (const std::string_view wanted : columns) {
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(probe, i);
            if (name && equalFolded(name, wanted)) {
                list += list.empty() ? "" : ", ";
                list += quotedName(name);
                break;
            }
        }
    }
    // With none of the wanted columns present, the full rows are returned, so the caller still
    // gets one row per record.
    if (list.empty())
        return Rows(probe, everything, policy.get());
    // NOT INDEXED keeps the scan of the table itself: a narrower list of columns could
    // otherwise be read from a covering index, in that index's order.
    const std::string narrowed = "SELECT " + list + from + " NOT INDEXED" + where;
    sqlite3_stmt* statement = prepare(narrowed, {});
    if (!statement) {
        // The fallback works, so the failure of the narrower statement is cleared and failure()
        // does not report an error for a valid result.
        lastFailure = {};
        return Rows(probe, everything, policy.get());
    }
    sqlite3_finalize(probe);
    return Rows(statement, narrowed, policy.get());
}

bool Connection::update(const std::string& sql, const std::vector<std::string>& parameters)
{
    sqlite3_stmt* statement = prepare(sql, parameters);
    if (!statement)
        return false;
    // One wait for the whole statement: its limit counts across the rows it steps over.
    BusyWait wait(policy.get());
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW) // a statement that returns rows runs to its end
        code = stepWithWait(statement, wait);
    const bool completed = code == SQLITE_DONE;
    if (!completed) {
        // Read before the finalize below, while the message still belongs to the failed step.
        lastFailure = failureOf(code, handle);
        qCWarning(lcDatabase).noquote() << QStringLiteral("update failed (%1: %2): %3")
                                               .arg(code)
                                               .arg(q(lastFailure.message), q(sql));
    }
    // The finalize stands on the left so that it runs in every case; with the operands swapped, a
    // failed statement would be skipped and stay open.
    return sqlite3_finalize(statement) == SQLITE_OK && completed;
}

void Connection::setWaitPolicy(WaitPolicy waitPolicy)
{
    *policy = std::move(waitPolicy);
}

// Opening alone proves little, as SQLite reads the file lazily. Preparing this query makes it load
// the schema, so an unreadable file shows here. No row is stepped, but the connection's last
// failure is replaced.
bool Connection::isAlive()

{
    if (!handle)
        return false;
    Rows rows = query("select name from sqlite_master where type='table'");
    const bool alive = rows.valid();
    rows.close();
    return alive;
}

void Connection::close()
{
    if (!handle)
        return;
    // close_v2 never answers busy: statements still open are finalized later by SQLite,
    // so a forgotten statement cannot make the close spin for ever.
    const int code = sqlite3_close_v2(handle);
    if (code != SQLITE_OK) {
        qCWarning(lcDatabase).noquote()
            << QStringLiteral("close of %1 failed (result code %2)").arg(q(path)).arg(code);
    }
    // Cleared even after a failed close, so the handle is not closed twice and open() can be used
    // again. The path stays readable through filePath().
    handle = nullptr;
}

} // namespace sorrel::db
