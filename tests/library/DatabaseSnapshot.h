// Every row of every table of a database file, for before-and-after comparisons in tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sorrel::test {

class DatabaseSnapshot {
public:
    // Reads the file read-only; an unreadable file gives an empty snapshot.
    static DatabaseSnapshot of(const std::string& path);

    // Drops the rows of a table whose column (compared as text) holds one of the ids.
    void removeRows(const std::string& table, const std::string& column,
                    const std::set<std::string>& ids);
    // How many rows of the table hold the id in the column.
    size_t rowsWith(const std::string& table, const std::string& column,
                    const std::string& id) const;
    size_t tableCount() const { return tables.size(); }

    bool operator==(const DatabaseSnapshot& other) const { return tables == other.tables; }

private:
    struct Table {
        std::vector<std::string> columns;
        std::multiset<std::vector<std::string>> rows; // each value tagged with its type
        bool operator==(const Table& other) const = default;
    };
    std::map<std::string, Table> tables;
};

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::string& path);

} // namespace sorrel::test
