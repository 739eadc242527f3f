// Deleting tracks from a player: their rows in one transaction, then their audio files.
#pragma once

#include <QtGlobal>

#include "library/DeletionPlanner.h"
#include "library/DeletionReport.h"
#include "library/DeletionRequest.h"
#include "library/LibraryPaths.h"
#include "library/LoadReport.h"
#include "library/TrackMap.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class iMobileDevice;
class ProgressSink;

// Holds what a deletion needs by value or shared ownership (the device, the databases' paths,
// the loaded records and how their load went), so that it can run on a worker that outlives
// the loader it came from.
class LibraryDeletion {
public:
    static constexpr const char* deletingMessage =
        QT_TRANSLATE_NOOP("Progress", "Deleting checked tracks...");
    static constexpr const char* removingMessage =
        QT_TRANSLATE_NOOP("Progress", "Removing files...");

    LibraryDeletion(std::shared_ptr<const iMobileDevice> device, LibraryPaths paths,
                    std::shared_ptr<const TrackMap> tracks, LoadReport load);

    // The files that deleting the tracks would remove and keep, checked on the volume now;
    // writes nothing.
    PreparedDeletion plan(const std::vector<std::string>& ids) const;

    // Deletes the tracks' rows in one transaction, reporting k of N before each track, then
    // removes their files (removingMessage, no longer cancellable). Nothing is written when
    // the load read the library with errors, a database fails its check, or a cancel comes
    // before the commit. Callable on any thread without a window.
    DeletionReport run(const DeletionRequest& request, ProgressSink& progress) const;

private:
    // The plan of the distinct ids, with the databases' paths.
    PreparedDeletion prepare(const std::vector<std::string>& ids,
                             const MusicFileRemover& remover) const;

    std::shared_ptr<const iMobileDevice> device;
    LibraryPaths paths;
    std::shared_ptr<const TrackMap> tracks;
    LoadReport load;
};

} // namespace sorrel
