// The parts of the manifest's reader and writer that rewrite() joins: the fields around the
// tracks, and where the tracks are in the text.
#pragma once

#include "backup/BackupManifest.h"
#include "backup/JsonPullReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sorrel::manifest_text {

// A manifest is a few hundred bytes a track; this bounds a hostile one.
constexpr uint64_t sizeLimit = 256u << 20;

// Where the value of "tracks" is in the text: [start, end).
struct TracksPlace {
    bool array = false; // absent, or not an array, reads as no tracks
    uint64_t start = 0;
    uint64_t end = 0;
};

// Reads every field but the tracks, which it checks as JSON only and steps over; checks the
// format, the state and the databases. False with error set.
bool readHeader(JsonPullReader& json, BackupManifest& manifest, TracksPlace& tracks,
                std::string& error);

using Sink = std::function<void(std::string_view)>;
// Writes the manifest's text; tracks, when given, writes the value of "tracks" in place of
// the manifest's own.
void write(const BackupManifest& manifest, const Sink& out, const std::function<void()>& tracks);

} // namespace sorrel::manifest_text
