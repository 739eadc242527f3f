// Ejecting a player against a stand-in UDisks2 on a private bus: which calls are made, in which
// order, and what the user is told when a step fails or cannot be done.
#include "MockUDisks2.h"

#include "device/UDisks2.h"
#include "device/VolumeEject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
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
    explicit PlayerVolume(bool mounted)
    {
        fs::create_directories(fs::path(folder.path().toStdString()) / "IPOD" / "iPod_Control");
        mountPoint = fs::canonical(folder.path().toStdString() + "/IPOD").string();
        mountInfo = folder.path().toStdString() + "/mountinfo";
        std::ofstream table(mountInfo);
        table << "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n";
        if (mounted)
            table << "97 22 8:97 / " << mountPoint
                  << " rw,nosuid,nodev,relatime shared:51 - vfat /dev/sdx1 rw,uid=1000\n";
    }

    QTemporaryDir folder;
    std::string mountPoint;
    std::string mountInfo;
};

struct EjectCase {
    const char* name;
    const char* service; // the stand-in's parameters as JSON; <player> is the player's path
    bool mounted;        // whether the mount table lists the player as a volume
    Outcome outcome;
    QStringList calls;
    std::vector<std::string> told; // parts of the message
    bool offersCommand;
};

void PrintTo(const EjectCase& c, std::ostream* os)
{
    *os << c.name;
}

const QStringList found = {QStringLiteral("GetManagedObjects")};
const QStringList unmounted = found + QStringList{QStringLiteral("Unmount")};
const QStringList ejected = unmounted + QStringList{QStringLiteral("PowerOff")};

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
    EXPECT_NE(result.message.find(volume.mountPoint), std::string::npos) << result.message;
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
    const MockUDisks2 bus({}, false);
    if (!bus.skipReason().isEmpty())
        GTEST_SKIP() << bus.skipReason().toStdString();
    ASSERT_TRUE(bus.ok()) << bus.failure().toStdString();

    const VolumeEject::Result noService = VolumeEject::eject(
        volume.mountPoint, UDisks2(bus.connection(), callTimeoutMs), volume.mountInfo);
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
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    EXPECT_EQ(noBus.outcome, Outcome::NotEjectable);
    EXPECT_EQ(noBus.command, "sudo umount " + volume.mountPoint);
}

TEST(VolumeEjectRefuses, WhatIsNoPlayerOrNoFolder)
{
    QTemporaryDir empty;
    const VolumeEject::Result noPlayer = VolumeEject::eject(
        empty.path().toStdString(), UDisks2(QDBusConnection(QStringLiteral("unused"))));
    EXPECT_EQ(noPlayer.outcome, Outcome::NotEjectable);
    EXPECT_NE(noPlayer.message.find("holds no player"), std::string::npos) << noPlayer.message;

    const VolumeEject::Result missing = VolumeEject::eject(
        empty.path().toStdString() + "/gone", UDisks2(QDBusConnection(QStringLiteral("unused"))));
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_NE(missing.message.find("there is no such folder"), std::string::npos)
        << missing.message;
}

TEST(VolumeEjectCommand, QuotesWhatAShellWouldSplit)
{
    EXPECT_EQ(VolumeEject::unmountCommand("/media/anna/IPOD"), "sudo umount /media/anna/IPOD");
    EXPECT_EQ(VolumeEject::unmountCommand("/media/anna/Anna's iPod"),
              "sudo umount '/media/anna/Anna'\\''s iPod'");
    EXPECT_EQ(VolumeEject::unmountCommand("/mnt/$HOME"), "sudo umount '/mnt/$HOME'");
}

} // namespace
} // namespace sorrel
