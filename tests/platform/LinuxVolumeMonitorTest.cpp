// Tests of the Linux volume source: the mount table's fields, which mounts count as removable
// volumes, the events a changed table gives, and a real mount in a private mount namespace.
#include "platform/LinuxVolumeMonitor.h"
#include "platform/MainThread.h"
#include "platform/MountTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

// A mount table as a desktop shows it with two players, a card reader and a backup disk
// plugged in, plus the usual system mounts, a bind mount and a second mount of one stick.
const char* const recordedTable =
    "22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "23 28 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw\n"
    "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
    "31 28 259:1 / /boot/efi rw,relatime shared:30 - vfat /dev/nvme0n1p1 rw,fmask=0077\n"
    "45 28 0:40 / /run/user/1000 rw,nosuid,nodev,relatime shared:300 - tmpfs tmpfs "
    "rw,size=1632252k,mode=700,uid=1000,gid=1000\n"
    "412 28 8:17 / /media/anna/ANNA\\040NANO rw,nosuid,nodev,relatime shared:310 - vfat "
    "/dev/sdb1 rw,uid=1000,gid=1000,fmask=0022,dmask=0022,codepage=437,iocharset=utf8\n"
    "415 28 8:33 / /run/media/bob/BACK\\134UP rw,relatime shared:320 - exfat /dev/sdc1 rw\n"
    "420 28 8:17 /iPod_Control/Music /mnt/music rw,relatime shared:310 - vfat /dev/sdb1 rw\n"
    "421 28 8:17 / /mnt/second rw,relatime shared:310 - vfat /dev/sdb1 rw\n"
    "430 28 8:49 / /srv/usb\\040stick rw,relatime - vfat /dev/sdd1 rw\n"
    "431 28 8:1 / /srv/disk rw,relatime - ext4 /dev/sda1 rw\n"
    "432 28 8:80 / /srv/whole\\011disk rw,relatime - vfat /dev/sdf rw\n"
    "440 28 0:55 / /mnt/auto rw,relatime master:40 - autofs systemd-1 rw,fd=50,pgrp=1\n"
    "441 28 0:60 / /media rw,relatime - tmpfs tmpfs rw\n"
    "442 28 8:97 / /media2/IPOD rw,relatime - vfat /dev/sdg1 rw\n"
    "443 28 8:65 / /Volumes/IPOD rw shared:7 master:3 - hfsplus /dev/sde1 rw\n"
    "not a mount line\n"
    "444 28 8:66 / /mnt/cut rw,relatime shared:1\n"
    "\n";

// The recorded table mixes good lines with broken ones, and the indexes below count the good ones
// from 0, so a line added to the table in front of them shifts them all.
TEST(MountTableTest, ReadsTheFieldsOfEveryWellFormedLine)
{
    const std::vector<MountEntry> entries = MountTable::parse(recordedTable);
    // Nineteen lines less three: the text that is no mount line, the line for /mnt/cut, which ends
    // before the separating hyphen, and the empty one. A bad line is skipped without ending the
    // parse.
    ASSERT_EQ(entries.size(), 16u);

    const MountEntry& nano = entries[5];
    EXPECT_EQ(nano.mountId, 412);
    EXPECT_EQ(nano.parentId, 28);
    EXPECT_EQ(nano.device, "8:17");
    EXPECT_EQ(nano.root, "/");
    EXPECT_EQ(nano.mountPoint, "/media/anna/ANNA NANO");
    EXPECT_EQ(nano.fileSystemType, "vfat");
    EXPECT_EQ(nano.source, "/dev/sdb1");

    // Without optional fields, and with two of them.
    EXPECT_EQ(entries[9].mountPoint, "/srv/usb stick");
    EXPECT_EQ(entries[9].fileSystemType, "vfat");
    // This line has both shared:7 and master:3 before the hyphen. The number of optional fields
    // varies, so type and source have to be found from the hyphen and not by a fixed position.
    EXPECT_EQ(entries[15].mountPoint, "/Volumes/IPOD");
    EXPECT_EQ(entries[15].fileSystemType, "hfsplus");
    EXPECT_EQ(entries[15].source, "/dev/sde1");
    // A bind mount shows a folder of the file system as its root, where an ordinary mount has "/".
    EXPECT_EQ(entries[7].root, "/iPod_Control/Music");
}

