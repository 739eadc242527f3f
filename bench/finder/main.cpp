// Times the duplicate search and marking of 100,000 records against the floor of building the
// exact keys and grouping them in one hash map. --loose and --length switch those criteria on
// for the search, --keep=quality|rating the keeper rule; the floor stays the exact keys', and
// the floor of the same keys is shown too.
#include "common/GroupingFloor.h"
#include "common/RecordGenerator.h"

#include "finder/DuplicateFinder.h"
#include "finder/DuplicateSearch.h"
#include "finder/MatchKey.h"
#include "progress/TaskProtocol.h"
#include "progress/WindowlessTaskProtocol.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace {

using namespace sorrel;

// Counts what the work reports, as cheaply as a sink can.
class CountingSink final : public ProgressSink {
public:
    void startTask(const std::string&, bool) override { ++messages; }
    void updateProgress(int32_t, int32_t) override { ++reports; }
    bool isCanceled() const override { return false; }

    size_t messages = 0;
    size_t reports = 0;
};

class NoView final : public FinderView {
public:
    void setStatus(const std::string& text) override { status = text; }
    void reloadTable() override {}
    std::string status;
};

constexpr double target = 3.0;
constexpr int rounds = 9;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    size_t count = 100'000;
    MatchCriteria criteria; // the settings store's defaults, whatever the user chose
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--loose")
            criteria.looseMatch = true;
        else if (argument == "--length")
            criteria.useLength = true;
        else if (argument.rfind("--keep=", 0) == 0)
            criteria.keepBy = keeperRuleNamed(argument.substr(7)).value_or(KeeperRule::MostPlayed);
        else
            count = static_cast<size_t>(std::strtoull(argv[i], nullptr, 10));
    }
    const MatchCriteria exact;

    bench::RecordGenerator generator;
    const bench::GeneratedLibrary library = generator.library(count, 0.1);
    const TrackMap& tracks = *library.tracks;

    // Each round times every variant once, so that the machine's changing load reaches all of
    // them alike; the best of the rounds counts.
    bench::GroupingFloor::Groups floorGroups;
    FinderResults results;
    CountingSink counting;
    SilentProgress silent;
    WindowlessTaskProtocol protocol;
    NoView view;
    DuplicateFinder finder(&view);
    uint64_t draws = 0;
    double floorSeconds = std::numeric_limits<double>::infinity();
    double sameKeysFloorSeconds = floorSeconds;
    double countingSeconds = floorSeconds;
    double silentSeconds = floorSeconds;
    double protocolSeconds = floorSeconds;
    const auto timed = [](double& best, const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    for (int round = 0; round < rounds; ++round) {
        // The floor: the exact key texts, grouped in one hash map (freed outside the timing);
        // then the keys of the criteria searched with, in the same way.
        floorGroups = {};
        timed(floorSeconds, [&] { bench::GroupingFloor::group(tracks, exact, floorGroups); });
        floorGroups = {};
        timed(sameKeysFloorSeconds,
              [&] { bench::GroupingFloor::group(tracks, criteria, floorGroups); });

        // The plain functions, as the command-line companion runs them.
        results = {};
        counting = {};
        timed(countingSeconds, [&] { results = findAndMark(tracks, criteria, counting); });
        results = {};
        timed(silentSeconds, [&] { results = findAndMark(tracks, criteria, silent); });

        // Behind the windowless task protocol: workers, hand-overs and coalesced reports.
        finder.abandon();
        finder.setIsloading(true);
        TaskProtocol::install(&protocol);
        const uint64_t drawsBefore = protocol.appliedDisplayCount();
        timed(protocolSeconds, [&] { finder.OnStartFindingDupes(library.tracks, criteria); });
        draws = protocol.appliedDisplayCount() - drawsBefore;
        TaskProtocol::install(nullptr);
    }

    const size_t floorListed = bench::GroupingFloor::listed(floorGroups);
    size_t checked = 0;
    for (const std::string& id : finder.tracks())
        checked += tracks.find(id)->isChecked() ? 1 : 0;

    const auto ms = [](double seconds) { return seconds * 1000.0; };
    std::printf("records: %zu (copies %zu of %zu tracks)\n", tracks.size(), library.copies,
                library.copiedOriginals);
    std::printf("listed: %zu (floor %zu), groups: %zu, checked: %zu, status \"%s\"\n",
                finder.tracks().size(), floorListed, finder.duplicateSongs().size(), checked,
                view.status.c_str());
    std::printf("criteria: loose %s, length %s, keep %s\n", criteria.looseMatch ? "on" : "off",
                criteria.useLength ? "on" : "off",
                std::string(keeperRuleName(criteria.keepBy)).c_str());
    std::printf("floor (exact keys + one hash map): %8.2f ms\n", ms(floorSeconds));
    std::printf("floor (same keys + one hash map):  %8.2f ms  %.2fx\n", ms(sameKeysFloorSeconds),
                sameKeysFloorSeconds / floorSeconds);
    std::printf("search + marking, counting sink:   %8.2f ms  %.2fx  (%zu messages, %zu reports)\n",
                ms(countingSeconds), countingSeconds / floorSeconds, counting.messages,
                counting.reports);
    std::printf("search + marking, silent sink:     %8.2f ms  %.2fx\n", ms(silentSeconds),
                silentSeconds / floorSeconds);
    std::printf("search + marking, task protocol:   %8.2f ms  %.2fx  (%llu draws)\n",
                ms(protocolSeconds), protocolSeconds / floorSeconds,
                static_cast<unsigned long long>(draws));
    std::printf("best of %d rounds each\n", rounds);
    const double worst = std::max(countingSeconds, protocolSeconds) / floorSeconds;
    std::printf("target <= %.1fx: %s\n", target, worst <= target ? "met" : "MISSED");
    // 3 for a missed target, so that a run to see that the benchmark works can tell it apart.
    return worst <= target ? 0 : 3;
}
