// SQLite's quick check of a player's three library databases, read-only.
#include "library/LibraryCheck.h"
#include "util/Translate.h"

#include <filesystem>

namespace sorrel {

// Asks SQLite to check the library, dynamic and locations databases in turn and reduces the answer
// to one line for display. run() gives each file its own connection and takes either the failure
// to open it or the result of quickCheckFinding() as the finding. The first finding ends the loop,
// so the files after it stay unchecked.
std::optional<std::string> quickCheckFinding(db::Connection& connection, const char* schema)
{
    db::Rows rows = connection.query(std::string("PRAGMA ") + schema + ".quick_check");
    // The first finding says enough; a damaged file can give hundreds.
    std::string result;
    int findings = 0;
    while (rows.next()) {
        if (++findings == 1)
            result = rows.textOrEmpty(0);
    }
    // The word ok counts only as the sole row of a query that ended without a failure.
    if (rows.valid() && rows.failure().code == 0 && findings == 1 && result == "ok")
        return std::nullopt;
    // A heading ends in a line break, so it has to go before the text is cut at its first line
    // break; otherwise the heading alone would be left.
    for (const char* heading : {"*** in database main ***\n", "*** in database dynamic ***\n"}) {
        if (result.rfind(heading, 0) == 0)
            result.erase(0, std::string(heading).size());
    }
    if (const size_t end = result.find('\n'); end != std::string::npos)
        result.erase(end);
    // Five rows give more = 4, which is both the number shown and the one that picks the plural
    // form.
    if (const int more = findings - 1; more > 0)
        result = fill(translate("LibraryCheck", "%1 and %Ln more", nullptr, more), {result});
    // Nothing to quote, as when the query failed before its first row: the connection's own
    // message stands in.
    if (result.empty())
        result = rows.failure().message.empty() ? translate("LibraryCheck", "it cannot be checked")
                                                : rows.failure().message;
    return result;
}

LibraryCheck LibraryCheck::run(const LibraryPaths& paths)
{
    LibraryCheck check;
    for (const std::string* path : {&paths.library, &paths.dynamic, &paths.locations}) {
        db::Connection connection;
        std::optional<std::string> finding;
        if (!connection.open(*path, db::OpenMode::ReadOnly))
            finding = connection.failure().message.empty()
                          ? translate("LibraryCheck", "it cannot be opened")
                          : connection.failure().message;
        else
            finding = quickCheckFinding(connection, "main");
        if (finding) {
            check.ok = false;
            check.file = std::filesystem::path(*path).filename().string();
            check.finding = *finding;
            return check;
        }
    }
    return check;
}

} // namespace sorrel
