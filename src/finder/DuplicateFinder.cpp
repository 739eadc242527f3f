// Runs the search and the marking on workers behind the task protocol's sheet and hands their
// results to the main thread.
#include "finder/DuplicateFinder.h"

#include "device/iMobileDevice.h"

#include "finder/DuplicateSearch.h"
#include "finder/MatchKey.h"
#include "progress/BehindSheet.h"
#include "progress/TaskProtocol.h"
#include "util/Translate.h"

#include <atomic>
#include <utility>

namespace sorrel {

// One search from its start to its last hand-over. The workers hold it (and through it the
// records) and write only into it; the main thread copies its results out in the hand-overs.
struct DuplicateFinder::SearchRun {
    std::shared_ptr<const TrackMap> allTracks;
    // The player whose files the search checks; none in a search of records alone.
    std::shared_ptr<const iMobileDevice> device;
    // Reads the copies' sound when the criteria compare it; none otherwise.
    std::shared_ptr<SoundSource> sound;
    FinderResults results;
    // Set on the main thread when the run is thrown away; the workers stop at their next
    // cancel point.
    std::atomic<bool> abandoned{false};
    // Main thread only: the finder while this is its current run, else nullptr.
    DuplicateFinder* owner = nullptr;
    // Main thread only: OnStartFindingDupes still waits in the sheet that this run must close.
    bool starterWaiting = true;
};

namespace {

// The sink's reports, with the run's abandonment counted as a cancel.
class RunProgress final : public ProgressSink {
public:
    RunProgress(ProgressSink& sink, const std::atomic<bool>& runAbandoned)
        : protocol(sink)
        , abandoned(runAbandoned)
    {
    }

