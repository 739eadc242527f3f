// Reads the player's name from db_info and container.
#include "library/DeviceName.h"

#include "library/Database.h"

#include <filesystem>
#include <system_error>

namespace sorrel {

std::optional<std::string> DeviceName::read(const std::string& libraryPath)
{
    // Read-only does not create a missing file, but the look-up says so without trying.
    std::error_code error;
    if (!std::filesystem::exists(libraryPath, error))
        return std::nullopt;
    db::Connection connection;
    if (!connection.open(libraryPath, db::OpenMode::ReadOnly))
        return std::nullopt;
    std::optional<std::string> containerPid;
    {
        db::Rows info = connection.query("SELECT * FROM db_info;");
        if (info.next())
            containerPid = info.text("primary_container_pid");
    }
    std::optional<std::string> result;
    if (containerPid) {
        db::Rows container =
            connection.query("SELECT name FROM container WHERE pid=?", {*containerPid});
        if (container.next())
            result = container.text("name");
    }
    connection.close();
    return result;
}

} // namespace sorrel
