// One of the player's database files as a reader finds it: refused unless it is a regular file
// inside the volume, read in place, or read from a private copy when a write was cut off.
#pragma once

#include "library/Database.h"

#include <memory>
#include <string>

class QTemporaryDir;

namespace sorrel {

class iMobileDevice;

class LibraryFile {
public:
    enum class State {
        Ready,      // open readPath() with openMode()
        Missing,    // no such file
        Unreadable, // there, but this user may not read it
        Refused,    // not a regular file, or it leads outside the volume; see problem()
        InUse,      // another program kept writing it for longer than the wait allows
        Canceled,   // the wait for another program was cancelled
        CopyFailed, // the private copy could not be made; see problem()
    };

    // Checks the file at path (full) and decides how it is read. A hot journal or a WAL file
    // next to it, or a database in WAL mode, makes a private copy of the database and that file
    // in a temporary folder, where SQLite may recover as usual: a read-only connection could not
    // roll back, and in WAL mode it would create files next to the database. With forceCopy the
    // copy is made whatever the side files say (after an in-place read met a hot journal).
    // device (may be null) checks that links stay inside the volume. Writes nothing beside path.
    LibraryFile(const iMobileDevice* device, std::string path, const db::WaitPolicy& policy,
                bool forceCopy = false);
    ~LibraryFile();
    LibraryFile(LibraryFile&&) noexcept;
    LibraryFile& operator=(LibraryFile&&) noexcept;

    State state() const { return fileState; }
    // For Refused and CopyFailed: what is wrong, naming the file.
    const std::string& problem() const { return why; }
    const std::string& path() const { return original; }
    // Where to read: the file itself, or its private copy.
    const std::string& readPath() const { return source; }
    // Read-only in place; the copy is opened for writing so that SQLite can recover it.
    db::OpenMode openMode() const
    {
        return copy ? db::OpenMode::ReadWrite : db::OpenMode::ReadOnly;
    }
    bool copied() const { return copy != nullptr; }
    // A hot journal or a WAL file with frames was found: a write was cut off.
    bool interruptedWrite() const { return interrupted; }

    // Whether SQLite's code says that a read-only connection met a journal or WAL file that it
    // cannot recover in place.
    static bool needsRecovery(int code);

private:
    void prepare(const iMobileDevice* device, const db::WaitPolicy& policy, bool forceCopy);
    bool makeCopy(int databaseFd, const std::string& sideFile);

    std::string original;
    std::string source;
    State fileState = State::Missing;
    std::string why;
    bool interrupted = false;
    std::unique_ptr<QTemporaryDir> copy;
};

} // namespace sorrel
