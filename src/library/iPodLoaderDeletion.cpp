// Deleting tracks from a player: their rows in Library.itdb and Dynamic.itdb in one transaction,
// then their audio files.
#include "library/iPodLoader.h"

#include "device/MusicFileRemover.h"
#include "device/iMobileDevice.h"
#include "library/DeletionBackup.h"
#include "library/DeletionPlanner.h"
#include "library/DeletionTransaction.h"
#include "library/ProgressWait.h"
#include "progress/TaskProtocol.h"

#include <QLoggingCategory>
#include <QString>

#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>

Q_LOGGING_CATEGORY(lcLibrary, "sorrel.library")

namespace sorrel {

namespace {

constexpr const char* deletingMessage = "Deleting checked tracks...";
constexpr const char* removingMessage = "Removing files...";

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each pid once, in the order first given.
std::vector<std::string> distinct(const std::vector<std::string>& ids)
{
    std::vector<std::string> unique;
    std::unordered_set<std::string_view> seen;
    for (const std::string& id : ids) {
        if (seen.insert(id).second)
            unique.push_back(id);
    }
    return unique;
}

void logKept(const KeptFile& file)
{
    qCWarning(lcLibrary).noquote()
        << QStringLiteral("kept the file of track %1, \"%2\": %3%4")
               .arg(q(file.pid), q(file.location),
                    QString::fromUtf8(describeKeptReason(file.reason)),
                    file.detail.empty() ? QString() : QStringLiteral(" (%1)").arg(q(file.detail)));
}

} // namespace

PreparedDeletion iPodLoader::planDeletion(const std::vector<std::string>& ids) const
{
    if (!device)
        return {};
    const std::string mount = device->fullPath("");
    const MusicFileRemover remover(mount);
    const std::shared_ptr<TrackMap> records = tracks;
    PreparedDeletion prepared = DeletionPlanner::prepare(*records, distinct(ids), remover);
    prepared.plan.libraryPath = libraryPath;
    prepared.plan.dynamicPath = dynamicPath;
    prepared.plan.locationsPath = locationsPath;
    return prepared;
}

bool iPodLoader::deleteByTrackIDs(std::shared_ptr<const std::vector<std::string>> ids)
{
    auto request = std::make_shared<DeletionRequest>();
    if (ids)
        request->ids = *ids;
    return deleteByTrackIDs(std::shared_ptr<const DeletionRequest>(std::move(request)));
}

bool iPodLoader::deleteByTrackIDs(std::shared_ptr<const DeletionRequest> request)
{
    if (!request)
        request = std::make_shared<const DeletionRequest>();
    TaskProtocol& protocol = TaskProtocol::current();
    try {
        std::thread([this, request] { deleteProc(request); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: do the work here, without the sheet.
        SilentProgress progress;
        deletionReport = deleteTracksByID(*request, progress);
        return !deletionReport.cancelled;
    }
    protocol.show();
    request.reset();
    // The worker's report, not the flag: a Cancel that came too late to stop the commit has
    // not stopped the deletion, and the caller must load the player again.
    return !deletionReport.cancelled;
}

void iPodLoader::deleteProc(std::shared_ptr<const DeletionRequest> request)
{
    TaskProtocol& protocol = TaskProtocol::current();
    protocol.waitForRunning();
    protocol.startTask(deletingMessage, false);
    deletionReport = deleteTracksByID(*request, protocol);
    protocol.close();
}

DeletionReport iPodLoader::deleteTracksByID(const std::vector<std::string>& ids,
                                            ProgressSink& progress)
{
    DeletionRequest request;
    request.ids = ids;
    return deleteTracksByID(request, progress);
}

DeletionReport iPodLoader::deleteTracksByID(const DeletionRequest& request, ProgressSink& progress)
{
    DeletionReport report;
    if (!loadReport.ok()) {
        report.error =
            "the player's library is damaged: " + loadReport.error + "; nothing was deleted";
        return report;
    }
    if (!device) {
        report.error = "no player; nothing was deleted";
        return report;
    }
    DeletionTransaction transaction(libraryPath, dynamicPath, locationsPath);
    // A lock of another program is waited for as during loading: bounded, said, cancellable.
    transaction.setWaitPolicy(progressWaitPolicy(progress, "Deleting checked tracks...", false));
    if (!transaction.open()) {
        // Cancel during a wait for another program's lock fails the open; nothing was written.
        if (progress.isCanceled()) {
            report.cancelled = true;
            return report;
        }
        report.error = transaction.error();
        qCWarning(lcLibrary).noquote() << q(report.error);
        return report;
    }
    const std::vector<std::string> ids = distinct(request.ids);
    const std::string mount = device->fullPath("");
    MusicFileRemover remover(mount);
    const std::shared_ptr<TrackMap> records = tracks; // kept alive for the whole run
    PreparedDeletion prepared = DeletionPlanner::prepare(*records, ids, remover);
    prepared.plan.libraryPath = libraryPath;
    prepared.plan.dynamicPath = dynamicPath;
    prepared.plan.locationsPath = locationsPath;

    bool backupKept = false;
    const auto abandon = [&](std::string error) {
        transaction.rollback();
        if (backupKept)
            request.backup->discard();
        report.deletedIDs.clear();
        report.playlistEntriesMoved = 0;
        report.playlistsChanged = 0;
        // A cancel that stopped a wait for another program's lock fails that statement too.
        if (error.empty() || progress.isCanceled()) {
            report.cancelled = true;
        } else {
            report.error = std::move(error);
            qCWarning(lcLibrary).noquote() << q(report.error);
        }
        return report;
    };
    if (request.backup) {
        std::string error;
        if (!request.backup->keep(prepared.plan, progress, error)) {
            if (progress.isCanceled())
                report.cancelled = true;
            else
                report.error =
                    error.empty() ? "the backup could not be made; nothing was deleted" : error;
            return report;
        }
        backupKept = true;
    }
    if (progress.isCanceled())
        return abandon({});
    if (!transaction.begin())
        return abandon(transaction.error());

    // The same id twice counts twice in the progress, as the caller listed it, and deletes once.
    const auto total = static_cast<int32_t>(request.ids.size());
    std::unordered_set<std::string_view> done;
    int32_t step = 0;
    for (const std::string& id : request.ids) {
        progress.updateProgress(++step, total);
        if (progress.isCanceled())
            return abandon({});
        if (!done.insert(id).second)
            continue;
        if (!transaction.addTrack(id))
            return abandon(transaction.error());
        report.deletedIDs.push_back(id);
    }
    if (!transaction.deleteItems())
        return abandon(transaction.error());
    if (!transaction.deleteRelatedRows(request.keptCopies, report.playlistEntriesMoved,
                                       report.playlistsChanged))
        return abandon(transaction.error());
    // The last moment at which a cancel leaves the player as it was.
    if (progress.isCanceled())
        return abandon({});
    progress.setCancellable(false);
    if (!transaction.commit()) {
        progress.setCancellable(true);
        return abandon(transaction.error());
    }

    // The rows are gone: their files must follow, whatever the user presses now.
    report.keptFiles = prepared.kept;
    if (!prepared.plan.removals.empty()) {
        progress.startTask(removingMessage, false);
        const auto files = static_cast<int32_t>(prepared.plan.removals.size());
        int32_t removed = 0;
        for (const PlannedRemoval& removal : prepared.plan.removals) {
            progress.updateProgress(++removed, files);
            const MusicFileOutcome outcome =
                remover.remove(removal.location, prepared.stayingFiles);
            if (outcome.removed)
                report.removedFiles.push_back({removal.pid, removal.location, outcome.size});
            else
                report.keptFiles.push_back(
                    {removal.pid, removal.location, outcome.reason, outcome.detail});
        }
    }
    for (const KeptFile& file : report.keptFiles) {
        if (file.reason != FileKeptReason::Missing)
            logKept(file);
    }
    if (request.backup)
        request.backup->complete(report);
    return report;
}

} // namespace sorrel
