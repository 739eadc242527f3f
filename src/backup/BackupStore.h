// Where the backups of deletions live on this computer: one folder per player, one folder per
// deletion, named by its UTC time so that names sort as times do.
#pragma once

#include "backup/BackupManifest.h"

#include <cstddef>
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
    // The player's folder. The name comes from the player's own library, so it is made into
    // one harmless path component: no slashes, control characters or leading dots.
    std::string playerFolder(const std::string& playerName) const;
    static std::string folderNameFor(const std::string& playerName);

    // The finished backups of the player, newest first; folders still being made are left out.
    std::vector<BackupEntry> list(const std::string& playerName) const;
    // One backup by its id; absent when there is none.
    std::optional<BackupEntry> find(const std::string& playerName, const std::string& id) const;
    // Removes all but the newest kept backups of the player, and every half-made one except
    // the one named by spare.
    void prune(const std::string& playerName, const std::string& spare = {}) const;

    // A new backup id for the time now, in UTC with milliseconds.
    static std::string newId();

private:
    std::string folder;
};

} // namespace sorrel
