// SQLite's quick check of a player's three library databases, read-only, so that a damaged
// library can be told as soon as it is shown rather than at the first deletion.
#pragma once

#include "library/Database.h"
#include "library/LibraryPaths.h"

#include <optional>
#include <string>

namespace sorrel {

struct LibraryCheck {
    // Every database answered "ok".
    bool ok = true;
    // The file that failed ("Library.itdb") and SQLite's first finding in its own words.
    std::string file;
    std::string finding;

    // Opens each database read-only and runs its quick check; stops at the first that fails.
    static LibraryCheck run(const LibraryPaths& paths);
};

// The first finding of the schema's quick check ("Page 3: btreeInitPage() returns error code
// 11", with " and 4 more" when there are more), absent when the check says "ok".
std::optional<std::string> quickCheckFinding(db::Connection& connection, const char* schema);

} // namespace sorrel
