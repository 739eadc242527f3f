// Works out, before anything is written, which files a deletion will remove and which it
// keeps: the companion's dry run and the deletion itself use the same answer.
#pragma once

#include "device/MusicFileRemover.h"
#include "library/DeletionBackup.h"
#include "library/DeletionReport.h"
#include "library/TrackMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorrel {

struct PreparedDeletion {
    // The removals, resolved, checked and sized on the volume, with the databases' paths.
    DeletionPlan plan;
    // The files that already now are not to be removed, with the reason.
    std::vector<KeptFile> kept;
    // The files of the loaded tracks that stay: a deleted track must not take one of them.
    FileIdentitySet stayingFiles;

    // The sum of the planned removals' sizes on the volume.
    uint64_t bytes() const;
};

class DeletionPlanner {
public:
    // ids must hold each pid once. Records absent from the map, or without a location, plan
    // no removal; the staying files are those of every other record.
    static PreparedDeletion prepare(const TrackMap& records, const std::vector<std::string>& ids,
                                    const MusicFileRemover& remover);
};

} // namespace sorrel
