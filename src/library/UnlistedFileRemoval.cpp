// Removing unlisted files one by one, each checked against what the listing saw.
#include "library/UnlistedFileRemoval.h"

#include "library/iPodLoader.h"

#include "device/MusicFileRemover.h"
#include "device/iMobileDevice.h"
#include "library/DeletionBackup.h"
#include "progress/TaskProtocol.h"

#include <string_view>

namespace sorrel {

namespace {

// What became of one file.
struct FileOutcome {
    bool removed = false;
    uint64_t size = 0;
    FileKeptReason reason = FileKeptReason::CouldNotRemove;
    std::string detail;
};

FileOutcome kept(FileKeptReason reason, std::string detail = {})
{
    FileOutcome outcome;
    outcome.reason = reason;
    outcome.detail = std::move(detail);
    return outcome;
}

// The folder and name of a path "<control>/Music/<folder>/<name>", or false for any other
// shape: nothing above, beside or deeper than a music folder is removed.
bool splitMusicPath(const std::string& path, const std::string& control, std::string& folder,
                    std::string& name)
{
    const std::string prefix = control + "/Music/";
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string_view rest = std::string_view(path).substr(prefix.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || rest.find('/', slash + 1) != std::string_view::npos)
        return false;
    folder = std::string(rest.substr(0, slash));
    name = std::string(rest.substr(slash + 1));
    for (const std::string& part : {folder, name}) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

// Removes one file of a music folder through the player's one remover, and only while it is
// still the file the listing found: same identity, same size.
FileOutcome removeMusicFile(MusicFileRemover& remover, const std::string& control,
                            const UnlistedFile& file)
{
    std::string folderName;
    std::string name;
    if (!splitMusicPath(file.path, control, folderName, name))
        return kept(FileKeptReason::OutsideMusicFolder);
    const MusicFileOutcome now = remover.inspect(file.path);
    if (!now.removed)
        return kept(now.reason, now.detail);
    if (!now.identity || now.identity->device != file.device || now.identity->inode != file.inode)
        return kept(FileKeptReason::CouldNotRemove, "it was replaced since the scan");
    // The same file, or a new one under a number freed meanwhile: written to either way.
    if (now.size != file.size)
        return kept(FileKeptReason::CouldNotRemove, "it changed since the scan");
    const MusicFileOutcome done = remover.remove(file.path, FileIdentitySet{});
    if (!done.removed)
        return kept(done.reason, done.detail);
    FileOutcome outcome;
    outcome.removed = true;
    outcome.size = done.size;
    return outcome;
}

} // namespace

DeletionReport removeUnlistedFiles(const iMobileDevice& device,
                                   const std::vector<UnlistedFile>& files, DeletionBackup* backup,
                                   ProgressSink& progress)
{
    return removeUnlistedFiles(device, files, backup, DeletionPlan{}, progress);
}

DeletionReport removeUnlistedFiles(const iPodLoader& loader, const std::vector<UnlistedFile>& files,
                                   DeletionBackup* backup, ProgressSink& progress)
{
    if (!loader.myDevice()) {
        DeletionReport report;
        report.error = "no player; nothing was removed";
        return report;
    }
    // The backup keeps the databases beside the files, so that Undo can tell whether the
    // library changed since.
    DeletionPlan databases;
    databases.libraryPath = loader.libPath();
    databases.dynamicPath = loader.dynPath();
    databases.locationsPath = loader.locPath();
    return removeUnlistedFiles(*loader.myDevice(), files, backup, databases, progress);
}

DeletionReport removeUnlistedFiles(const iMobileDevice& device,
                                   const std::vector<UnlistedFile>& files, DeletionBackup* backup,
                                   const DeletionPlan& databases, ProgressSink& progress)
{
    DeletionReport report;
    const std::string control = device.iTunesControlPath();
    MusicFileRemover remover(device.fullPath(std::string()));
    if (!remover.ok()) {
        report.error = "cannot open the music folder: " + remover.error();
        return report;
    }
    if (backup) {
        DeletionPlan plan = databases;
        for (const UnlistedFile& file : files)
            plan.removals.push_back(
                PlannedRemoval{{}, file.path, device.fullPath(file.path), file.size});
        std::string error;
        if (!backup->keep(plan, progress, error)) {
            report.cancelled = progress.isCanceled();
            report.error = report.cancelled ? std::string() : "cannot back up the files: " + error;
            return report;
        }
    }
    progress.startTask(removingUnlistedMessage, false);
    const auto total = static_cast<int32_t>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const UnlistedFile& file = files[i];
        if (progress.isCanceled()) {
            report.cancelled = report.removedFiles.empty();
            for (size_t j = i; j < files.size(); ++j)
                report.keptFiles.push_back(
                    KeptFile{{}, files[j].path, FileKeptReason::CouldNotRemove, "cancelled"});
            break;
        }
        progress.updateProgress(static_cast<int32_t>(i + 1), total);
        FileOutcome outcome = removeMusicFile(remover, control, file);
        if (outcome.removed)
            report.removedFiles.push_back(RemovedFile{{}, file.path, outcome.size});
        else
            report.keptFiles.push_back(
                KeptFile{{}, file.path, outcome.reason, std::move(outcome.detail)});
    }
    if (backup) {
        if (report.removedFiles.empty())
            backup->discard();
        else
            backup->complete(report);
    }
    return report;
}

} // namespace sorrel
