// Keeps, before a deletion writes anything, a copy of the player's three databases and (by
// default) of every file it will remove, in a new folder of the backup store; records how the
// deletion left the databases; and keeps the store's newest backups only.
#pragma once

#include <QtGlobal>

#include "backup/BackupManifest.h"
#include "backup/BackupStore.h"
#include "library/DeletionBackup.h"
#include "library/TrackMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sorrel {

class iMobileDevice;

class DeletionBackupFolder final : public DeletionBackup {
public:
    // The bytes free for this user in the file system that holds the folder; absent when the
    // system cannot tell.
    using FreeSpace = std::function<std::optional<uint64_t>(const std::string& folder)>;

    struct Player {
        std::string name; // from the player's library
        std::string path; // its mount point; keep() reads the player's identity there
    };

    // records gives the title, artist and album of the deleted tracks; it may be null.
    DeletionBackupFolder(BackupStore store, Player player, MatchCriteria criteria,
                         std::shared_ptr<const TrackMap> records, bool keepFiles);

    // The backup of a deletion from the player in this user's store, filed under the name
    // that the player's library gives, as Undo looks for it.
    static std::unique_ptr<DeletionBackupFolder> forPlayer(iMobileDevice& device,
                                                           MatchCriteria criteria,
                                                           std::shared_ptr<const TrackMap> records,
                                                           bool keepFiles);

    // Replaces the system's free-space query (for tests).
    void setFreeSpace(FreeSpace query) { freeSpace = std::move(query); }
    static std::optional<uint64_t> systemFreeSpace(const std::string& folder);

    bool keep(const DeletionPlan& plan, ProgressSink& progress, std::string& error) override;
    // Records the hashes of the databases as the deletion left them.
    void committed() override;
    void complete(const DeletionReport& report) override;
    void discard() override;

    // The folder of the backup once keep() has succeeded; "" before and after discard().
    const std::string& folder() const { return finalFolder; }
    // Why complete() could not record the deletion, when it could not.
    const std::string& completionError() const { return completeProblem; }

    // The progress sheet's message while the copies are made, and the deletion's, which the
    // sheet shows again once they are.
    static constexpr const char* message =
        QT_TRANSLATE_NOOP("Progress", "Backing up the player's library...");
    static constexpr const char* deletionMessage =
        QT_TRANSLATE_NOOP("Progress", "Deleting checked tracks...");

private:
    bool copyEverything(const DeletionPlan& plan, ProgressSink& progress, std::string& error);
    void removeFolder(const std::string& path);

    BackupStore store;
    Player player;
    MatchCriteria criteria;
    std::shared_ptr<const TrackMap> records;
    bool keepFiles;
    FreeSpace freeSpace;
    BackupManifest manifest;
    std::string workFolder;
    std::string finalFolder;
    std::string libraryPath;
    std::string dynamicPath;
    std::string locationsPath;
    std::string completeProblem;
    bool recorded = false;
    PlayerIdentity identity;
};

} // namespace sorrel
