// Fingerprints a folder of generated 4-minute MP3 files at 256 kbit/s: tracks per second on one
// core and on all, and a fully cached second reading of 2,000 tracks. The files are hard links
// to a few distinct recordings, so that the folder takes little disk space; every link is read
// and decoded as a file of its own.
#include "AudioFixture.h"
#include "common/Timing.h"

#include "library/TrackRecord.h"
#include "platform/FileDescriptor.h"
#include "progress/TaskProtocol.h"
#include "sound/ExcerptPrint.h"
#include "sound/PlayerSoundSource.h"
#include "sound/PrintCache.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace sorrel;
namespace fs = std::filesystem;

constexpr int distinctRecordings = 6;
constexpr double recordingSeconds = 240.0;
constexpr int kilobitsPerSecond = 256;
constexpr size_t cachedTracks = 2000;
// What a player on USB 2.0 gives in disk mode, read in large blocks: far below the bus's 60 MB/s.
constexpr double usbBytesPerSecond = 25e6;

struct Folder {
    std::string mount;
    std::vector<TrackRecordPtr> records;
};

// count hard links named T<n>.mp3 below iPod_Control/Music, over the distinct recordings.
Folder linkedFolder(const std::string& root, const std::string& name, size_t count,
                    const std::vector<std::string>& recordings)
{
    Folder folder{root + "/" + name, {}};
    fs::create_directories(folder.mount + "/iPod_Control/Music/F00");
    for (size_t i = 0; i < count; ++i) {
        const std::string location = "iPod_Control/Music/F00/T" + std::to_string(i) + ".mp3";
        fs::create_hard_link(recordings[i % recordings.size()], folder.mount + "/" + location);
        auto record = std::make_shared<TrackRecord>();
        record->setText(TrackKey::pid, std::to_string(i + 1));
        record->setText(TrackKey::location, location);
        folder.records.push_back(std::move(record));
    }
    return folder;
}

double tracksPerSecond(const Folder& folder, size_t threads)
{
    SilentProgress quiet;
    double seconds = 0;
    seconds = bench::bestOf(2, [&] {
        PlayerSoundSource source(folder.mount, "Bench", std::string(), threads);
        SoundReadings readings;
        source.read(folder.records, readings, quiet);
        if (readings.size() != folder.records.size() || !readings.begin()->second.usable()) {
            std::fprintf(stderr, "reading failed\n");
            std::exit(1);
        }
    });
    return static_cast<double>(folder.records.size()) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t perCore = 6;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--per-core")
            perCore = std::strtoul(argv[i + 1], nullptr, 10);
    }
    QTemporaryDir temporary;
    const std::string root = temporary.path().toStdString();

    std::printf("Encoding %d recordings of %.0f s at %d kbit/s...\n", distinctRecordings,
                recordingSeconds, kilobitsPerSecond);
    std::vector<std::string> recordings(distinctRecordings);
    {
        std::vector<std::jthread> encoders;
        for (int r = 0; r < distinctRecordings; ++r) {
            recordings[static_cast<size_t>(r)] = root + "/recording" + std::to_string(r) + ".mp3";
            encoders.emplace_back([&recordings, r] {
                fixtures::writeAudioFile(recordings[static_cast<size_t>(r)],
                                         {fixtures::AudioRecipe::Kind::Melody,
                                          static_cast<uint64_t>(r + 1),
                                          {},
                                          recordingSeconds},
                                         fixtures::AudioFormat::Mp3, kilobitsPerSecond);
            });
        }
    }

    const Folder one = linkedFolder(root, "one", perCore, recordings);
    const Folder all = linkedFolder(root, "all", perCore * cores, recordings);
    const double oneRate = tracksPerSecond(one, 1);
    const double allRate = tracksPerSecond(all, cores);
    std::printf("excerpt: first %d s of each file\n", excerptSeconds);
    std::printf("one core:  %.2f tracks/s (goal: at least 4)\n", oneRate);
    std::printf(
        "%zu cores: %.2f tracks/s, %.2f x the one-core rate per core (goal: at least 0.7)\n", cores,
        allRate, allRate / (oneRate * static_cast<double>(cores)));

    // The second search of a player whose files have not changed: the cache holds every print.
    const Folder cached = linkedFolder(root, "cached", cachedTracks, recordings);
    const std::string cacheFile = root + "/cache/prints.sqlite";
    {
        // Filled directly with the prints of the recordings: fingerprinting 2,000 links first
        // would only repeat the figures above.
        std::vector<SoundReading> prints;
        for (const std::string& recording : recordings) {
            const FileDescriptor file(::open(recording.c_str(), O_RDONLY | O_CLOEXEC));
            const std::atomic<bool> stop{false};
            prints.push_back(excerptPrint(file.get(), stop));
        }
        std::vector<PrintCache::Entry> entries;
        for (size_t i = 0; i < cached.records.size(); ++i) {
            const std::string location(*cached.records[i]->text(TrackKey::location));
            struct stat info {};
            ::stat((cached.mount + "/" + location).c_str(), &info);
            entries.push_back(
                {location, static_cast<uint64_t>(info.st_size),
                 static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                 prints[i % prints.size()]});
        }
        PrintCache(cacheFile).store("Bench", entries);
    }
    size_t decoded = 1;
    const double cachedSeconds = bench::bestOf(3, [&] {
        PlayerSoundSource second(cached.mount, "Bench", cacheFile, cores);
        SilentProgress quiet;
        SoundReadings readings;
        second.read(cached.records, readings, quiet);
        decoded = second.decodedFiles();
    });
    std::printf("cached second reading of %zu tracks: %.3f s, %zu decoded (goal: within 1 s)\n",
                cachedTracks, cachedSeconds, decoded);

    // Over USB 2.0 each file gives up the bytes of its excerpt, one file after another.
    const double excerptBytes = kilobitsPerSecond * 1000.0 / 8.0 * excerptSeconds;
    const double usbRate = usbBytesPerSecond / excerptBytes;
    std::printf("USB 2.0 at %.0f MB/s: %.0f kB per excerpt, at most %.1f tracks/s from the bus; "
                "estimate %.1f tracks/s\n",
                usbBytesPerSecond / 1e6, excerptBytes / 1000.0, usbRate,
                std::min(usbRate, allRate));
    return 0;
}
