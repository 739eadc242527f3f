// The few UDisks2 calls that ejecting a volume needs, over a D-Bus connection to its service.
#pragma once

#include <QDBusConnection>
#include <QString>

#include <string>

namespace sorrel {

class UDisks2 {
public:
    // The block device and drive that UDisks2 keeps for one mounted file system.
    struct Volume {
        QString blockObject; // the object with the Filesystem interface
        QString driveObject; // empty when the block device has no drive
        bool canPowerOff = false;
    };

    enum class Lookup { Found, NotManaged, NoService };

    // Calls wait at most timeoutMs for their answer: unmounting a large volume can take long.
    explicit UDisks2(QDBusConnection bus, int timeoutMs = 120'000);

    // The service on the system bus.
    static UDisks2 system();

    // Finds the file system mounted at mountPoint, or else the one on the block device node
    // (such as /dev/sdb1). NoService: UDisks2 is not on the bus, with the reason in error.
    Lookup find(const std::string& mountPoint, const std::string& deviceNode, Volume& volume,
                std::string& error) const;

    // Each returns false with D-Bus's error name and message on failure.
    bool unmount(const Volume& volume, QString& errorName, std::string& error) const;
    bool powerOff(const Volume& volume, QString& errorName, std::string& error) const;

private:
    QDBusConnection connection;
    int timeout;
};

} // namespace sorrel
