// Page-level surgery on database files, for tests of damaged and interrupted libraries.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sorrel::test {

// The page size and the root page of a table, read with SQLite's C API; 0 when not found.
int64_t pageSizeOf(const std::string& database);
int64_t rootPageOf(const std::string& database, const std::string& table);

// Overwrites a page, from offset within it to its end, with the byte.
bool fillPage(const std::string& database, int64_t page, int64_t offset, char byte);

// Replaces the file's bytes.
bool writeBytes(const std::string& path, const std::string& bytes);

// Every entry below the folder (links not followed): regular files by their bytes, anything
// else by its kind. Nothing is opened that could block, such as a FIFO.
std::map<std::string, std::string> folderContents(const std::string& folder);

} // namespace sorrel::test
