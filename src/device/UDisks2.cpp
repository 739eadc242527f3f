// GetManagedObjects, Filesystem.Unmount and Drive.PowerOff, read and called with Qt D-Bus.
#include "device/UDisks2.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QThread>
#include <QVariantMap>

#include <utility>

namespace sorrel {

namespace {

const QString service = QStringLiteral("org.freedesktop.UDisks2");
const QString managerObject = QStringLiteral("/org/freedesktop/UDisks2");
const QString blockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString filesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString driveInterface = QStringLiteral("org.freedesktop.UDisks2.Drive");

using Interfaces = QMap<QString, QVariantMap>;

// UDisks2 keeps paths as NUL-terminated byte strings.
std::string pathOf(QByteArray bytes)
{
    // A std::string keeps embedded NULs, so "/dev/sdb1" with its terminator would never equal the
    // plain path it is compared with.
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes.toStdString();
}

// An "aay" inside a variant arrives still marshalled.
QList<QByteArray> byteStrings(const QVariant& value)
{
    // Stays empty when the value is missing or of another type, so a caller's loop simply finds
    // nothing.
    QList<QByteArray> strings;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> strings;
    else if (value.canConvert<QList<QByteArray>>())
        strings = value.value<QList<QByteArray>>();
    return strings;
}

// A missing property arrives as an invalid variant and gives an empty string, which callers treat
// as no object.
QString objectPathOf(const QVariant& value)
{
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return {};
}

} // namespace

UDisks2::UDisks2(QDBusConnection bus, int timeoutMs, BusHandshake::Canceled canceled)
    : connection(std::move(bus))
    , timeout(timeoutMs)
    , stop(std::move(canceled))
{
}

UDisks2 UDisks2::system(const BusHandshake::Canceled& canceled)
{
    // Qt D-Bus connects without a deadline: a bus that accepts and never answers would hold
    // the eject for good. The handshake is tried first, bounded.
    const std::string why =
        BusHandshake::check(BusHandshake::systemBusAddress(), connectTimeoutMs, canceled);
    // An empty reason means that the handshake succeeded.
    if (!why.empty()) {
        // No bus was ever connected under this name, so the object holds a disconnected
        // connection. The reason stored in unanswered makes find() return NoService before it
        // sends anything.
        UDisks2 none(QDBusConnection(QStringLiteral("sorrel-no-system-bus")), callTimeoutMs,
                     canceled);
        none.unanswered = why;
        return none;
    }
    // Reached only after the handshake was answered, since systemBus() is what opens Qt's shared
    // connection.
    return UDisks2(QDBusConnection::systemBus(), callTimeoutMs, canceled);
}

// Sends the message without blocking and polls for the reply, so that the deadline and the cancel
// test both stay in this method's hands. Failures come back as error messages, never as exceptions
// or empty replies, so callers need to look only at the reply's type.
QDBusMessage UDisks2::call(const QDBusMessage& message) const
{
    constexpr int sliceMs = 50;
    // Rounded up, so that a short limit is not reported as 0 seconds: 1500 ms gives 2, and 10000
    // ms gives 10.
    const int seconds = (timeout + 999) / 1000;
    const QDBusMessage noAnswer = message.createErrorReply(
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("UDisks2 did not answer within %1 %2")
            .arg(seconds)
            .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
    // Qt D-Bus's own limit is a backstop behind the deadline below, which words the message.
    const QDBusPendingCall pending = connection.asyncCall(message, timeout + 1000);
    const QDeadlineTimer deadline(timeout);
    // The reply arrives on Qt D-Bus's own thread; this one only looks, so a cancel is seen
    // within a slice.
    while (!pending.isFinished()) {
        // An empty function means that the call cannot be canceled; calling it unchecked would
        // throw.
        if (stop && stop())
            return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
                                            QStringLiteral("cancelled"));
        // Looked at only while the reply is still pending, so an answer that arrived during the
        // last sleep is used even if the deadline has passed.
        if (deadline.hasExpired())
            return noAnswer;
        QThread::msleep(sliceMs);
    }
    const QDBusMessage reply = pending.reply();
    // Timeouts reported by D-Bus itself get the same wording as the deadline above, so the user
    // reads one message for both.
    if (reply.type() == QDBusMessage::ErrorMessage &&
        (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
         reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.Timeout")))
        return noAnswer;
    return reply;
}

// Asks for all of UDisks2's objects in one call and picks the file system from them. volume is
// written only for Found and error only for NoService; for NotManaged both stay as the caller
// passed them.
UDisks2::Lookup UDisks2::find(const std::string& mountPoint, const std::string& deviceNode,
                              Volume& volume, std::string& error) const
{
    if (!unanswered.empty()) {
        error = "there is no connection to the system bus (" + unanswered + ")";
        return Lookup::NoService;
    }
    if (!connection.isConnected()) {
        error = "there is no connection to the system bus";
        if (const QDBusError last = connection.lastError(); last.isValid())
            error += " (" + last.message().toStdString() + ")";
        return Lookup::NoService;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, managerObject, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("GetManagedObjects"));
    // The local message hides the method of the same name, hence this->.
    const QDBusMessage reply = this->call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error = reply.errorMessage().toStdString();
        if (error.empty())
            error = "UDisks2 gave no answer";
        // Not running, not installed or not letting us ask: in every case it cannot eject.
        return Lookup::NoService;
    }

    QMap<QString, Interfaces> objects;
    // The argument is const so that the overloads of beginMapEntry() and the others that read are
    // chosen; the non-const ones are for writing.
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginMap();
    // The reply maps object paths to interfaces, and those to properties. The outer map is walked
    // by hand so that its keys become plain strings; the stream operators read the inner maps.
    // Each begin needs its matching end, or the next read starts at the wrong level.
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        Interfaces interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();

    // The mount point decides; the device node finds a file system whose mount UDisks2 has not
    // noticed yet.
    QString byDevice;
    QString byMountPoint;
    // The loop does not stop at a match by device, because an object further on may match by mount
    // point, which takes precedence.
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        const Interfaces& interfaces = object.value();
        if (!interfaces.contains(filesystemInterface))
            continue;
        // One file system can be mounted in several places, so each of its mount points is
        // compared.
        for (const QByteArray& mounted : byteStrings(
                 interfaces.value(filesystemInterface).value(QStringLiteral("MountPoints"))))
            if (pathOf(mounted) == mountPoint)
                byMountPoint = object.key();
        const QVariantMap block = interfaces.value(blockInterface);
        // An empty node means that the mount has no device to look for; without this test it would
        // equal the empty path of a block that has no Device property.
        if (!deviceNode.empty() &&
            pathOf(block.value(QStringLiteral("Device")).toByteArray()) == deviceNode)
            byDevice = object.key();
    }
    const QString found = byMountPoint.isEmpty() ? byDevice : byMountPoint;
    if (found.isEmpty())
        return Lookup::NotManaged;

    // Cleared first, so that a volume without a drive does not keep the drive or the power-off
    // flag of an earlier lookup.
    volume = Volume{};
    volume.blockObject = found;
    const QString drive =
        objectPathOf(objects.value(found).value(blockInterface).value(QStringLiteral("Drive")));
    // UDisks2 gives "/" as the drive of a block device that has none. A drive that is not among
    // the objects is left out too, so driveObject is either empty or an object that was listed.
    if (drive != QStringLiteral("/") && objects.contains(drive)) {
        volume.driveObject = drive;
        // Each value() falls back to an empty one, so a missing interface or property ends as
        // false.
        volume.canPowerOff = objects.value(drive)
                                 .value(driveInterface)
                                 .value(QStringLiteral("CanPowerOff"))
                                 .toBool();
    }
    return Lookup::Found;
}

namespace {

QDBusMessage withOptions(const QString& object, const QString& interface, const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, object, interface, method);
    // Unmount and PowerOff both take a map of options as their argument; it has to be sent even
    // when empty, or the call does not match the method's signature.
    call << QVariantMap();
    // Unmounting what another user mounted asks for a password; the desktop's agent may ask.
    call.setInteractiveAuthorizationAllowed(true);
    return call;
}

// On success errorName and error are left alone, so they mean something only after false.
bool succeeded(const QDBusMessage& reply, QString& errorName, std::string& error)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    errorName = reply.errorName();
    error = reply.errorMessage().toStdString();
    if (error.empty())
        error = "UDisks2 gave no answer";
    return false;
}

} // namespace

// The volume must come from a find() that returned Found, since blockObject is the object called.
bool UDisks2::unmount(const Volume& volume, QString& errorName, std::string& error) const
{
    return succeeded(
        call(withOptions(volume.blockObject, filesystemInterface, QStringLiteral("Unmount"))),
        errorName, error);
}

// Needs a volume with a driveObject, which callers check first, and has to follow unmount(): the
// drive goes away with whatever is on it.
bool UDisks2::powerOff(const Volume& volume, QString& errorName, std::string& error) const
{
    return succeeded(
        call(withOptions(volume.driveObject, driveInterface, QStringLiteral("PowerOff"))),
        errorName, error);
}

} // namespace sorrel
