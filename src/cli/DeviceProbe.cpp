// The checks behind the companion's one-line errors.
#include "cli/DeviceProbe.h"

#include "device/PlayerFolder.h"
#include "device/iPodDetector.h"
#include "device/iPodDevice.h"
#include "library/Database.h"
#include "library/DeviceName.h"
#include "library/iPodLoader.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* libraryName = PlayerFolder::libraryDatabase;

bool writable(const std::string& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace

DeviceProbe::DatabaseState DeviceProbe::check(const std::string& path, const char* table,
                                              int64_t* rows)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status))
        return DatabaseState::Missing;
    if (!fs::is_regular_file(status))
        return DatabaseState::NotAFile;
    if (::access(path.c_str(), R_OK) != 0)
        return DatabaseState::Unreadable;
    db::Connection connection;
    if (!connection.open(path, db::OpenMode::ReadOnly))
        return DatabaseState::Unreadable;
    // Without NOT INDEXED SQLite may count the entries of a smaller index instead.
    db::Rows count =
        connection.query(std::string("SELECT count(*) FROM ") + table + " NOT INDEXED");
    const bool counted = count.valid() && count.next();
    if (counted && rows)
        *rows = count.int64(0);
    count.close();
    connection.close();
    return counted ? DatabaseState::Readable : DatabaseState::Damaged;
}

DeviceProbe::DeviceProbe(const std::string& folder)
{
    const PlayerFolder examined = PlayerFolder::examine(folder);
    root = examined.path();
    switch (examined.verdict()) {
    case PlayerFolder::Verdict::Player:
        break;
    case PlayerFolder::Verdict::Missing:
        problem = "no such folder: " + folder;
        return;
    case PlayerFolder::Verdict::NotAFolder:
        problem = "not a folder: " + folder;
        return;
    case PlayerFolder::Verdict::NoControlFolder:
        problem = folder + " holds no player: there is no iPod_Control folder in it";
        return;
    case PlayerFolder::Verdict::NoLibrary:
        problem = folder + " holds no supported player: there is no " + libraryName;
        return;
    }
    const std::shared_ptr<iPodDevice> device =
        iPodDetector::CreateIPodDeviceAtPath(root, true, &DeviceName::read);
    library = std::make_shared<iPodLoader>(device);
    switch (check(library->libPath(), "item", &itemRows)) {
    case DatabaseState::Readable:
        break;
    case DatabaseState::Missing:
        problem = folder + " holds no supported player: there is no " + libraryName;
        return;
    case DatabaseState::NotAFile:
        problem = "cannot read the player's library: " + library->libPath() + " is not a file";
        return;
    case DatabaseState::Unreadable:
        problem = "cannot read the player's library: " + library->libPath();
        return;
    case DatabaseState::Damaged:
        problem =
            "the player's library is damaged or is not a library database: " + library->libPath();
        return;
    }

    if (check(library->dynPath(), "item_stats") != DatabaseState::Readable)
        lacks.push_back("cannot read the play counts in " + library->dynPath() +
                        "; every copy counts as never played");
    if (check(library->locPath(), "location") != DatabaseState::Readable)
        lacks.push_back("cannot read the file locations in " + library->locPath() +
                        "; no track has a file");
}

std::string DeviceProbe::deletionBlocker() const
{
    if (!ok())
        return problem;
    // The deletion needs all three databases and would quietly do nothing without one; and
    // marks made without play counts could keep the wrong copy.
    if (check(library->dynPath(), "item_stats") != DatabaseState::Readable)
        return "cannot delete: the play counts in " + library->dynPath() + " cannot be read";
    if (check(library->locPath(), "location") != DatabaseState::Readable)
        return "cannot delete: the file locations in " + library->locPath() + " cannot be read";
    // SQLite writes a journal next to each database, so its folder must be writable too.
    for (const std::string& path : {library->libPath(), library->dynPath()}) {
        if (!writable(path) || !writable(fs::path(path).parent_path().string()))
            return "cannot delete: " + path + " cannot be written";
    }
    return {};
}

} // namespace sorrel