TEST(MountTableTest, DecodesOctalEscapesOnly)
{
    // An escape is a backslash and three octal digits, so \040 is byte 32, a space. Too few
    // digits, a digit 8 or a backslash at the end leave the text as it is. Each escape gives one
    // byte, and two of them together can form one UTF-8 character.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", "plain"},
        {"ANNA\\040NANO", "ANNA NANO"},
        {"tab\\011and\\012newline", "tab\tand\nnewline"},
        {"back\\134slash", "back\\slash"},
        {"\\303\\251t\\303\\251", "\xc3\xa9t\xc3\xa9"}, // UTF-8 bytes come through
        {"short\\04", "short\\04"},
        {"not\\08octal", "not\\08octal"},
        {"trailing\\", "trailing\\"},
        {"\\040\\040", "  "},
    };
    for (const auto& [field, decoded] : cases)
        EXPECT_EQ(MountTable::decodeField(field), decoded) << field;
}

// A folder that stands in for /sys: sdd and sdf are removable, sda is not.
class FakeSysfs {
public:
    // Lays out two partitioned disks and one, sdf, that carries its file system without a
    // partition, so that its device number leads to the disk itself.
    FakeSysfs()
    {
        root = fs::path(folder.path().toStdString());
        disk("sda", "0", "sda1", "8:1");
        disk("sdd", "1", "sdd1", "8:49");
        disk("sdf", "1", "", "8:80");
    }
    std::string path() const { return root.string(); }

private:
    // Builds the two parts of sysfs that matter here: the disk's folder with its "removable" flag,
    // and a link from the device number to the disk or partition. For 8:49 the link leads to
    // sdd/sdd1, while the flag lies one level up in sdd, so a reader has to go from the partition
    // to its disk.
    void disk(const std::string& name, const std::string& removable, const std::string& partition,
              const std::string& device)
    {
        const fs::path block = root / "devices" / "pci0000:00" / "usb1" / "block" / name;
        fs::create_directories(block);
        std::ofstream(block / "removable") << removable << "\n";
        fs::path node = block;
        if (!partition.empty()) {
            node = block / partition;
            fs::create_directories(node);
            // In sysfs the presence of this file tells a partition's folder from that of a whole
            // disk.
            std::ofstream(node / "partition") << "1\n";
        }
        fs::create_directories(root / "dev" / "block");
        // The link is relative, as in the real sysfs: from dev/block it climbs two levels and goes
        // down into devices. The target folders must exist by now, since a directory link is made
        // to them.
        fs::create_directory_symlink(fs::relative(node, root / "dev" / "block"),
                                     root / "dev" / "block" / device);
    }

    QTemporaryDir folder;
    fs::path root;
};

// Replaces the two system paths and leaves the watched folders at their defaults, so a test
// depends neither on the mounts nor on the disks of the machine it runs on.
LinuxVolumeMonitor::Options tableOptions(const std::string& table, const std::string& sysfs)
{
    LinuxVolumeMonitor::Options options;
    options.mountInfoPath = table;
    options.sysfsRoot = sysfs;
    return options;
}

TEST(LinuxVolumeMonitorTest, ListsMountsBelowTheWatchedFoldersAndRemovableDisks)
{
    QTemporaryDir folder;
    const std::string table = folder.filePath(QStringLiteral("mountinfo")).toStdString();
    // The temporary stream is closed at the end of the statement, so the whole table is on disk
    // before the monitor reads it.
    std::ofstream(table) << recordedTable;
    FakeSysfs sysfs;

    const LinuxVolumeMonitor monitor(tableOptions(table, sysfs.path()));
    // The mounts under /media, /run/media and /Volumes count by their place. The two under /srv
    // count because sdd and sdf are removable, while /srv/disk on sda is not. /media itself is not
    // below a watched folder, and /media2/IPOD merely begins with the same letters.
    EXPECT_EQ(monitor.mountedRemovableVolumes(),
              (std::vector<std::string>{"/media/anna/ANNA NANO", "/run/media/bob/BACK\\UP",
                                        "/srv/usb stick", "/srv/whole\tdisk", "/Volumes/IPOD"}));
}

