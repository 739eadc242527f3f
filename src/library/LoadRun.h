// The read run of a load: its recovery from cut-off writes and its error texts.
#pragma once

#include "library/Database.h"
#include "library/LoadReport.h"

#include <functional>
#include <string>
#include <string_view>

namespace sorrel {

class iMobileDevice;
class ProgressSink;

// Each database is read in one read transaction, again from a private copy when a write was
// cut off under it (a hot journal or a WAL file). The reads share the run's wait for other
// programs, and the first failure goes to its report in the words the user sees.
class LoadRun {
public:
    // device may be null (a database read by path alone); it and progress must outlive the run.
    LoadRun(const iMobileDevice* playerDevice, ProgressSink& progress, LoadReport& loadReport);
    // A run that waits by the given policy, shared with runs on other threads.
    LoadRun(const iMobileDevice* playerDevice, db::WaitPolicy waitPolicy, LoadReport& loadReport);

    // Reads the database at path with read(connection) inside one read transaction, so that
    // its tables are seen as of one moment. False when the load must stop. A file that is not
    // there or cannot be opened is passed over, unless it is required.
    bool read(const std::string& path, bool required,
              const std::function<bool(db::Connection&)>& read);

    // Whether the query of table ran to its end; else the failure is noted. A table that the
    // file does not have reads as no rows, except the item table, without which there is no
    // library.
    bool finished(const db::Connection& connection, const db::Rows& rows, std::string_view table);

    LoadReport& report;

private:
    static constexpr const char* inUse =
        QT_TRANSLATE_NOOP("LoadRun", "the player's library is in use by another program");

    static std::string contentsOf(std::string_view table);
    void fail(std::string error, std::string_view table);

    const iMobileDevice* device;
    db::WaitPolicy policy;
    std::string currentPath;
    bool inPlace = true;
    bool recover = false;
};

} // namespace sorrel
