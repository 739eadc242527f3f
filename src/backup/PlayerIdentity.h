// Who a player is, beyond the name its owner can change: the persistent id of its library
// (db_info.pid) and, where the volume has one, the device's serial number.
#pragma once

#include <string>

namespace sorrel {

struct PlayerIdentity {
    std::string name;   // from the player's library
    std::string pid;    // db_info.pid; "" when unreadable
    std::string serial; // from iPod_Control/Device/SysInfoExtended; "" when there is none

    bool known() const { return !pid.empty() || !serial.empty(); }
    // Both known and some part of them differs. Unknown parts are not compared.
    bool differsFrom(const PlayerIdentity& other) const;
    // "Anna's iPod, library 1234, serial ABC" for messages.
    std::string describe() const;

    // The identity of the player mounted at mountPath, read without writing; libraryPath is
    // the database to read db_info from (the player's own, or a private copy of it).
    static PlayerIdentity read(const std::string& mountPath, const std::string& name,
                               const std::string& libraryPath);
    // db_info.pid of the library at path, opened read-only; "" when it cannot be read.
    static std::string libraryPid(const std::string& path);
    // The SerialNumber of SysInfoExtended (a small plist), read bounded; "" when absent.
    static std::string serialNumber(const std::string& mountPath);
};

} // namespace sorrel