TEST(LinuxVolumeMonitorTest, WatchedFoldersAreInjectableAndComparedByComponent)
{
    FakeSysfs sysfs;
    LinuxVolumeMonitor::Options options = tableOptions("/nonexistent/mountinfo", sysfs.path());
    // One folder is given with a slash at the end and one without; both must work the same.
    options.watchedRoots = {"/media/", "/srv/usb"};
    const LinuxVolumeMonitor monitor(options);
    // Parsed entries are passed in directly, so the choice of volumes is tested without a table
    // file. /srv/usb2/y fails because usb2 is another component than usb, /srv/usb because it is
    // the watched folder itself, and /media/./../etc because it leads out of /media.
    const std::vector<MountEntry> entries =
        MountTable::parse("1 0 0:70 / /media/x rw - tmpfs tmpfs rw\n"
                          "2 0 0:71 / /srv/usb2/y rw - tmpfs tmpfs rw\n"
                          "3 0 0:72 / /srv/usb/a\\040b rw - tmpfs tmpfs rw\n"
                          "4 0 0:73 / /srv/usb rw - tmpfs tmpfs rw\n"
                          "5 0 0:74 / /mnt/z rw - tmpfs tmpfs rw\n"
                          "6 0 0:75 / /media/./../etc rw - tmpfs tmpfs rw\n");
    std::vector<std::string> points;
    for (const MountEntry& entry : monitor.removableVolumes(entries))
        points.push_back(entry.mountPoint);
    EXPECT_EQ(points, (std::vector<std::string>{"/media/x", "/srv/usb/a b"}));
    // A table that cannot be read lists nothing.
    EXPECT_TRUE(monitor.mountedRemovableVolumes().empty());
}

