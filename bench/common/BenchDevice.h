// A generated player volume in a temporary folder, for the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sorrel::bench {

class BenchDevice {
public:
    // Makes a fresh temporary folder; nothing is generated yet.
    BenchDevice();
    // Removes the folder and all it holds unless keep() was called.
    ~BenchDevice();
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    bool ok() const { return !root.empty(); }
    const std::string& mountPath() const { return root; }
    void keep() { kept = true; }

    // Writes a device of trackCount tracks with realistic texts: every track has a location
    // row and a stats row; about duplicateShare of them repeat the title, artist and album of
    // an earlier track, as copies of one song do. Each track has an empty audio file but about
    // missingShare of them, and about unlistedShare as many files again are named by no track.
    // The work runs in a child process, so its memory never shows in the measurements of this
    // one. False when it failed.
    bool generate(size_t trackCount, double duplicateShare = 0.1, uint64_t seed = 20010101,
                  double missingShare = 0.03, double unlistedShare = 0.03);

private:
    std::string root;
    bool kept = false;
};

} // namespace sorrel::bench
