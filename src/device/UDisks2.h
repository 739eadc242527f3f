// The few UDisks2 calls that ejecting a volume needs, over a D-Bus connection to its service.
#pragma once

#include "device/BusHandshake.h"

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

    // How long a call waits for its answer. The eject writes the volume's data out first, so
    // the unmount itself is quick.
    static constexpr int callTimeoutMs = 10'000;
    // How long the system bus has to answer the first handshake.
    static constexpr int connectTimeoutMs = 3'000;

    // Calls wait at most timeoutMs for their answer and stop early when canceled says so.
    explicit UDisks2(QDBusConnection bus, int timeoutMs = callTimeoutMs,
                     BusHandshake::Canceled canceled = {});

    // The service on the system bus. A bus that does not answer in time counts as none, and
    // find() says so.
    static UDisks2 system(const BusHandshake::Canceled& canceled = {});

    // Finds the file system mounted at mountPoint, or else the one on the block device node
    // (such as /dev/sdb1). NoService: UDisks2 is not on the bus, with the reason in error.
    Lookup find(const std::string& mountPoint, const std::string& deviceNode, Volume& volume,
                std::string& error) const;

    // Each returns false with D-Bus's error name and message on failure.
    bool unmount(const Volume& volume, QString& errorName, std::string& error) const;
    bool powerOff(const Volume& volume, QString& errorName, std::string& error) const;

private:
    // The call's reply, or an error message when no answer came in time or it was canceled.
    QDBusMessage call(const QDBusMessage& message) const;

    QDBusConnection connection;
    int timeout;
    BusHandshake::Canceled stop;
    std::string unanswered; // why the system bus was not connected to, when it was not
};

} // namespace sorrel
