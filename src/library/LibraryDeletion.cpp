// The deletion's steps: checks, backup, one transaction over the rows, then the files.
#include "library/LibraryDeletion.h"

#include "device/MusicFileRemover.h"
#include "device/iMobileDevice.h"
#include "library/DeletionBackup.h"
#include "library/DeletionTransaction.h"
#include "library/ProgressWait.h"
#include "platform/ParallelWork.h"
#include "progress/TaskProtocol.h"

#include <QLoggingCategory>
#include <QString>

#include <string_view>
#include <unordered_set>
#include <utility>

// Turns a list of pids into deleted rows and removed files, and reports what became of each file.
// plan() and run() share prepare(), so a preview follows the same rules as a deletion, but run()
// plans afresh once the databases are open. Up to the commit, run() can stop early with an error
// or a cancel in the report. After it there is no early return, and a file that stays is an entry
// in keptFiles. A backup, if requested, sees keep() first, then either discard() or committed()
// and complete().
Q_LOGGING_CATEGORY(lcLibrary, "sorrel.library")

namespace sorrel {

namespace {

QString q(std::string_view text)
{
    // The length is passed because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each pid once, in the order first given.
std::vector<std::string> distinct(const std::vector<std::string>& ids)
{
    std::vector<std::string> unique;
    // The views point into ids, not into unique, whose strings may move when the vector grows.
    // {"7", "3", "7"} gives {"7", "3"}.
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

// Null records become an empty map, so that prepare() can dereference tracks unchecked.
LibraryDeletion::LibraryDeletion(std::shared_ptr<const iMobileDevice> playerDevice,
                                 LibraryPaths libraryPaths, std::shared_ptr<const TrackMap> records,
                                 LoadReport loadReport)
    : device(std::move(playerDevice))
    , paths(std::move(libraryPaths))
    , tracks(records ? std::move(records) : std::make_shared<const TrackMap>())
    , load(std::move(loadReport))
{
}

PreparedDeletion LibraryDeletion::plan(const std::vector<std::string>& ids) const
{
    if (!device)
        return {};
    const MusicFileRemover remover(device->fullPath(""));
    return prepare(distinct(ids), remover);
}

// Expects ids without duplicates; both callers pass them through distinct(). The paths are filled
// in here because the plan is all that the backup's keep() is given to work from.
PreparedDeletion LibraryDeletion::prepare(const std::vector<std::string>& ids,
                                          const MusicFileRemover& remover) const
{
    PreparedDeletion prepared = DeletionPlanner::prepare(*tracks, ids, remover);
    prepared.plan.libraryPath = paths.library;
    prepared.plan.dynamicPath = paths.dynamic;
    prepared.plan.locationsPath = paths.locations;
    return prepared;
}

DeletionReport LibraryDeletion::run(const DeletionRequest& request, ProgressSink& progress) const
{
    DeletionReport report;
    // Comes first because a failed load leaves no records, and without them the plan could not
    // tell which files belong to the rows.
    if (!load.ok()) {
        report.error = "the player's library is damaged: " + load.error + "; nothing was deleted";
        return report;
    }
    if (!device) {
        report.error = "no player; nothing was deleted";
        return report;
    }
    DeletionTransaction transaction(paths.library, paths.dynamic, paths.locations);
    // A lock of another program is waited for as during loading: bounded, said, cancellable.
    transaction.setWaitPolicy(progressWaitPolicy(progress, deletingMessage, false));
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
    const std::string mount = device->fullPath("");
    MusicFileRemover remover(mount);
    PreparedDeletion prepared = prepare(distinct(request.ids), remover);

    bool backupKept = false;
    // The way out for a stop between the kept backup and the commit. The error is taken by value,
    // so its text is held before rollback() runs; an empty one means a cancel. The ids and
    // playlist counts are reset because they are filled in before the commit and would otherwise
    // report undone work.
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
        // Returns without abandon(): the transaction has not begun, and backupKept is still false,
        // so there is nothing to discard.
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
        // Counted before the duplicate check: {"7", "3", "7"} reports 1, 2 and 3 of 3, while
        // deletedIDs ends as 7, 3.
        progress.updateProgress(++step, total);
        if (progress.isCanceled())
            return abandon({});
        if (!done.insert(id).second)
            continue;
        if (!transaction.addTrack(id))
            return abandon(transaction.error());
        report.deletedIDs.push_back(id);
    }
    // Runs once for the whole set, so every addTrack() must come before it.
    if (!transaction.deleteItems())
        return abandon(transaction.error());
    if (!transaction.deleteRelatedRows(request.keptCopies, report.playlistEntriesMoved,
                                       report.playlistsChanged))
        return abandon(transaction.error());
    // The last moment at which a cancel leaves the player as it was.
    if (progress.isCanceled())
        return abandon({});
    // Switched off before the commit, so that no cancel is offered while its outcome is open, and
    // on again if it fails.
    progress.setCancellable(false);
    if (!transaction.commit()) {
        progress.setCancellable(true);
        return abandon(transaction.error());
    }

    // From here on abandon() must not be called: it would discard the backup of rows that are
    // already gone.
    if (request.backup)
        request.backup->committed();

    // The rows are gone: their files must follow, whatever the user presses now.
    report.keptFiles = prepared.kept;
    if (!prepared.plan.removals.empty()) {
        progress.startTask(removingMessage, false);
        // Removed on a few threads, reported in the plan's order.
        const std::vector<PlannedRemoval>& removals = prepared.plan.removals;
        const auto files = static_cast<int32_t>(removals.size());
        // Sized up front, so each worker writes only its own element and the vector never
        // reallocates under the threads.
        std::vector<MusicFileOutcome> outcomes(removals.size());
        ParallelWork::run(
            removals.size(), ParallelWork::threadsFor(removals.size()),
            [&](size_t i) {
                // The threads share one remover. A failure is carried in the outcome, not in the
                // return value, which is true either way.
                outcomes[i] = remover.remove(removals[i].location, prepared.stayingFiles);
                return true;
            },
            [&](size_t removed) {
                progress.updateProgress(static_cast<int32_t>(removed) + 1, files);
                return true;
            });
        // The report's vectors are filled here, after the threads' work, so they need no lock.
        for (size_t i = 0; i < removals.size(); ++i) {
            const PlannedRemoval& removal = removals[i];
            MusicFileOutcome& outcome = outcomes[i];
            if (outcome.removed)
                report.removedFiles.push_back({removal.pid, removal.location, outcome.size});
            else
                report.keptFiles.push_back(
                    {removal.pid, removal.location, outcome.reason, std::move(outcome.detail)});
        }
    }
    // Missing files stay in the report but are not logged.
    for (const KeptFile& file : report.keptFiles) {
        if (file.reason != FileKeptReason::Missing)
            logKept(file);
    }
    // Called last, so that the backup gets the final lists of removed and kept files.
    if (request.backup)
        request.backup->complete(report);
    return report;
}

} // namespace sorrel
