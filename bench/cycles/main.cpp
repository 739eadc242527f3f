// Large deletions and undos through the core, as the window runs them: load and search a
// player whose every track has its file, then ten cycles of Delete (backup with the files'
// copies) and Undo, each followed by a reload and a search, then ten plain reloads. Prints the
// time of each deletion and undo and the peak resident memory (VmHWM) after each phase.
#include "common/BenchDevice.h"
#include "common/ResidentMemory.h"
#include "common/Timing.h"

#include "backup/BackupStore.h"
#include "device/iPodDevice.h"
#include "library/iPodLoader.h"
#include "platform/FreedMemory.h"
#include "progress/TaskProtocol.h"
#include "session/PlayerSession.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace sorrel;
namespace fs = std::filesystem;

namespace {

struct Options {
    size_t tracks = 100'000;
    int cycles = 10;
    int reloads = 10;
    // About 15,000 checked copies at 100,000 tracks.
    double duplicates = 0.15;
    double peakLimit = 1.3;               // later peaks against the first load's
    double firstPeakBytesPerTrack = 1200; // the first load's peak per track
    double fixedSeconds = 3.0;            // delete or undo beyond the copying of the bytes
};

double mib(int64_t kib)
{
    return static_cast<double>(kib) / 1024.0;
}

// The peak of the whole run, kept across the resets that give each step's own peak.
struct Peaks {
    int64_t overallKiB = 0;
    bool resettable = true;

