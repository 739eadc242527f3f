// Fingerprinting a player's files on joinable worker threads while the calling thread reports
// progress and watches for a cancel.
#include "sound/PlayerSoundSource.h"

#include "device/MusicFileReader.h"
#include "library/TrackRecord.h"
#include "progress/TaskProtocol.h"
#include "sound/ExcerptPrint.h"
#include "sound/PrintCache.h"
#include "util/Translate.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace sorrel {

namespace {

// How often the calling thread looks at the sink: well under a second, for the cancel.
constexpr auto pollInterval = std::chrono::milliseconds(50);
// A file that ends this much earlier than the library's length (or the excerpt) is cut short.
constexpr int64_t truncationSlack = 3000;

// One file's work. A worker touches only the job whose index it has claimed, and the calling
// thread reads the results only after the join, so the fields need no lock.
struct Job {
    TrackRecordPtr record;
    std::string location;
    SoundReading reading;
    std::optional<PrintCache::Entry> toStore;
};

// The value may be held as either integer width. 0 stands for a length that is missing or of
// another type, and turns off the check for cut-off files in read.
int64_t libraryLength(const TrackRecord& record)
{
    const auto value = record.value(TrackKey::duration);
    if (!value)
        return 0;
    if (const auto* wide = std::get_if<int64_t>(&*value))
        return *wide;
    if (const auto* narrow = std::get_if<int32_t>(&*value))
        return *narrow;
    return 0;
}

} // namespace

PlayerSoundSource::PlayerSoundSource(std::string mountPath, std::string player,
                                     std::string cachePath, size_t threads)
    : root(std::move(mountPath))
    , playerKey(std::move(player))
    , cacheFile(std::move(cachePath))
    , threadCount(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency()))
{
}

bool PlayerSoundSource::read(const std::vector<TrackRecordPtr>& records, SoundReadings& readings,
                             ProgressSink& progress)
{
    decoded = 0;
    progress.startTask(
        fill(translate("Progress", comparingSoundMessage),
             {QLocale().toString(static_cast<qlonglong>(records.size())).toStdString()}),
        false);
    std::optional<PrintCache> cache;
    if (!cacheFile.empty())
        cache.emplace(cacheFile);

    // Sized before the workers start and not resized after, because they hold references into it.
    std::vector<Job> jobs(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        jobs[i].record = records[i];
        jobs[i].location = std::string(records[i]->text(TrackKey::location).value_or(""));
    }
    std::atomic<bool> stop{false};
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    std::atomic<size_t> decodedCount{0};
    std::mutex cacheLock; // the cache's look-ups are not thread-safe
    std::mutex doneLock;
    std::condition_variable allDone;
    const auto work = [&] {
        // next++ gives each index to one worker. stop is looked at between files; within one,
        // excerptPrint watches it.
        for (size_t i = next++; i < jobs.size() && !stop; i = next++) {
            Job& job = jobs[i];
            const OpenedMusicFile file = MusicFileReader::open(root, job.location);
            if (!file.ok()) {
                job.reading.problem = file.problem;
            } else {
                std::optional<SoundReading> cached;
                if (cache) {
                    // Held for the look-up alone, so decoding runs in parallel.
                    const std::lock_guard lock(cacheLock);
                    cached = cache->find(playerKey, job.location, file.size, file.modified);
                }
                if (cached) {
                    job.reading = std::move(*cached);
                } else {
                    job.reading = excerptPrint(file.file->get(), stop);
                    ++decodedCount;
                    if (job.reading.usable()) {
                        // A library length of 200000 ms expects the full 45000. If 30000 were
                        // decoded, 30000 + 3000 is still below that and the file counts as cut
                        // short; 43000 would pass.
                        const int64_t expected =
                            std::min<int64_t>(libraryLength(*job.record), excerptSeconds * 1000);
                        if (expected > 0 && job.reading.milliseconds + truncationSlack < expected)
                            job.reading.problem = "the file ends early (cut short after " +
                                                  std::to_string(job.reading.milliseconds / 1000) +
                                                  " s)";
                    }
                    // Other problems, such as silence or an early end, are stored as well, so the
                    // next search need not decode the file again to find them.
                    if (job.reading.problem != "cancelled")
                        job.toStore =
                            PrintCache::Entry{job.location, file.size, file.modified, job.reading};
                }
            }
            // Unopened and cached files count too, or the wait below would not end. Taking
            // doneLock before the notice keeps it from falling between the waiter's check and its
            // sleep.
            if (++finished == jobs.size()) {
                const std::lock_guard lock(doneLock);
                allDone.notify_all();
            }
        }
    };
    // Declared after all that work captures, so that on any way out the threads are joined before
    // those locals are destroyed.
    std::vector<std::jthread> pool;
    // 8 threads for 3 files start 3 workers; an empty list starts one that finds nothing to do.
    const size_t workers = std::min(threadCount, std::max<size_t>(1, jobs.size()));
    pool.reserve(workers);
    for (size_t t = 0; t < workers; ++t)
        pool.emplace_back(work);
    const auto total = static_cast<int32_t>(std::max<size_t>(1, jobs.size()));
    // The sink is used only from this thread. The wait ends on the last file's notice or after
    // pollInterval, whichever is first.
    while (finished < jobs.size()) {
        if (progress.isCanceled()) {
            stop = true;
            break;
        }
        progress.updateProgress(static_cast<int32_t>(finished.load()), total);
        std::unique_lock lock(doneLock);
        allDone.wait_for(lock, pollInterval, [&] { return finished == jobs.size(); });
    }
    // A cancel that came while the last files were read still counts.
    if (progress.isCanceled())
        stop = true;
    // From here on no worker runs, so jobs can be read and moved from without a lock.
    pool.clear(); // joins
    decoded = decodedCount;
    std::vector<PrintCache::Entry> toStore;
    for (Job& job : jobs) {
        if (job.toStore)
            toStore.push_back(std::move(*job.toStore));
    }
    // What was read before a cancel is kept for the next search.
    if (cache)
        cache->store(playerKey, toStore);
    if (stop)
        return false;
    progress.updateProgress(total, total);
    for (Job& job : jobs)
        readings[std::string(job.record->pid())] = std::move(job.reading);
    return true;
}

} // namespace sorrel
