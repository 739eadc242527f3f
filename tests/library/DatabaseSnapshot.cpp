// Reads whole databases with SQLite's C API, independently of the code under test.
#include "DatabaseSnapshot.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace sorrel::test {

namespace {

// The value behind a one-letter tag of its type. The tag and the value are appended rather than
// joined with operator+, which GCC 12 misreads under -O3 (-Wrestrict).
std::string tagged(sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    switch (type) {
    case SQLITE_NULL:
        return "N";
    case SQLITE_INTEGER: {
        std::string text("I");
        text += std::to_string(sqlite3_column_int64(statement, column));
        return text;
    }
    case SQLITE_FLOAT: {
        // 17 significant digits tell any two different finite doubles apart: 0.1 becomes
        // R0.10000000000000001. The longest such text, with sign and exponent, fits well within
        // the buffer.
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "R%.17g", sqlite3_column_double(statement, column));
        return buffer;
    }
    default: {
        // The bytes are taken with an explicit length, so embedded zeros survive. An empty blob
        // comes back as a null pointer and leaves just the tag, which still differs from the N of
        // a NULL.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(statement, column));
        std::string text(type == SQLITE_TEXT ? "T" : "B");
        if (bytes)
            text.append(bytes, size);
        return text;
    }
    }
}

// The plain text form, as the loader and the deletion compare ids.
std::string plain(const std::string& taggedValue)
{
    // Both I42 and T42 become 42, so an id matches whether its column stores it as a number or as
    // text. NULL and empty text both become the empty string.
    return taggedValue.empty() || taggedValue[0] == 'N' ? std::string() : taggedValue.substr(1);
}

} // namespace

DatabaseSnapshot DatabaseSnapshot::of(const std::string& path)
{
    DatabaseSnapshot snapshot;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return snapshot;
    }
    // The names are collected first, so the listing statement is finished before the tables are
    // read.
    std::vector<std::string> names;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &list,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    }
    sqlite3_finalize(list);
    for (const std::string& name : names) {
        sqlite3_stmt* statement = nullptr;
        // The quotes let a table be read whose name is a keyword or contains spaces.
        const std::string sql = "SELECT * FROM \"" + name + "\"";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            continue;
        // The entry is made before the first row is read, so an empty table still counts and its
        // columns are compared too.
        Table& table = snapshot.tables[name];
        const int count = sqlite3_column_count(statement);
        for (int i = 0; i < count; ++i)
            table.columns.emplace_back(sqlite3_column_name(statement, i));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < count; ++i)
                row.push_back(tagged(statement, i));
            // Rows go into a sorted multiset: the order in which SQLite returns them does not
            // affect a comparison, but the number of identical rows does.
            table.rows.insert(std::move(row));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return snapshot;
}

void DatabaseSnapshot::removeRows(const std::string& table, const std::string& column,
                                  const std::set<std::string>& ids)
{
    const auto found = tables.find(table);
    if (found == tables.end())
        return;
    Table& t = found->second;
    // Column names are compared without case, as SQLite does. A name that matches no column leaves
    // the table as it was.
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (strcasecmp(t.columns[i].c_str(), column.c_str()) != 0)
            continue;
        for (auto row = t.rows.begin(); row != t.rows.end();) {
            // Erasing invalidates the iterator of the erased row, so the loop goes on from the one
            // that erase returns.
            if (ids.count(plain((*row)[i])))
                row = t.rows.erase(row);
            else
                ++row;
        }
    }
}

// Uses the same plain form as removeRows, so an id whose rows were removed there counts as 0 here.
// An empty id would count the NULLs as well as the empty texts.
size_t DatabaseSnapshot::rowsWith(const std::string& table, const std::string& column,
                                  const std::string& id) const
{
    const auto found = tables.find(table);
    if (found == tables.end())
        return 0;
    const Table& t = found->second;
    size_t count = 0;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (strcasecmp(t.columns[i].c_str(), column.c_str()) != 0)
            continue;
        for (const auto& row : t.rows)
            count += plain(row[i]) == id ? 1 : 0;
    }
    return count;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Copies the whole stream buffer unformatted. When the file did not open there is nothing to
    // copy and the result stays empty.
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace sorrel::test
