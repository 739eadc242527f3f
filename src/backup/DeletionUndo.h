// Puts a player back as it was before a deletion, from the deletion's backup: first checks
// that nothing has changed the player's library since, then puts the kept audio files back
// and replaces Library.itdb and Dynamic.itdb whole. Locations.itdb is never written.
#pragma once

#include <QtGlobal>

#include "backup/BackupStore.h"
#include "backup/PlayerIdentity.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class ProgressSink;

class DeletionUndo {
public:
    enum class Verdict {
        Ready,          // the library is as the deletion left it: Undo can go ahead
        NothingToUndo,  // the library and its files are as they were before the deletion
        Unfinished,     // the deletion never recorded its result; Undo cannot check for
                        // other changes and goes ahead only when forced or confirmed
        LibraryChanged, // something else wrote the library since; only when forced
        Refused,        // the backup is damaged, or a file stands in the way: never
    };

    struct Check {
        Verdict verdict = Verdict::Refused;
        // Why, when the verdict is not Ready: one sentence for the user.
        std::string message;
        // The backup holds no audio files although the deletion removed some: only the
        // databases can be put back, and the user has to agree to that.
        bool withoutFiles = false;
        // What Undo would write.
        std::vector<std::string> databases; // "Library.itdb", "Dynamic.itdb"
        // Of each track, what Undo writes back: its pid, location, size, copy and SHA-256.
        std::vector<BackedUpTrack> files;     // files to put back
        std::vector<BackedUpTrack> lostFiles; // tracks that come back without a file
    };

    struct Options {
        bool force = false;        // go ahead although the library changed or is unfinished
        bool withoutFiles = false; // the user agreed to restore only the databases
    };

    struct Result {
        bool ok = false;
        std::string error;
        int filesRestored = 0;
        int databasesRestored = 0;
        // The undo had begun to write and stopped: running it again finishes it.
        bool unfinished = false;
    };

    // The steps of run() that write, in order; a test's hook is asked before each.
    enum class Step { Begin, File, FilesBack, Database, Finish };
    using StepHook = std::function<bool(Step)>;

    static constexpr const char* changedMessage = QT_TRANSLATE_NOOP(
        "DeletionUndo", "the player's library has changed since this deletion; undoing it would "
                        "lose those changes");
    static constexpr const char* message = QT_TRANSLATE_NOOP("Progress", "Undoing the deletion...");
    static constexpr const char* runAgain =
        QT_TRANSLATE_NOOP("DeletionUndo", "run it again to finish it");

    DeletionUndo(std::string mountPath, BackupEntry backup);

    // The undo of the player's last deletion: its newest backup that has not been undone,
    // passing over those of deletions that stopped before they wrote anything. Absent when
    // the player has no such backup.
    static std::optional<DeletionUndo> last(const BackupStore& store, const std::string& playerName,
                                            const std::string& mountPath);

    const BackupEntry& backup() const { return entry; }

    // The identity of the player at mountPath, its library read as SQLite will finish it,
    // without writing on the player.
    static PlayerIdentity identityOf(const std::string& name, const std::string& mountPath);

    // For tests: asked before each step that writes; false stops the undo there, as a kill
    // or a full volume would. {} removes it.
    static void setStepHook(StepHook hook);

    // Compares the player with the backup; writes nothing. A library with an unfinished
    // change is judged as SQLite will finish it, from a private copy.
    Check check() const;
    // Checks again and, when allowed, writes: files first, so that the player never lists a
    // track without its file, then the databases, then marks the backup as undone.
    Result run(const Options& options, ProgressSink& progress);

    // The path of one of the player's three databases.
    std::string databasePath(const std::string& name) const;

private:
    // The SHA-256 of each database as SQLite will read it; empty text where unreadable.
    // pid receives db_info.pid of the library as hashed.
    std::vector<std::string> currentHashes(bool finishInPlace, std::string* pid = nullptr) const;
    // Calls each() with the backup's tracks, from the manifest held or read from its file,
    // until it returns false; false (problem set) when they cannot be read.
    bool eachTrack(const std::function<bool(const BackedUpTrack&)>& each,
                   std::string& problem) const;
    Check judge(const std::vector<std::string>& hashes, const std::string& pid) const;
    // Writes the manifest with the undo's progress; false with error set when it cannot.
    bool record(const UndoProgress& progress, std::string& error);

    std::string mount;
    BackupEntry entry;
};

} // namespace sorrel