    // The peak since the last call, and a fresh start for the next step.
    int64_t step()
    {
        const int64_t peak = bench::ResidentMemory::now().peakKiB;
        overallKiB = std::max(overallKiB, peak);
        resettable = bench::ResidentMemory::startPeak() && resettable;
        return peak;
    }
};

bool reload(PlayerSession& session, const std::shared_ptr<iPodDevice>& device,
            const MatchCriteria& criteria, ProgressSink& progress)
{
    // The old records go before the new ones come, as in the window.
    session.setLoader(nullptr);
    session.setLoader(std::make_shared<iPodLoader>(device));
    return session.load(progress).ok() && session.search(criteria, progress);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: cycles [--tracks N] [--cycles C] [--reloads R] [--duplicates S]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // As the window does: the cycles are its use.
    shareFewMallocArenas();
    QCoreApplication app(argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (arg == "--tracks")
            options.tracks = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--cycles")
            options.cycles = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--reloads")
            options.reloads = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--duplicates")
            options.duplicates = std::strtod(argv[++i], nullptr);
        else
            return usage();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("sorrel.*=false"));

    bench::BenchDevice generated;
    bench::BenchDevice backups;
    // Every track has its file, as on a real player.
    if (!generated.ok() || !backups.ok() ||
        !generated.generate(options.tracks, options.duplicates, 20010101, 0.0, 0.03)) {
        std::fprintf(stderr, "cycles: could not generate the player\n");
        return 1;
    }
    // A player's files are on its disk when it is plugged in: the generated ones are written
    // out first, or the first deletion's flush of the backup would write them out too.
    ::sync();
    BackupStore::setDefaultRoot(backups.mountPath());
    const auto device = std::make_shared<iPodDevice>(generated.mountPath());
    const MatchCriteria criteria;
    SilentProgress silent;
    PlayerSession session;

    const bench::ResidentMemory start = bench::ResidentMemory::now();
    double seconds = bench::secondsNow();
    if (!reload(session, device, criteria, silent)) {
        std::fprintf(stderr, "cycles: the first load failed\n");
        return 1;
    }
    const double loadSeconds = bench::secondsNow() - seconds;
    const bench::ResidentMemory firstLoad = bench::ResidentMemory::now();
    const size_t tracks = session.loader()->allTracks()->size();

    std::printf("%zu tracks; first load and search %.0f ms; VmHWM %.1f MiB (%.1f at the start)\n",
                tracks, loadSeconds * 1000, mib(firstLoad.peakKiB), mib(start.peakKiB));
    std::printf("%6s | %8s %10s %9s | %10s %9s | %s\n", "cycle", "checked", "delete ms", "files",
                "undo ms", "restored", "VmHWM MiB of each step: delete, reload, undo, reload");
    Peaks peaks;
    peaks.step();
    bool ok = true;
    double worstDelete = 0;
    double worstUndo = 0;
    for (int cycle = 1; cycle <= options.cycles && ok; ++cycle) {
        DeletionRequest request = session.deletionRequest();
        const size_t checked = request.ids.size();
        seconds = bench::secondsNow();
        // Only what is printed outlives the deletion, as only what the window's bar shows does.
        size_t removedFiles = 0;
        {
            const DeletionReport report = session.deleteTracks(std::move(request), true, silent);
            ok = report.ok() && report.tracksDeleted() == static_cast<int64_t>(checked);
            removedFiles = report.removedFiles.size();
        }
        const double deleteSeconds = bench::secondsNow() - seconds;
        const int64_t deletePeak = peaks.step();
        ok = ok && reload(session, device, criteria, silent);
        const int64_t firstReloadPeak = peaks.step();
        std::optional<DeletionUndo> undo = PlayerSession::lastDeletion(*device);
        seconds = bench::secondsNow();
        const DeletionUndo::Result undone =
            undo ? PlayerSession::undo(*undo, {}, silent) : DeletionUndo::Result{};
        const double undoSeconds = bench::secondsNow() - seconds;
        undo.reset();
        const int64_t undoPeak = peaks.step();
        if (!undone.ok)
            std::fprintf(stderr, "cycles: undo failed: %s\n", undone.error.c_str());
        ok = ok && undone.ok && reload(session, device, criteria, silent) &&
             session.loader()->allTracks()->size() == tracks;
        const int64_t secondReloadPeak = peaks.step();
        worstDelete = std::max(worstDelete, deleteSeconds);
        worstUndo = std::max(worstUndo, undoSeconds);
        std::printf("%6d | %8zu %10.0f %9zu | %10.0f %9d | %6.1f %5.1f %5.1f %5.1f\n", cycle,
                    checked, deleteSeconds * 1000, removedFiles, undoSeconds * 1000,
                    undone.filesRestored, mib(deletePeak), mib(firstReloadPeak), mib(undoPeak),
                    mib(secondReloadPeak));
        std::fflush(stdout);
    }
    const int64_t afterCyclesKiB = std::max(peaks.overallKiB, peaks.step());
    for (int i = 0; i < options.reloads && ok; ++i)
        ok = reload(session, device, criteria, silent);
    const int64_t afterReloadsKiB = std::max(peaks.overallKiB, peaks.step());
    if (!ok) {
        std::fprintf(stderr, "cycles: a step failed\n");
        return 1;
    }

    const double ratio =
        static_cast<double>(afterReloadsKiB) / static_cast<double>(firstLoad.peakKiB);
    const double perTrack = static_cast<double>(firstLoad.peakKiB) * 1024.0 /
                            static_cast<double>(std::max<size_t>(1, tracks));
    std::printf("VmHWM MiB: after the first load %.1f, after %d cycles %.1f, after %d reloads "
                "%.1f: %.2f times the first (target at most %.1f)\n",
                mib(firstLoad.peakKiB), options.cycles, mib(afterCyclesKiB), options.reloads,
                mib(afterReloadsKiB), ratio, options.peakLimit);
    if (!peaks.resettable)
        std::printf("(the peak could not be reset: the step figures are of the whole process)\n");
    std::printf("first peak per track: %.0f bytes of the whole process (target at most %.0f)\n",
                perTrack, options.firstPeakBytesPerTrack);
    std::printf("slowest delete %.0f ms, slowest undo %.0f ms (target at most %.0f ms plus the "
                "copying of the bytes)\n",
                worstDelete * 1000, worstUndo * 1000, options.fixedSeconds * 1000);
    const bool met = ratio <= options.peakLimit && perTrack <= options.firstPeakBytesPerTrack &&
                     worstDelete <= options.fixedSeconds && worstUndo <= options.fixedSeconds;
    return met ? 0 : 3;
}
