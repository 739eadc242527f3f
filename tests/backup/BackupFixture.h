// A fixture player with a few tracks, loaded, and an empty backup store beside it; and a
// deletion run through the backup hook the way the deletion calls it.
#pragma once

#include "DeviceBuilder.h"

#include "backup/BackupStore.h"
#include "backup/DeletionBackupFolder.h"
#include "library/DeletionBackup.h"
#include "library/DeletionReport.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sorrel::test {

// Reports progress and plays a user who presses Cancel at the given report.
class CancellingSink final : public ProgressSink {
public:
    explicit CancellingSink(int cancelAtReport = 0)
        : cancelAt(cancelAtReport)
    {
    }
    void startTask(const std::string& message, bool) override { messages.push_back(message); }
    void updateProgress(int32_t current, int32_t total) override
    {
        reports.emplace_back(current, total);
        if (cancelAt > 0 && static_cast<int>(reports.size()) >= cancelAt)
            canceled = true;
    }
    bool isCanceled() const override { return canceled; }

    std::vector<std::string> messages;
    std::vector<std::pair<int32_t, int32_t>> reports;

private:
    int cancelAt;
    bool canceled = false;
};

class BackupTest : public testing::Test {
protected:
    void SetUp() override;

    // Adds a track with a file of its own bytes; returns its pid.
    int64_t addTrack(const std::string& title, int fileBytes = 5000);
    // Loads the player and returns the loader.
    std::shared_ptr<iPodLoader> load();
    // What a deletion of the pids would take away, as the deletion hands it to the backup.
    DeletionPlan planFor(const iPodLoader& loader, const std::vector<int64_t>& pids) const;
    std::unique_ptr<DeletionBackupFolder> backupFor(const iPodLoader& loader,
                                                    bool keepFiles = true) const;
    // keep(), the deletion's writes and complete(), in the order the deletion runs them;
    // complete() is left out to play a deletion that was stopped after its commit.
    bool deleteWithBackup(const std::vector<int64_t>& pids, bool keepFiles = true,
                          bool completes = true, std::string* folder = nullptr);

    // Only the backup's keep(), as a deletion stopped before its first write leaves it.
    bool keepOnly(const std::vector<int64_t>& pids);

    std::map<std::string, std::string> playerFiles() const;
    std::string pidText(int64_t pid) const { return std::to_string(pid); }
    // The fixture player as the backup store files it.
    PlayerIdentity player() const;

    QTemporaryDir temporary;
    std::string mount;
    std::string storeRoot;
    std::unique_ptr<fixtures::DeviceBuilder> builder;
    std::vector<int64_t> pids;
};

} // namespace sorrel::test
