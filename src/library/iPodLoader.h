// Reads a player's three library databases into track records, and deletes tracks from them.
#pragma once

#include "library/TrackMap.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class iMobileDevice;
class ProgressSink;

class iPodLoader {
public:
    // initWithDevice: keeps the device and builds the three database paths; opens nothing.
    explicit iPodLoader(std::shared_ptr<iMobileDevice> device);

    // Main thread: loads behind the task protocol's sheet, then posts msgFinishLoadingTracks
    // unless the user cancelled.
    void load();
    // The loading worker's body.
    void loadProc();
    // Reads the databases (read-only) and fills allTracks and allTrackIDs. Callable on any
    // thread without a window.
    void loadTracks();
    // Adds "stars" and "playCount" from the item_stats table of the given Dynamic.itdb.
    static void updateDynamicInfoByPath(const std::string& path, TrackMap& tracks);

    // Main thread: deletes behind the sheet; false when the user pressed Cancel.
    bool deleteByTrackIDs(std::shared_ptr<const std::vector<std::string>> ids);
    // The deleting worker's body.
    void deleteProc(std::shared_ptr<const std::vector<std::string>> ids);
    // Deletes the tracks' rows and files, reporting k of N before each track. Callable on
    // any thread without a window.
    void deleteTracksByID(const std::vector<std::string>& ids, ProgressSink& progress);

    // The loaded records, shared so that work still running on them keeps them alive.
    std::shared_ptr<TrackMap> allTracks() const { return tracks; }
    const std::vector<std::string>& allTrackIDs() const { return trackIDs; }

    const std::shared_ptr<iMobileDevice>& myDevice() const { return device; }
    const std::string& libPath() const { return libraryPath; }
    const std::string& dynPath() const { return dynamicPath; }
    const std::string& locPath() const { return locationsPath; }

private:
    std::shared_ptr<iMobileDevice> device;
    std::shared_ptr<TrackMap> tracks = std::make_shared<TrackMap>();
    std::vector<std::string> trackIDs;
    std::string libraryPath;
    std::string dynamicPath;
    std::string locationsPath;
};

} // namespace sorrel
