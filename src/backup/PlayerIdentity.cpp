// Reading a player's library id and serial number, both read-only and bounded.
#include "backup/PlayerIdentity.h"

#include "library/Database.h"
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"

#include <filesystem>

namespace sorrel {

namespace {

// SysInfoExtended is a few kilobytes; anything far larger is not one.
constexpr uint64_t sysInfoLimit = 1 << 20;

// Blank text is caught first, because substr() throws on a start beyond the end. In two spaces,
// AB1 and a space, first is 2 and last is 4, which gives 3 characters.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

// One differing part is enough, even if the other agrees. Two identities with no part known on
// both sides do not differ, so false is no proof of the same player; known() tells whether there
// was anything to compare.
bool PlayerIdentity::differsFrom(const PlayerIdentity& other) const
{
    return (!pid.empty() && !other.pid.empty() && pid != other.pid) ||
           (!serial.empty() && !other.serial.empty() && serial != other.serial);
}

std::string PlayerIdentity::describe() const
{
    std::string text = name.empty() ? std::string("unnamed") : name;
    if (!pid.empty())
        text += ", library " + pid;
    if (!serial.empty())
        text += ", serial " + serial;
    return text;
}

std::string PlayerIdentity::libraryPid(const std::string& path)
{
    std::string error;
    {
        // Only a regular file is handed to SQLite, so a FIFO cannot block the open.
        const FileDescriptor file(DurableFile::openRegular(path, error));
        if (file.get() < 0)
            return {};
    }
    db::Connection connection;
    if (!connection.open(path, db::OpenMode::ReadOnly))
        return {};
    std::string pid;
    {
        // The block ends the rows before the connection is closed. A table without rows leaves pid
        // empty, the same as an unreadable library.
        db::Rows info = connection.query("SELECT pid FROM db_info");
        if (info.next())
            pid = info.text("pid").value_or(std::string());
    }
    connection.close();
    return pid;
}

std::string PlayerIdentity::serialNumber(const std::string& mountPath)
{
    std::string error;
    const auto text = DurableFile::readSmall(
        (std::filesystem::path(mountPath) / "iPod_Control/Device/SysInfoExtended").string(),
        sysInfoLimit, error);
    if (!text)
        return {};
    const std::string key = "<key>SerialNumber</key>";
    const size_t at = text->find(key);
    if (at == std::string::npos)
        return {};
    const size_t open = text->find("<string>", at + key.size());
    // A missing opening tag is passed on as npos, so the one test of close covers both tags.
    const size_t close = open == std::string::npos ? open : text->find("</string>", open);
    if (close == std::string::npos ||
        trimmed(text->substr(at + key.size(), open - at - key.size())).size() > 0)
        return {};
    // The opening tag has 8 characters: with open at 23 and close at 34, the serial starts at 31
    // and is 3 long.
    const std::string serial = trimmed(text->substr(open + 8, close - open - 8));
    // A serial is short and plain; anything else is not trusted as one.
    if (serial.size() > 64 ||
        serial.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                 "abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
        return {};
    return serial;
}

PlayerIdentity PlayerIdentity::read(const std::string& mountPath, const std::string& name,
                                    const std::string& libraryPath)
{
    return PlayerIdentity{name, libraryPid(libraryPath), serialNumber(mountPath)};
}

} // namespace sorrel
