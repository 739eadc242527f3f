// Why a file of the player was kept rather than removed.
#pragma once

#include <string>

namespace sorrel {

enum class FileKeptReason {
    OutsideMusicFolder, // the location does not lie strictly inside iPod_Control/Music
    NotRegularFile,     // a folder, a link, a device, a FIFO, or a location with control bytes
    SharedWithKeptTrack,
    Missing,
    CouldNotRemove,
    TrackNotDeleted, // the track's item row was not deleted, so its file stays with it
};

// A short English phrase for the reason, as reports print it ("outside the music folder"); the
// companion's JSON carries it as it is.
const char* describeKeptReason(FileKeptReason reason);
// The phrase in the user's language, for the texts that people read.
std::string keptReasonText(FileKeptReason reason);

} // namespace sorrel
