// Reads the player's name from db_info and container.
#include "library/DeviceName.h"

#include "library/Database.h"
#include "library/LibraryFile.h"

namespace sorrel {

std::optional<std::string> DeviceName::read(const iMobileDevice& device,
                                            const std::string& libraryPath)
{
    // Read as the loader reads: only a regular file, and never written, even in WAL mode.
    const LibraryFile file(&device, libraryPath, db::WaitPolicy{});
    if (file.state() != LibraryFile::State::Ready)
        return std::nullopt;
    db::Connection connection;
    if (!connection.open(file.readPath(), file.openMode()))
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
