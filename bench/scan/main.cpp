// Benchmark of the whole companion: `sorrel-cli scan --json` as a process, against a process
// that makes only the loader's six queries; median wall time of each, and the peak memory. The
// generated player carries the desktop application's compressed copy, whose reading is timed too.
// --baseline measures another build of the companion in the same turns, for a before and after.
#include "common/BenchDevice.h"
#include "common/LoadFloor.h"
#include "common/Timing.h"

#include "DesktopCopyWriter.h"

#include "device/iPodDevice.h"
#include "library/DesktopLibraryCopy.h"
#include "library/iPodLoader.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace sorrel;

namespace {

constexpr double target = 2.0;

struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0; // user and system time, which the machine's other work disturbs less
    long peakKiB = 0;      // the child's maximum resident set
};

// Runs the program with its output thrown away (writing it is measured, keeping it is not)
// and a settings folder of its own, so that stored criteria do not change the work.
ProcessRun runProcess(const std::vector<std::string>& arguments, const std::string& configHome)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ProcessRun run;
    std::fflush(nullptr);
    const double start = bench::secondsNow();
    const pid_t child = fork();
    if (child < 0)
        return run;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = bench::secondsNow() - start;
    run.peakKiB = usage.ru_maxrss;
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One program measured, with its runs.
struct Measured {
    const char* name;
    std::vector<std::string> command;
    std::vector<ProcessRun> runs;

    double median(double ProcessRun::*figure) const
    {
        std::vector<double> values;
        for (const ProcessRun& run : runs)
            values.push_back(run.*figure);
        return medianOf(values);
    }
    long peakKiB() const
    {
        long peak = 0;
        for (const ProcessRun& run : runs)
            peak = std::max(peak, run.peakKiB);
        return peak;
    }
};

} // namespace

int main(int argc, char** argv)
{
    size_t trackCount = 100'000;
    int runs = 5;
    std::string devicePath;
    std::string baseline;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tracks" && i + 1 < argc)
            trackCount = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--device" && i + 1 < argc)
            devicePath = argv[++i];
        else if (arg == "--baseline" && i + 1 < argc)
            baseline = argv[++i];
        else if (arg == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: scan [--tracks N] [--runs R] [--device MOUNT] [--keep] "
                                 "[--baseline OTHER-SORREL-CLI]\n");
            return 2;
        }
    }

    bench::BenchDevice generated;
    if (devicePath.empty()) {
        std::printf("generating a device of %zu tracks...\n", trackCount);
        std::fflush(stdout);
        if (!generated.ok() || !generated.generate(trackCount)) {
            std::fprintf(stderr, "scan: could not generate the device\n");
            return 1;
        }
        if (keep) {
            generated.keep();
            std::printf("kept at %s\n", generated.mountPath().c_str());
        }
        devicePath = generated.mountPath();
        // The desktop application's compressed copy, listing every track, as a synced player
        // has it; the scan reads it beside the databases.
        iPodLoader loader(std::make_shared<iPodDevice>(devicePath));
        loader.loadTracks();
        std::vector<int64_t> pids;
        for (const std::string& pid : loader.allTrackIDs())
            pids.push_back(std::strtoll(pid.c_str(), nullptr, 10));
        if (fixtures::writeDesktopCopy(devicePath, {pids, true}).empty()) {
            std::fprintf(stderr, "scan: could not write the desktop copy\n");
            return 1;
        }
    }

    std::vector<std::string> floorCommand{SORREL_SCAN_FLOOR};
    {
        const iPodLoader paths(std::make_shared<iPodDevice>(devicePath));
        floorCommand.insert(floorCommand.end(),
                            {paths.locPath(), paths.libPath(), paths.dynPath()});
    }
    // The item rows, which the figure per track divides by.
    trackCount = bench::LoadFloor::run({floorCommand.begin() + 1, floorCommand.end()});
    std::vector<Measured> measured{{"floor process", floorCommand, {}},
                                   {"scan --json", {SORREL_CLI, "scan", devicePath, "--json"}, {}}};
    if (!baseline.empty())
        measured.push_back({"baseline scan --json", {baseline, "scan", devicePath, "--json"}, {}});
    const std::string configHome = devicePath + "/.bench-settings";

    // Warm the file cache, then every program in turn, so that the machine's changing load
    // reaches them alike.
    for (int run = -1; run < runs; ++run) {
        for (Measured& program : measured) {
            const ProcessRun result = runProcess(program.command, configHome);
            if (!result.ok) {
                std::fprintf(stderr, "scan: %s failed on %s\n", program.command[0].c_str(),
                             devicePath.c_str());
                return 1;
            }
            if (run >= 0)
                program.runs.push_back(result);
        }
    }

    // The copy's reading alone, in this process: a part of the scan's time above.
    std::vector<double> copySeconds;
    size_t copyTracks = 0;
    const iPodDevice player(devicePath);
    for (int run = -1; run < runs; ++run) {
        const double start = bench::secondsNow();
        const DesktopLibraryCopy copy = DesktopLibraryCopy::read(player);
        if (run >= 0)
            copySeconds.push_back(bench::secondsNow() - start);
        copyTracks = copy.trackCount();
    }

    std::printf("tracks %zu, median of %d runs; ratios to the floor process\n", trackCount, runs);
    const double floorWall = measured[0].median(&ProcessRun::seconds);
    const double floorCpu = measured[0].median(&ProcessRun::cpuSeconds);
    for (const Measured& program : measured) {
        const double wall = program.median(&ProcessRun::seconds);
        const double cpu = program.median(&ProcessRun::cpuSeconds);
        std::printf("%-22s %8.1f ms wall (%.2f) %8.1f ms cpu (%.2f)   peak %7ld KiB = %4.0f "
                    "bytes per track\n",
                    program.name, wall * 1e3, wall / floorWall, cpu * 1e3, cpu / floorCpu,
                    program.peakKiB(),
                    trackCount ? static_cast<double>(program.peakKiB()) * 1024.0 /
                                     static_cast<double>(trackCount)
                               : 0.0);
    }
    const double copyWall = medianOf(copySeconds);
    std::printf("desktop copy read     %8.1f ms wall for %zu tracks (%.0f%% of the scan)\n",
                copyWall * 1e3, copyTracks,
                100.0 * copyWall / measured[1].median(&ProcessRun::seconds));
    const double ratio = measured[1].median(&ProcessRun::seconds) / floorWall;
    std::printf("ratio %.2f (target <= %.1f)\n", ratio, target);
    const bool met = ratio <= target;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    // 3 for a missed target, so that a run to see that the benchmark works can tell the two.
    return met ? 0 : 3;
}
