// What a load of the player's databases found: the rows of item, the records read, and the
// first read error, so that a damaged library is a failed load rather than a short one.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string>

namespace sorrel {

struct LoadReport {
    // Rows that the item table holds, counted apart from the records read.
    int64_t itemRows = 0;
    // Records filed into the track map.
    int64_t recordsLoaded = 0;
    // The first read error of any query, and the table it was reading; empty when none.
    std::string error;
    std::string errorTable;
    // The library had an unfinished change (a hot journal or a WAL file) and was read from a
    // private copy, as it was before that change.
    bool interruptedWrite = false;
    bool cancelled = false;
    // Some database was read from a private copy rather than in place.
    bool readFromCopy = false;

    bool ok() const { return error.empty() && !cancelled; }

    // What the window and the companion say when interruptedWrite is set.
    static constexpr const char* interruptedWriteNotice =
        QT_TRANSLATE_NOOP("LoadReport", "The player's library has an unfinished change from an "
                                        "interrupted write; it is shown as it was before that "
                                        "change.");
};

} // namespace sorrel
