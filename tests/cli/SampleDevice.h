// A small player with three duplicate groups whose keepers are known, plus near-copies that
// only some criteria group together.
#pragma once

#include "DeviceBuilder.h"

#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sorrel::test {

struct SampleTrack {
    fixtures::FixtureTrack track;
    bool deletedByDefault; // checked by the marking under the default criteria
};

class SampleDevice {
public:
    // Builds the player in a fresh temporary folder.
    SampleDevice();

    bool ok() const { return builder && builder->ok() && written; }
    std::string path() const;
    fixtures::DeviceBuilder& device() { return *builder; }

    static const std::vector<SampleTrack>& tracks();
    static const fixtures::FixtureTrack& track(int64_t pid);
    // The pids that the default criteria (title, artist, album) mark for deletion.
    static std::set<int64_t> deletedByDefault();
    static std::set<int64_t> allPids();

private:
    QTemporaryDir folder;
    std::unique_ptr<fixtures::DeviceBuilder> builder;
    bool written = false;
};

} // namespace sorrel::test
