// The checks behind the companion's one-line errors.
#include "cli/DeviceProbe.h"

#include "device/PlayerFolder.h"
#include "device/iPodDetector.h"
#include "device/iPodDevice.h"
#include "library/DeviceName.h"
#include "library/iPodLoader.h"
#include "util/Translate.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

bool writable(const std::string& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace

DeviceProbe::DatabaseState DeviceProbe::check(const std::string& path)
{
    // Only what the file system says: whether the file's contents can be read is the load's to
    // find out, and its report says what is damaged.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status))
        return DatabaseState::Missing;
    if (!fs::is_regular_file(status))
        return DatabaseState::NotAFile;
    if (::access(path.c_str(), R_OK) != 0)
        return DatabaseState::Unreadable;
    return DatabaseState::Readable;
}

DeviceProbe::DeviceProbe(const std::string& folder)
{
    const PlayerFolder examined = PlayerFolder::examine(folder);
    root = examined.path();
    problem = examined.refusal(folder, PlayerFolder::Wording::Clause);
    if (!problem.empty())
        return;
    const std::shared_ptr<iPodDevice> device =
        iPodDetector::CreateIPodDeviceAtPath(root, true, &DeviceName::read);
    library = std::make_shared<iPodLoader>(device);
    switch (check(library->libPath())) {
    case DatabaseState::Readable:
        break;
    case DatabaseState::Missing:
        problem = PlayerFolder::refusal(PlayerFolder::Verdict::NoLibrary, folder,
                                        PlayerFolder::Wording::Clause);
        return;
    case DatabaseState::NotAFile:
        problem =
            fill(translate("DeviceProbe", "cannot read the player's library: %1 is not a file"),
                 {library->libPath()});
        return;
    case DatabaseState::Unreadable:
        problem = fill(translate("DeviceProbe", "cannot read the player's library: %1"),
                       {library->libPath()});
        return;
    }

    // Anything but a regular file fails the load, which names it.
    const auto lacking = [](const std::string& path) {
        const DatabaseState state = check(path);
        return state == DatabaseState::Missing || state == DatabaseState::Unreadable;
    };
    if (lacking(library->dynPath()))
        lacks.push_back(
            fill(translate("DeviceProbe", "cannot read the play counts in %1; every copy "
                                          "counts as never played"),
                 {library->dynPath()}));
    if (lacking(library->locPath()))
        lacks.push_back(fill(
            translate("DeviceProbe", "cannot read the file locations in %1; no track has a file"),
            {library->locPath()}));
}

std::string DeviceProbe::deletionBlocker() const
{
    if (!ok())
        return problem;
    // The deletion needs all three databases and would quietly do nothing without one; and
    // marks made without play counts could keep the wrong copy.
    if (check(library->dynPath()) != DatabaseState::Readable)
        return fill(translate("DeviceProbe", "cannot delete: the play counts in %1 cannot be read"),
                    {library->dynPath()});
    if (check(library->locPath()) != DatabaseState::Readable)
        return fill(
            translate("DeviceProbe", "cannot delete: the file locations in %1 cannot be read"),
            {library->locPath()});
    // SQLite writes a journal next to each database, so its folder must be writable too.
    for (const std::string& path : {library->libPath(), library->dynPath()}) {
        if (!writable(path) || !writable(fs::path(path).parent_path().string()))
            return fill(translate("DeviceProbe", "cannot delete: %1 cannot be written"), {path});
    }
    return {};
}

} // namespace sorrel