    void startTask(const std::string& message, bool indeterminate) override
    {
        protocol.startTask(message, indeterminate);
    }
    void updateProgress(int32_t current, int32_t total) override
    {
        protocol.updateProgress(current, total);
    }
    bool isCanceled() const override { return protocol.isCanceled() || abandoned.load(); }

private:
    ProgressSink& protocol;
    const std::atomic<bool>& abandoned;
};

} // namespace

DuplicateFinder::DuplicateFinder(FinderView* finderView)
    : view(finderView)
{
}

DuplicateFinder::~DuplicateFinder()
{
    if (run) {
        run->abandoned = true;
        run->owner = nullptr;
    }
}

void DuplicateFinder::setView(FinderView* finderView)
{
    view = finderView;
}

void DuplicateFinder::OnStartFindingDupes(std::shared_ptr<TrackMap> allTracks,
                                          const MatchCriteria& criteria,
                                          std::shared_ptr<const iMobileDevice> device,
                                          std::shared_ptr<SoundSource> sound)
{
    if (run) {
        // One search at a time; a run that is somehow still going loses its results.
        run->abandoned = true;
        run->owner = nullptr;
        run.reset();
    }
    setStatus(translate("Progress", searchStartStatus));
    results.tracks.clear();
    results.duplicates.clear();
    results.lostSongs.clear();
    results.duplicateSongs = std::make_shared<DuplicateGroups>(criteria);
    results.keptSongs.clear();

    auto search = std::make_shared<SearchRun>();
    search->allTracks = allTracks ? std::move(allTracks) : std::make_shared<TrackMap>();
    search->device = std::move(device);
    search->sound = std::move(sound);
    search->results.duplicateSongs = std::make_shared<DuplicateGroups>(criteria);
    search->owner = this;
    run = search;
    // The first stage hands over to the marking's worker, which closes the sheet.
    runBehindSheet(
        TaskProtocol::current(), {}, false,
        [search](ProgressSink& sink) { FindDuplicatesAndLosts(search, sink); }, SheetClose::ByWork);
    search->starterWaiting = false;
    if (run == search) {
        // The sheet ended without this run's last hand-over (another task closed it, or it was
        // never shown): nobody waits for these results any more.
        run->abandoned = true;
        endRun();
    }
    reloadTable();
}

void DuplicateFinder::FindDuplicatesAndLosts(const std::shared_ptr<SearchRun>& search,
                                             ProgressSink& sink)
{
    RunProgress progress(sink, search->abandoned);
    if (fileStage(search->allTracks->records(), search->device.get(), search->results, progress))
        searchStage(search->allTracks->records(), *search->results.duplicateSongs,
                    search->results.duplicates, progress, search->sound.get(), &search->results);
    // The cancel stopped the comparison of sound only: the names' groups are still wanted.
    if (search->results.soundCanceled)
        TaskProtocol::current().setCanceled(false);
    handOver(search, "finding");
}

void DuplicateFinder::AutoCheckDeletes(std::shared_ptr<SearchRun> search)
{
    TaskProtocol& protocol = TaskProtocol::current();
    RunProgress progress(protocol, search->abandoned);
    FinderResults& state = search->results;
    markingStage(state.tracks, *search->allTracks, *state.duplicateSongs, state.lostSongs,
                 state.keptSongs, progress);
    if (!progress.isCanceled())
        soundEvidence(state);
    handOver(search, "checking");
}

void DuplicateFinder::handOver(const std::shared_ptr<SearchRun>& search, const std::string& stage)
{
    TaskProtocol& protocol = TaskProtocol::current();
    protocol.performOnMainThreadAndWait([&] {
        if (search->owner)
            search->owner->threadFinished(stage, search);
        else if (search->starterWaiting)
            protocol.close(); // a thrown-away run publishes nothing, it only ends its sheet
    });
}

void DuplicateFinder::threadFinished(const std::string& stage,
                                     const std::shared_ptr<SearchRun>& search)
{
    TaskProtocol& protocol = TaskProtocol::current();
    FinderResults& found = search->results;
    if (stage == "finding") {
        results.tracks.clear();
        results.duplicates = std::move(found.duplicates);
        results.lostSongs = found.lostSongs;
        results.files = found.files;
        results.duplicateSongs = found.duplicateSongs;
        results.sound = found.sound;
        results.soundCanceled = found.soundCanceled;
        results.similarity.clear();
        if (protocol.isCanceled()) {
            protocol.close();
            endRun();
            reloadTable();
        } else {
            results.tracks = listedTracks(results.duplicates, results.lostSongs);
            found.tracks = results.tracks;
            if (results.tracks.empty() || !startWorker([search] { AutoCheckDeletes(search); })) {
                results.tracks.clear();
                protocol.close();
                endRun();
            }
        }
    } else if (stage == "checking") {
        if (protocol.isCanceled())
            results.tracks.clear();
        protocol.close();
        loading = false;
        results.keptSongs = std::move(found.keptSongs);
        results.similarity = std::move(found.similarity);
        endRun();
    }
    setStatus(statusText(results.tracks, results.duplicates, results.lostSongs));
}

void DuplicateFinder::endRun()
{
    if (run) {
        run->owner = nullptr;
        run.reset();
    }
}

void DuplicateFinder::adopt(FinderResults found)
{
    if (run) {
        run->abandoned = true;
        endRun();
    }
    results = std::move(found);
    if (!results.duplicateSongs)
        results.duplicateSongs = std::make_shared<DuplicateGroups>();
    loading = false;
}

void DuplicateFinder::abandon()
{
    if (run) {
        run->abandoned = true;
        endRun();
    }
    const MatchCriteria criteria = results.duplicateSongs->criteria();
    results = FinderResults{};
    results.duplicateSongs = std::make_shared<DuplicateGroups>(criteria);
}

bool DuplicateFinder::IsDuplicatedTrack(const TrackRecord& record) const
{
    return isDuplicatedTrack(record, *results.duplicateSongs);
}

bool DuplicateFinder::IsLostTrack(const TrackRecord& record) const
{
    return isLostTrack(record, results.lostSongs);
}

bool DuplicateFinder::IsGoodTrack(const TrackRecord& record)
{
    const DuplicateGroups& groups = *results.duplicateSongs;
    const std::string key = groups.groupKeyOf(record, keyForTrack(record, groups.criteria()));
    const LostPids lost(results.lostSongs.begin(), results.lostSongs.end());
    return isKeeper(record, key, groups, results.keptSongs, &lost);
}

void DuplicateFinder::setStatus(const std::string& text)
{
    if (view)
        view->setStatus(text);
}

void DuplicateFinder::reloadTable()
{
    if (view)
        view->reloadTable();
}

} // namespace sorrel
