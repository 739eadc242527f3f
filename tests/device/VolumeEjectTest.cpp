// Ejecting a player against a stand-in UDisks2 on a private bus: which calls are made, in which
// order, and what the user is told when a step fails or cannot be done.
#include "MockUDisks2.h"

#include "device/BusHandshake.h"
#include "device/UDisks2.h"
#include "device/VolumeEject.h"
#include "platform/FileDescriptor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace sorrel {
namespace {

namespace fs = std::filesystem;
using test::MockUDisks2;
using Outcome = VolumeEject::Outcome;

constexpr int callTimeoutMs = 10'000;

// A player folder and a mount table that shows it as a mounted vfat volume, or not at all.
class PlayerVolume {
public:
    // An empty iPod_Control is enough here: ejecting goes on to the service without needing a
    // library in the folder. Without the mount the folder simply belongs to the root file system
    // listed first.
    explicit PlayerVolume(bool mounted)
    {
        fs::create_directories(fs::path(folder.path().toStdString()) / "IPOD" / "iPod_Control");
        mountPoint = fs::canonical(folder.path().toStdString() + "/IPOD").string();
        mountInfo = folder.path().toStdString() + "/mountinfo";
        // The stream is closed when the constructor ends, so the table is complete before an eject
        // reads it.
        std::ofstream table(mountInfo);
        table << "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n";
        if (mounted)
            table << "97 22 8:97 / " << mountPoint
                  << " rw,nosuid,nodev,relatime shared:51 - vfat /dev/sdx1 rw,uid=1000\n";
    }

    // Owns the folder and the table, so the volume has to outlive each eject that is given its
    // paths.
    QTemporaryDir folder;
    std::string mountPoint;
    std::string mountInfo;
};

struct EjectCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* service; // the stand-in's parameters as JSON; <player> is the player's path
    bool mounted;        // whether the mount table lists the player as a volume
    Outcome outcome;
    // The complete list in order: a call too many, too few or out of turn fails the case.
    QStringList calls;
    std::vector<std::string> told; // parts of the message
    // When false, the result must carry no command at all.
    bool offersCommand;
};

// GoogleTest finds this by its name and argument type, and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const EjectCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each list extends the one before, so ejected is GetManagedObjects, Unmount, PowerOff. They are
// initialised from top to bottom, and the table below copies them, so this order has to stay.
const QStringList found = {QStringLiteral("GetManagedObjects")};
const QStringList unmounted = found + QStringList{QStringLiteral("Unmount")};
const QStringList ejected = unmounted + QStringList{QStringLiteral("PowerOff")};

// A failed unmount ends the eject as Failed with no power-off call, while a failed power-off still
// counts as Unmounted, because the player can be unplugged by then. The second case lists no mount
// points, so only the device from the mount table can match; in the hand-made mount neither
// matches. The last case expects no call although the service knows the path: the mount table is
// consulted before the bus.
const EjectCase ejectCases[] = {
    {"UnmountsThenPowersOff",
     R"({"mountPoints": ["<player>"]})",
     true,
     Outcome::Ejected,
     ejected,
     {"has been ejected and can now be unplugged"},
     false},
    {"FindsTheFileSystemByItsDeviceNode",
     R"({"device": "/dev/sdx1"})",
     true,
     Outcome::Ejected,
     ejected,
     {"has been ejected"},
     false},
    {"BusyVolumeStaysMountedAndIsNotPoweredOff",
     R"({"mountPoints": ["<player>"],
         "unmountError": ["org.freedesktop.UDisks2.Error.DeviceBusy",
                          "Error unmounting /dev/sdx1: target is busy."]})",
     true,
     Outcome::Failed,
     unmounted,
     {"could not be unmounted: Error unmounting /dev/sdx1: target is busy. Close what uses "
      "files on it"},
     false},
    {"RefusedUnmountNamesTheAdministratorsCommand",
     R"({"mountPoints": ["<player>"],
         "unmountError": ["org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain",
                          "Not authorized to perform operation"]})",
     true,
     Outcome::Failed,
     unmounted,
     {"could not be unmounted: Not authorized to perform operation", "run: sudo umount "},
     true},
    {"FailedPowerOffStillLetsThePlayerGo",
     R"({"mountPoints": ["<player>"],
         "powerOffError": ["org.freedesktop.UDisks2.Error.Failed", "Error powering off"]})",
     true,
     Outcome::Unmounted,
     ejected,
     {"has been unmounted and can now be unplugged",
      "could not be powered off: Error powering off"},
     false},
    {"DriveThatCannotPowerOffIsOnlyUnmounted",
     R"({"mountPoints": ["<player>"], "canPowerOff": false})",
     true,
     Outcome::Unmounted,
     unmounted,
     {"has been unmounted and can now be unplugged"},
     false},
    {"HandMadeMountIsLeftToTheUser",
     R"({"mountPoints": ["/media/anna/OTHER"], "device": "/dev/sdy1"})",
     true,
     Outcome::NotEjectable,
     found,
     {"does not manage it (it was mounted by hand", "run: sudo umount "},
     true},
    {"FolderWithACopyHasNothingToEject",
     R"({"mountPoints": ["<player>"]})",
     false,
     Outcome::NotEjectable,
     {},
     {"There is nothing to eject", "is a folder that holds a copy"},
     false},
};

