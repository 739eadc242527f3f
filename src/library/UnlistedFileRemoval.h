// Removing the files of the player's music folders that no track names.
#pragma once

#include <QtGlobal>

#include "device/MusicFolders.h"
#include "library/DeletionReport.h"

#include <string>
#include <vector>

namespace sorrel {

class DeletionBackup;
struct DeletionPlan;
class iPodLoader;
class ProgressSink;
class iMobileDevice;

inline constexpr const char* removingUnlistedMessage =
    QT_TRANSLATE_NOOP("Progress", "Removing unlisted files...");

// Removes each of the files, but only while it is still the very regular file that the listing
// found (same identity and size) strictly inside the music folder; anything else is kept, with the
// reason. No database is written. With a backup, the files are kept there first, and nothing
// is removed when that fails. Progress is reported k of n before each file; a cancel before a
// file keeps it and the ones after it.
DeletionReport removeUnlistedFiles(const iMobileDevice& device,
                                   const std::vector<UnlistedFile>& files, DeletionBackup* backup,
                                   ProgressSink& progress);
// The same, with the plan handed to the backup naming the databases too (its paths are
// taken from databases).
DeletionReport removeUnlistedFiles(const iMobileDevice& device,
                                   const std::vector<UnlistedFile>& files, DeletionBackup* backup,
                                   const DeletionPlan& databases, ProgressSink& progress);
// The player's files through its loader, whose databases the backup keeps as well.
DeletionReport removeUnlistedFiles(const iPodLoader& loader, const std::vector<UnlistedFile>& files,
                                   DeletionBackup* backup, ProgressSink& progress);

} // namespace sorrel
