// Benchmark of the whole companion: `sorrel-cli scan --json` as a process, against a process
// that makes only the loader's six queries; median wall time of each, and the peak memory.
#include "common/BenchDevice.h"
#include "common/LoadFloor.h"
#include "common/Timing.h"

#include "device/iPodDevice.h"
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    size_t trackCount = 100'000;
    int runs = 5;
    std::string devicePath;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tracks" && i + 1 < argc)
            trackCount = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--device" && i + 1 < argc)
            devicePath = argv[++i];
        else if (arg == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: scan [--tracks N] [--runs R] [--device MOUNT] [--keep]\n");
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
    }

    std::vector<std::string> floorCommand{SORREL_SCAN_FLOOR};
    {
        const iPodLoader paths(std::make_shared<iPodDevice>(devicePath));
        floorCommand.insert(floorCommand.end(),
                            {paths.locPath(), paths.libPath(), paths.dynPath()});
    }
    // The item rows, which the figure per track divides by.
    trackCount = bench::LoadFloor::run({floorCommand.begin() + 1, floorCommand.end()});
    const std::vector<std::string> scanCommand{SORREL_CLI, "scan", devicePath, "--json"};
    const std::string configHome = devicePath + "/.bench-settings";

    // Warm the file cache, then floor and scan in turns, so that the machine's changing load
    // reaches both alike.
    if (!runProcess(floorCommand, configHome).ok || !runProcess(scanCommand, configHome).ok) {
        std::fprintf(stderr, "scan: the floor or the companion failed on %s\n", devicePath.c_str());
        return 1;
    }
    std::vector<double> floorTimes;
    std::vector<double> scanTimes;
    std::vector<double> floorCpu;
    std::vector<double> scanCpu;
    long floorPeak = 0;
    long scanPeak = 0;
    for (int run = 0; run < runs; ++run) {
        const ProcessRun floor = runProcess(floorCommand, configHome);
        const ProcessRun scan = runProcess(scanCommand, configHome);
        if (!floor.ok || !scan.ok) {
            std::fprintf(stderr, "scan: a run failed\n");
            return 1;
        }
        floorTimes.push_back(floor.seconds);
        scanTimes.push_back(scan.seconds);
        floorCpu.push_back(floor.cpuSeconds);
        scanCpu.push_back(scan.cpuSeconds);
        floorPeak = std::max(floorPeak, floor.peakKiB);
        scanPeak = std::max(scanPeak, scan.peakKiB);
    }

    const double floorMedian = median(floorTimes);
    const double scanMedian = median(scanTimes);
    const double ratio = scanMedian / floorMedian;
    const double cpuRatio = median(scanCpu) / median(floorCpu);
    std::printf("tracks %zu, median of %d runs\n", trackCount, runs);
    std::printf("floor process     %8.1f ms wall %8.1f ms cpu   peak %7ld KiB\n", floorMedian * 1e3,
                median(floorCpu) * 1e3, floorPeak);
    std::printf(
        "scan --json       %8.1f ms wall %8.1f ms cpu   peak %7ld KiB = %.0f bytes per track\n",
        scanMedian * 1e3, median(scanCpu) * 1e3, scanPeak,
        trackCount ? static_cast<double>(scanPeak) * 1024.0 / static_cast<double>(trackCount)
                   : 0.0);
    std::printf("ratio             %8.2f wall (target <= %.1f) %8.2f cpu\n", ratio, target,
                cpuRatio);
    const bool met = ratio <= target;
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    // 3 for a missed target, so that a run to see that the benchmark works can tell the two.
    return met ? 0 : 3;
}
