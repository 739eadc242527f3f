// Where the backups of deletions live on this computer: one folder per player, named by its
// name and identity, one folder per deletion, named by its UTC time. The order of backups is
// their manifests' sequence numbers, not their names: the clock may jump.
#pragma once

#include "backup/BackupManifest.h"
#include "backup/PlayerIdentity.h"

#include <QDateTime>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

struct BackupEntry {
    std::string id;   // the folder's name, e.g. "2026-12-18T17-54-25.123Z"
    std::string path; // the folder
    // Absent when the manifest cannot be read; problem says why.
    std::optional<BackupManifest> manifest;
    std::string problem;
};

class BackupStore {
public:
    // How many backups of a player are kept.
    static constexpr size_t kept = 5;
    // The suffix of a backup folder that is still being made.
    static constexpr const char* partialSuffix = ".partial";

    // The store under the given folder.
    explicit BackupStore(std::string root);
    // The store of this user: "backups" in the application's data folder, unless a test
    // chose another folder with setDefaultRoot().
    static BackupStore standard();
    static std::string defaultRoot();
    // For test programs: every later standard() uses this folder. "" restores the default.
    static void setDefaultRoot(const std::string& root);

    const std::string& root() const { return folder; }
    // The folder of the player's name alone, where backups made before identities were
    // recorded are. The name comes from the player's own library, so it is made into one
    // harmless path component: no slashes, control characters or leading dots.
    std::string playerFolder(const std::string& playerName) const;
    static std::string folderNameFor(const std::string& playerName);
    // The folder of the player's new backups: its name and identity, so that two players of
    // one name never share one. The name folder when the identity is unknown.
    std::string playerFolder(const PlayerIdentity& player) const;

    // The finished backups in the name folder, newest first; folders still being made are
    // left out.
    std::vector<BackupEntry> list(const std::string& playerName) const;
    // The player's backups: those of its identity folder and the older ones of its name
    // folder, newest first. Backups that record another identity are left out.
    std::vector<BackupEntry> list(const PlayerIdentity& player) const;
    // One backup by its id; absent when there is none.
    std::optional<BackupEntry> find(const PlayerIdentity& player, const std::string& id) const;
    // Removes all but the newest kept backups of the player, and every half-made one except
    // the one named by spare. Never removes the backup at keep (the one just made) nor the
    // newest backup that has not been undone.
    void prune(const std::string& playerName, const std::string& spare = {}) const;
    void prune(const PlayerIdentity& player, const std::string& keep,
               const std::string& spare = {}) const;
    // The sequence number for the player's next backup.
    uint64_t nextSequence(const PlayerIdentity& player) const;

    // A new backup id for the time now, in UTC with milliseconds.
    static std::string newId();
    // The time now in UTC; tests replace the clock to make it jump. {} restores the system's.
    static QDateTime now();
    static void setClock(std::function<QDateTime()> clock);

private:
    std::vector<BackupEntry> listFolders(const std::vector<std::string>& folders,
                                         const PlayerIdentity* player) const;
    void pruneEntries(const std::vector<BackupEntry>& entries, const std::string& folder,
                      const std::string& keep, const std::string& spare) const;

    std::string folder;
};

} // namespace sorrel