TEST(LinuxVolumeMonitorTest, AChangedTableGivesUnmountsThenMounts)
{
    QTemporaryDir folder;
    const std::string table = folder.filePath(QStringLiteral("mountinfo")).toStdString();
    // Opening the stream empties the file first, so each call replaces the whole table.
    const auto write = [&](const std::string& text) { std::ofstream(table) << text; };
    const std::string system = "28 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n";
    // The table must be there before the monitor is made: these volumes are its starting point and
    // give no mount events.
    write(system + "50 28 8:17 / /media/a rw - vfat /dev/sdb1 rw\n"
                   "51 28 8:33 / /media/b rw - vfat /dev/sdc1 rw\n");
    FakeSysfs sysfs;
    LinuxVolumeMonitor monitor(tableOptions(table, sysfs.path()));
    std::vector<std::string> events;
    monitor.subscribeMounted([&](const std::string& path) { events.push_back("+" + path); });
    monitor.subscribeUnmounted([&](const std::string& path) { events.push_back("-" + path); });

    struct Step {
        const char* what;
        std::string table; // "" deletes the table file
        std::vector<std::string> events;
    };
    // The steps build on each other, as each table is compared with the last one that could be
    // read. A new mount ID at the same place, 51 and then 53 for /media/b, is a remount and gives
    // both events. The unreadable table gives none and does not make the monitor forget its
    // volumes: the next step still reports /media/b and /media/c d as gone.
    const std::vector<Step> steps{
        {"unchanged",
         system + "50 28 8:17 / /media/a rw - vfat /dev/sdb1 rw\n"
                  "51 28 8:33 / /media/b rw - vfat /dev/sdc1 rw\n",
         {}},
        {"one goes, one comes",
         system + "51 28 8:33 / /media/b rw - vfat /dev/sdc1 rw\n"
                  "52 28 8:49 / /media/c\\040d rw - vfat /dev/sdd1 rw\n",
         {"-/media/a", "+/media/c d"}},
        {"remounted at the same place",
         system + "53 28 8:33 / /media/b rw - vfat /dev/sdc1 rw\n"
                  "52 28 8:49 / /media/c\\040d rw - vfat /dev/sdd1 rw\n",
         {"-/media/b", "+/media/b"}},
        {"a system mount changes",
         "29 1 259:3 / /home rw - ext4 /dev/nvme0n1p3 rw\n" + system +
             "53 28 8:33 / /media/b rw - vfat /dev/sdc1 rw\n"
             "52 28 8:49 / /media/c\\040d rw - vfat /dev/sdd1 rw\n",
         {}},
        {"unreadable", "", {}},
        {"all gone", system, {"-/media/b", "-/media/c d"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.table.empty())
            fs::remove(table);
        else
            write(step.table);
        events.clear();
        // Called directly, so the test needs no event loop: the handlers have run by the time it
        // returns.
        monitor.rescan();
        EXPECT_EQ(events, step.events);
    }
}

TEST(LinuxVolumeMonitorTest, ChangesDuringAHandlerAreReportedAfterTheEventsBeforeThem)
{
    // A handler may run a modal loop (the window loads another player), in which the table's
    // change notification calls rescan() again: the events must still come in the order of
    // the changes.
    QTemporaryDir folder;
    const std::string table = folder.filePath(QStringLiteral("mountinfo")).toStdString();
    const auto write = [&](const std::string& text) { std::ofstream(table) << text; };
    const std::string system = "28 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n";
    const std::string a = "50 28 8:17 / /media/a rw - vfat /dev/sdb1 rw\n";
    const std::string b = "51 28 8:33 / /media/b rw - vfat /dev/sdc1 rw\n";
    write(system + a);
    FakeSysfs sysfs;
    LinuxVolumeMonitor monitor(tableOptions(table, sysfs.path()));
    std::vector<std::string> events;
    monitor.subscribeMounted([&](const std::string& path) { events.push_back("+" + path); });
    monitor.subscribeUnmounted([&](const std::string& path) {
        events.push_back("-" + path);
        // Runs in the middle of the outer rescan, which has found a gone and b new but has not yet
        // reported b. The check for a keeps the later removal of b from starting this again.
        if (path == "/media/a") {
            // b, which came with a's removal, goes again before that removal is handled.
            write(system);
            monitor.rescan();
        }
    });

    write(system + b);
    monitor.rescan();
    // The inner rescan finds b gone, yet its event waits until the outer one has reported b as
    // mounted. A handler can therefore be told of a volume that has already left the table.
    EXPECT_EQ(events, (std::vector<std::string>{"-/media/a", "+/media/b", "-/media/b"}));
    EXPECT_TRUE(monitor.mountedRemovableVolumes().empty());
}

// A helper process in a mount namespace of its own mounts and unmounts a tmpfs when told to;
// the monitor reads that namespace's table. The namespace dies with the helper, so nothing
// stays mounted whatever happens to the test.
class MountNamespaceHelper {
public:
    // Starts the script that the test leads step by step: it prints a word after each stage and
    // reads a line before the next. The private propagation keeps its mounts from reaching the
    // rest of the system. The mount point is passed as $0 and quoted in the script, so it may
    // contain spaces.
    explicit MountNamespaceHelper(const std::string& mountPoint)
    {
        const QString script = QStringLiteral(
            "echo ready; read line || exit 1; "
            "mount -t tmpfs sorrel-test \"$0\" 2>/dev/null && echo mounted || exit 1; "
            "read line || { umount \"$0\"; exit 1; }; "
            "umount \"$0\" && echo unmounted; read line; exit 0");
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                       QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                       script, QString::fromStdString(mountPoint)});
    }
    // Closing the input makes whichever read the script waits in fail, and the script then ends,
    // unmounting first if it is still mounted. After ten seconds it is killed, and the last wait
    // makes sure that the process object is not destroyed while its process runs.
    ~MountNamespaceHelper()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }

    // The next line the helper writes, or "" when it ended.
    std::string nextLine()
    {
        // Waits for a complete line, at most ten seconds for each new piece of output, so a helper
        // that hangs also gives "". A line that arrived just as the process ended is still
        // returned: the inner call finds it ready and does not wait.
        while (!process.canReadLine()) {
            if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(10000))
                return process.canReadLine() ? nextLine() : std::string();
        }
        return process.readLine().trimmed().toStdString();
    }
    // The script ignores the text; the line break is what lets its read go on.
    void tell() { process.write("go\n"); }
    // unshare replaces itself with the shell, so this is the process inside the new namespace and
    // its entry in /proc shows the right mount table.
    qint64 pid() const { return process.processId(); }
    std::string errors() { return process.readAllStandardError().toStdString(); }