class VolumeEjectTest : public testing::TestWithParam<EjectCase> {};

TEST_P(VolumeEjectTest, TellsWhatHappened)
{
    const EjectCase& c = GetParam();
    const PlayerVolume volume(c.mounted);
    QByteArray parameters(c.service);
    // Replaced in the text before it is parsed. The path lands between the quotes already written
    // in the JSON.
    parameters.replace("<player>", QByteArray::fromStdString(volume.mountPoint));
    const MockUDisks2 mock(QJsonDocument::fromJson(parameters).object());
    if (!mock.skipReason().isEmpty())
        GTEST_SKIP() << mock.skipReason().toStdString();
    ASSERT_TRUE(mock.ok()) << mock.failure().toStdString();

    const VolumeEject::Result result = VolumeEject::eject(
        volume.mountPoint, UDisks2(mock.connection(), callTimeoutMs), volume.mountInfo);

    EXPECT_EQ(result.outcome, c.outcome) << result.message;
    EXPECT_EQ(mock.calls(), c.calls);
    for (const std::string& part : c.told)
        EXPECT_NE(result.message.find(part), std::string::npos)
            << "\"" << part << "\" is not in: " << result.message;
    // Whatever the outcome, the message has to name the player's folder.
    EXPECT_NE(result.message.find(volume.mountPoint), std::string::npos) << result.message;
    // The temporary path needs no quoting in a shell, so it appears bare in the command; quoting
    // has its own test at the end.
    if (c.offersCommand)
        EXPECT_EQ(result.command, "sudo umount " + volume.mountPoint);
    else
        EXPECT_EQ(result.command, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeEjectTest, testing::ValuesIn(ejectCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(VolumeEjectWithoutUDisks2, SaysWhyAndHowToUnmount)
{
    const PlayerVolume volume(true);
    // The bus runs but the service is not started on it, which differs from the second half of the
    // test, where there is no bus to connect to.
    const MockUDisks2 bus({}, false);
    if (!bus.skipReason().isEmpty())
        GTEST_SKIP() << bus.skipReason().toStdString();
    ASSERT_TRUE(bus.ok()) << bus.failure().toStdString();

    const VolumeEject::Result noService = VolumeEject::eject(
        volume.mountPoint, UDisks2(bus.connection(), callTimeoutMs), volume.mountInfo);
    // Not reaching the service is no failed unmount: nothing was tried, so the user gets the
    // command to do it by hand.
    EXPECT_EQ(noService.outcome, Outcome::NotEjectable);
    EXPECT_NE(noService.message.find("UDisks2, the service that ejects drives, cannot be reached"),
              std::string::npos)
        << noService.message;
    EXPECT_EQ(noService.command, "sudo umount " + volume.mountPoint);

    // No bus at all, as in a container without one.
    const VolumeEject::Result noBus = VolumeEject::eject(
        volume.mountPoint,
        UDisks2(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                              QStringLiteral("no-bus")),
                callTimeoutMs),
        volume.mountInfo);
    // Qt keeps a named connection for the whole process until it is disconnected, so the name
    // would otherwise stay taken after this test.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    EXPECT_EQ(noBus.outcome, Outcome::NotEjectable);
    EXPECT_EQ(noBus.command, "sudo umount " + volume.mountPoint);
}

// The connection name was never registered, so there is no bus behind it. The answers have to come
// from looking at the folder, before the service matters.
TEST(VolumeEjectRefuses, WhatIsNoPlayerOrNoFolder)
{
    QTemporaryDir empty;
    const VolumeEject::Result noPlayer = VolumeEject::eject(
        empty.path().toStdString(), UDisks2(QDBusConnection(QStringLiteral("unused"))));
    EXPECT_EQ(noPlayer.outcome, Outcome::NotEjectable);
    EXPECT_NE(noPlayer.message.find("holds no player"), std::string::npos) << noPlayer.message;

    const VolumeEject::Result missing = VolumeEject::eject(
        empty.path().toStdString() + "/gone", UDisks2(QDBusConnection(QStringLiteral("unused"))));
    // A folder that exists but holds no player is NotEjectable, while one that is not there is
    // Failed.
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_NE(missing.message.find("there is no such folder"), std::string::npos)
        << missing.message;
}

// A unix socket that takes connections (the kernel completes them) and never says a word.
class SilentBus {
public:
    SilentBus()
    {
        path = folder.path().toStdString() + "/bus";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address has a fixed array for the path. snprintf keeps the copy within it and ends
        // it with a NUL.
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        listening.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // The steps depend on each other, so the chain stops at the first that fails and leaves ok
        // false for the test to assert on. Nothing ever calls accept: connections wait in the
        // queue of 8, which is what makes the bus silent.
        ok = listening.get() >= 0 &&
             ::bind(listening.get(), reinterpret_cast<const sockaddr*>(&address),
                    sizeof(address)) == 0 &&
             ::listen(listening.get(), 8) == 0;
    }
    std::string address() const { return "unix:path=" + path; }

    QTemporaryDir folder;
    std::string path;
    FileDescriptor listening;
    bool ok = false;
};

// Points the process's system bus at another address while it lives.
class SystemBusAddress {
public:
    // Both members are read before the body overwrites the variable.
    explicit SystemBusAddress(const std::string& address)
        : saved(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))
        , had(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
    {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray::fromStdString(address));
    }
    // Restoring in the destructor also covers a test that returns early from a failed assertion.
    ~SystemBusAddress()
    {
        if (had)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    // A copy would put the old value back a second time, perhaps while another address is meant to
    // be in force.
    SystemBusAddress(const SystemBusAddress&) = delete;
    SystemBusAddress& operator=(const SystemBusAddress&) = delete;

private:
    QByteArray saved;
    // Tells a variable that was unset from one that was empty, since the saved bytes are empty in
    // both cases.
    bool had;
};

TEST(SystemBusBounds, ABusThatAcceptsAndNeverAnswersIsOneThatCannotBeReached)
{
    const SilentBus silent;
    ASSERT_TRUE(silent.ok);
    const PlayerVolume volume(true);
    // Declared after the silent bus and so destroyed before it: the variable is restored while the
    // socket still exists.
    const SystemBusAddress pointed(silent.address());

    // The limit is given in milliseconds but told in whole seconds, and 200 ms is told as 1
    // second, not 0.
    const std::string why = BusHandshake::check(silent.address(), 200);
    EXPECT_EQ(why, "the system bus did not answer within 1 second");
    int polls = 0;
    // The callback returns true on its third call, when polls reaches 3. With a limit of a minute
    // the check can end early only by asking it repeatedly while it waits.
    EXPECT_EQ(BusHandshake::check(silent.address(), 60'000, [&] { return ++polls > 2; }),
              "cancelled");

    // The eject says what it says of a bus that is not there, with the command to unmount.
    const VolumeEject::Result result =
        VolumeEject::eject(volume.mountPoint, UDisks2::system(), volume.mountInfo);
    EXPECT_EQ(result.outcome, Outcome::NotEjectable);
    // The inner reason is the handshake's own text, passed on within the eject's message. The 3
    // seconds are the limit that UDisks2::system() brings along, since none is given here.
    EXPECT_NE(result.message.find("UDisks2, the service that ejects drives, cannot be reached "
                                  "(there is no connection to the system bus (the system bus "
                                  "did not answer within 3 seconds))"),
              std::string::npos)
        << result.message;
    EXPECT_EQ(result.command, "sudo umount " + volume.mountPoint);
    // A socket with nothing behind it, and an address that is no socket at all.
    EXPECT_NE(BusHandshake::check("unix:path=" + silent.path + "-none", 200).find("cannot connect"),
              std::string::npos);
}

TEST(SystemBusBounds, ALiveBusAnswersTheHandshakeAndASilentMethodIsBoundedAndCancellable)
{
    const PlayerVolume volume(true);
    const MockUDisks2 mock(QJsonDocument::fromJson(QByteArray(R"({"mountPoints": [")") +
                                                   QByteArray::fromStdString(volume.mountPoint) +
                                                   QByteArray(R"("], "unmountSilent": true})"))
                               .object());
    if (!mock.skipReason().isEmpty())
        GTEST_SKIP() << mock.skipReason().toStdString();
    ASSERT_TRUE(mock.ok()) << mock.failure().toStdString();
    // An empty text means that the handshake succeeded.
    EXPECT_EQ(BusHandshake::check(mock.busAddress().toStdString(), 3000), "");

    // Cancelled while the stand-in holds the unmount without an answer.
    std::atomic<bool> cancel = false;
    // The callback refers to the flag, which is declared first and so outlives the object. The
    // limit of a minute leaves cancelling as the only quick way out.
    const UDisks2 udisks(mock.connection(), 60'000, [&] { return cancel.load(); });
    UDisks2::Volume mounted;
    std::string error;
    // The device is left empty, so the volume has to be found by its mount point. The flag is
    // still false here; set earlier, it could cancel the lookup as well.
    ASSERT_EQ(udisks.find(volume.mountPoint, "", mounted, error), UDisks2::Lookup::Found) << error;
    // Set before the unmount is called, so the wait for the silent answer ends when the callback
    // is next asked.
    cancel = true;
    QString errorName;
    EXPECT_FALSE(udisks.unmount(mounted, errorName, error));
    EXPECT_EQ(error, "cancelled");

    // The stand-in answers nothing more: the next eject is told what a missing bus tells.
    const VolumeEject::Result timedOut =
        VolumeEject::eject(volume.mountPoint, UDisks2(mock.connection(), 300), volume.mountInfo);
    // A service that stops answering is treated like one that is not there, with the same command
    // to unmount. The 300 ms limit is again told as 1 second.
    EXPECT_EQ(timedOut.outcome, Outcome::NotEjectable);
    EXPECT_NE(timedOut.message.find("UDisks2, the service that ejects drives, cannot be reached "
                                    "(UDisks2 did not answer within 1 second)"),
              std::string::npos)
        << timedOut.message;
    EXPECT_EQ(timedOut.command, "sudo umount " + volume.mountPoint);
}

// The user pastes this command into a shell, so the path must reach umount as one unchanged word.
// A plain path stays bare.
TEST(VolumeEjectCommand, QuotesWhatAShellWouldSplit)
{
    EXPECT_EQ(VolumeEject::unmountCommand("/media/anna/IPOD"), "sudo umount /media/anna/IPOD");
    // Nothing can be escaped inside single quotes, so the apostrophe closes them, follows as a
    // backslash and a quote, and opens them again. The second backslash belongs to the C++
    // literal.
    EXPECT_EQ(VolumeEject::unmountCommand("/media/anna/Anna's iPod"),
              "sudo umount '/media/anna/Anna'\\''s iPod'");
    // There is no space to split here, but the dollar sign still calls for quotes: left bare, the
    // shell would put the user's home folder in its place.
    EXPECT_EQ(VolumeEject::unmountCommand("/mnt/$HOME"), "sudo umount '/mnt/$HOME'");
}

} // namespace
} // namespace sorrel
