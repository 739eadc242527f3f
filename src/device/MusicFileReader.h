// Opens a player's music file for reading: only regular files strictly inside the volume's
// iPod_Control/Music, reached without following links, the same rules the remover keeps.
#pragma once

#include "platform/FileDescriptor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sorrel {

struct OpenedMusicFile {
    // Read-only; invalid (below 0) when the file could not be opened, see problem.
    std::unique_ptr<FileDescriptor> file = std::make_unique<FileDescriptor>();
    uint64_t size = 0;
    // Nanoseconds since the epoch.
    int64_t modified = 0;
    std::string problem;

    bool ok() const { return file->get() >= 0; }
};

class MusicFileReader {
public:
    // The location is relative to the volume's root or a full path under mountPath.
    static OpenedMusicFile open(const std::string& mountPath, const std::string& location);
};

} // namespace sorrel
