// Phrases for the reasons a file was kept.
#include "device/FileKeptReason.h"

namespace sorrel {

const char* describeKeptReason(FileKeptReason reason)
{
    switch (reason) {
    case FileKeptReason::OutsideMusicFolder:
        return "outside the music folder";
    case FileKeptReason::NotRegularFile:
        return "not a regular file";
    case FileKeptReason::SharedWithKeptTrack:
        return "shared with a track that stays";
    case FileKeptReason::Missing:
        return "missing";
    case FileKeptReason::CouldNotRemove:
        return "could not be removed";
    case FileKeptReason::TrackNotDeleted:
        return "its track was not deleted";
    }
    return "kept";
}

} // namespace sorrel
