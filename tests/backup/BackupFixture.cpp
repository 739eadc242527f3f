// The fixture player and the hook calls of a deletion.
#include "BackupFixture.h"

#include "backup/DeletionUndo.h"

#include "BackedUpDeletion.h"
#include "FolderSnapshot.h"

#include "device/iPodDevice.h"

#include <QFile>

#include <filesystem>

namespace sorrel::test {

namespace fs = std::filesystem;

// Builds a fixture player on disk and runs deletions on it through the backup hook. SetUp lays out
// the player and the store's path under one temporary folder and adds five tracks, whose pids the
// tests index as pids[0] to pids[4]. The later steps read the player through load(), hand the
// loader's tracks to a backup from backupFor(), and then run the whole deletion or only keep().
// The builder must be ok before a track is added.
void BackupTest::SetUp()
{
    ASSERT_TRUE(temporary.isValid());
    mount = temporary.filePath(QStringLiteral("player")).toStdString();
    storeRoot = temporary.filePath(QStringLiteral("backups")).toStdString();
    fs::create_directories(mount);
    builder = std::make_unique<fixtures::DeviceBuilder>(mount, "Anna's iPod");
    ASSERT_TRUE(builder->ok());
    for (const char* title : {"One", "Two", "Three", "Four", "Five"})
        pids.push_back(addTrack(title));
    ASSERT_TRUE(builder->allWritten());
}

int64_t BackupTest::addTrack(const std::string& title, int fileBytes)
{
    fixtures::FixtureTrack track;
    track.title = title;
    track.fileSize = fileBytes;
    const int64_t pid = builder->addTrack(track);
    // Bytes of its own, so that a file put back in the wrong place is noticed.
    QFile file(QString::fromStdString(builder->audioPathOf(pid)));
    // The pid's letter fills fileBytes bytes and the title follows, so two pids that agree modulo
    // 26 still give different files when their titles differ.
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(fileBytes, static_cast<char>('a' + pid % 26)) +
                   QByteArray::fromStdString(title));
    return pid;
}

std::shared_ptr<iPodLoader> BackupTest::load()
{
    // A new device and loader for every call, so that no tracks loaded before an earlier deletion
    // are carried over.
    auto loader = std::make_shared<iPodLoader>(std::make_shared<iPodDevice>(mount));
    loader->loadTracks();
    return loader;
}

DeletionPlan BackupTest::planFor(const iPodLoader& loader, const std::vector<int64_t>& doomed) const
{
    return fixtures::BackedUpDeletion::planFor(loader, doomed);
}

std::unique_ptr<DeletionBackupFolder> BackupTest::backupFor(const iPodLoader& loader,
                                                            bool keepFiles) const
{
    return std::make_unique<DeletionBackupFolder>(
        BackupStore(storeRoot), DeletionBackupFolder::Player{"Anna's iPod", mount}, MatchCriteria{},
        loader.allTracks(), keepFiles);
}

bool BackupTest::deleteWithBackup(const std::vector<int64_t>& doomed, bool keepFiles,
                                  bool completes, std::string* folder)
{
    const auto loader = load();
    const auto backup = backupFor(*loader, keepFiles);
    std::string error;
    if (!fixtures::BackedUpDeletion::run(*loader, *backup, doomed, completes, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    // Set only after the run succeeded; on failure the caller's string keeps its value.
    if (folder)
        *folder = backup->folder();
    return true;
}

bool BackupTest::keepOnly(const std::vector<int64_t>& doomed)
{
    const auto loader = load();
    const auto backup = backupFor(*loader);
    SilentProgress progress;
    std::string error;
    // complete() is not called here, so the backup stays as keep() left it, and no deletion writes
    // to the player.
    if (!backup->keep(planFor(*loader, doomed), progress, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

std::map<std::string, std::string> BackupTest::playerFiles() const
{
    return FolderSnapshot::take(mount);
}

PlayerIdentity BackupTest::player() const
{
    return DeletionUndo::identityOf("Anna's iPod", mount);
}

} // namespace sorrel::test
