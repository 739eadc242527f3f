// Removing unlisted files one by one, each checked against what the listing saw.
#include "library/UnlistedFileRemoval.h"

#include "device/iMobileDevice.h"
#include "library/DeletionBackup.h"
#include "progress/TaskProtocol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

int openBeneath(int at, const std::string& name)
{
    return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes one file of a music folder if it is still the file the listing found. Every folder
// on the way is opened beneath the volume without following links, and the file is unlinked
// relative to its folder, which never removes a folder.
FileOutcome removeMusicFile(const std::string& mountPath, const std::string& control,
                            const UnlistedFile& file)
{
    std::string folderName;
    std::string name;
    if (!splitMusicPath(file.path, control, folderName, name))
        return kept(FileKeptReason::OutsideMusicFolder);
    const int volume = ::open(mountPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int folder = -1;
    std::string failure;
    if (volume >= 0) {
        const int controlFolder = openBeneath(volume, control);
        const int music = controlFolder < 0 ? -1 : openBeneath(controlFolder, "Music");
        folder = music < 0 ? -1 : openBeneath(music, folderName);
        if (folder < 0)
            failure = std::strerror(errno);
        for (const int descriptor : {controlFolder, music}) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
        ::close(volume);
    } else {
        failure = std::strerror(errno);
    }
    if (folder < 0)
        return kept(FileKeptReason::NotRegularFile, "its folder cannot be opened: " + failure);

    FileOutcome outcome;
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        outcome = errno == ENOENT ? kept(FileKeptReason::Missing)
                                  : kept(FileKeptReason::CouldNotRemove, std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        outcome = kept(FileKeptReason::NotRegularFile);
    } else if (static_cast<uint64_t>(info.st_dev) != file.device ||
               static_cast<uint64_t>(info.st_ino) != file.inode) {
        outcome = kept(FileKeptReason::CouldNotRemove, "it was replaced since the scan");
    } else if (static_cast<uint64_t>(info.st_size) != file.size) {
        // The same file, or a new one under a number freed meanwhile: written to either way.
        outcome = kept(FileKeptReason::CouldNotRemove, "it changed since the scan");
    } else if (::unlinkat(folder, name.c_str(), 0) != 0) {
        outcome = kept(FileKeptReason::CouldNotRemove, std::strerror(errno));
    } else {
        outcome.removed = true;
        outcome.size = static_cast<uint64_t>(info.st_size);
    }
    ::close(folder);
    return outcome;
}

} // namespace

DeletionReport removeUnlistedFiles(const iMobileDevice& device,
                                   const std::vector<UnlistedFile>& files, DeletionBackup* backup,
                                   ProgressSink& progress)
{
    DeletionReport report;
    const std::string mountPath = device.fullPath(std::string());
    const std::string control = device.iTunesControlPath();
    if (backup) {
        DeletionPlan plan;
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
        FileOutcome outcome = removeMusicFile(mountPath, control, file);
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