private:
    QProcess process;
};

TEST(LinuxVolumeMonitorTest, ARealMountAndUnmountReachTheMainThread)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    QTemporaryDir folder;
    const fs::path root = fs::path(folder.path().toStdString());
    // The space in the name makes the kernel write it escaped, so a real table tests the decoding
    // as well.
    const fs::path mountPoint = root / "Test Volume";
    fs::create_directories(mountPoint);

    MountNamespaceHelper helper(mountPoint.string());
    if (helper.nextLine() != "ready")
        GTEST_SKIP() << "cannot make a private mount namespace: " << helper.errors();

    LinuxVolumeMonitor::Options options;
    // The helper's own table is read, because a mount in its namespace does not appear in that of
    // the test process.
    options.mountInfoPath = "/proc/" + std::to_string(helper.pid()) + "/mountinfo";
    // A tmpfs has no disk that could be removable, so the volume has to count by its place below
    // this folder.
    options.watchedRoots = {root.string()};
    LinuxVolumeMonitor monitor(options);
    ASSERT_TRUE(monitor.isWatching());
    EXPECT_TRUE(monitor.mountedRemovableVolumes().empty());

    struct Event {
        std::string kind;
        std::string path;
        // Noted inside the handler, as it cannot be told afterwards which thread made the call.
        bool onMainThread;
    };
    std::vector<Event> events;
    monitor.subscribeMounted([&](const std::string& path) {
        events.push_back({"mount", path, isMainThread()});
    });
    monitor.subscribeUnmounted([&](const std::string& path) {
        events.push_back({"unmount", path, isMainThread()});
    });
    // Runs the event loop until the count is reached; the deadline only stops a hang.
    const auto waitForEvents = [&](size_t count) {
        QDeadlineTimer deadline(30000);
        while (events.size() < count && !deadline.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return events.size() >= count;
    };

    helper.tell();
    if (helper.nextLine() != "mounted")
        GTEST_SKIP() << "cannot mount a tmpfs here: " << helper.errors();
    // The helper's "mounted" says that the mount is done, not that the monitor has noticed it,
    // hence the wait for the event.
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(monitor.mountedRemovableVolumes(), std::vector<std::string>{mountPoint.string()});

    helper.tell();
    ASSERT_EQ(helper.nextLine(), "unmounted");
    ASSERT_TRUE(waitForEvents(2));
    // Lets any surplus event arrive, so that the exact count below would also catch a change
    // reported twice.
    QCoreApplication::processEvents(QEventLoop::AllEvents);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "mount");
    EXPECT_EQ(events[0].path, mountPoint.string());
    EXPECT_TRUE(events[0].onMainThread);
    EXPECT_EQ(events[1].kind, "unmount");
    EXPECT_EQ(events[1].path, mountPoint.string());
    EXPECT_TRUE(events[1].onMainThread);
    EXPECT_TRUE(monitor.mountedRemovableVolumes().empty());
}

} // namespace
} // namespace sorrel
