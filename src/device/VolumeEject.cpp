// The steps of an eject, and what the user is told when one of them cannot be done.
#include "device/VolumeEject.h"

#include "device/UDisks2.h"
#include "device/iPodDetector.h"
#include "platform/MountTable.h"
#include "util/Translate.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

using Outcome = VolumeEject::Outcome;
using Result = VolumeEject::Result;

// message is complete by itself. The other fields are for a caller that shows the parts
// separately: a headline, a command to copy and the technical details; empty ones are left out.
Result result(Outcome outcome, std::string message, std::string command = {},
              std::string headline = {}, std::string details = {})
{
    return Result{outcome, std::move(message), std::move(command), std::move(headline),
                  std::move(details)};
}

// Writes out the volume's cached data, so that nothing is lost even when no unmount follows.
bool flush(const std::string& folder, std::string& error)
{
    // syncfs() takes any descriptor on the file system, so opening the folder itself for reading
    // is enough. O_DIRECTORY makes the open fail on anything but a folder.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool flushed = ::syncfs(descriptor) == 0;
    // Read before close(), which may change errno.
    if (!flushed)
        error = std::strerror(errno);
    ::close(descriptor);
    return flushed;
}

// The mount that is visible at the folder: the last one mounted there.
std::optional<MountEntry> mountAt(const std::string& folder, const std::string& mountInfoPath,
                                  bool& readable)
{
    QFile file(QString::fromStdString(mountInfoPath));
    // Tells a table that cannot be read from one that has no such mount; both return nothing, but
    // they lead to different outcomes in eject().
    readable = file.open(QIODevice::ReadOnly);
    if (!readable)
        return std::nullopt;
    // Kept in a variable because parse() is handed a view of these bytes, which must stay alive
    // while it reads them.
    const QByteArray text = file.readAll();
    std::optional<MountEntry> found;
    // Goes on after a match: if two file systems are mounted at /media/ipod, the later entry hides
    // the earlier one and is the one returned. The folder must be spelt as in the table, which is
    // why eject() passes the canonical path.
    for (MountEntry& entry : MountTable::parse(std::string_view(text.constData(), text.size())))
        if (entry.mountPoint == folder)
            found = std::move(entry);
    return found;
}

std::string deviceNodeOf(const MountEntry& entry)
{
    // Sources such as "tmpfs" or "server:/music" are no device nodes; the empty result makes
    // find() go by the mount point alone.
    if (entry.source.rfind("/dev/", 0) != 0)
        return {};
    std::error_code error;
    // Links such as those in /dev/mapper or /dev/disk are resolved, because find() compares the
    // node with the Device that UDisks2 reports as text. If that fails, the name from the table is
    // used unchanged.
    const fs::path resolved = fs::canonical(entry.source, error);
    return error ? entry.source : resolved.string();
}

// D-Bus messages are worded with or without a full stop; ours add their own.
std::string clause(std::string text)
{
    // Looks at all three characters in one loop, so a mixed ending goes as well: "target is busy.
    // " followed by a newline becomes "target is busy".
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

bool isNotAuthorized(const QString& errorName)
{
    // Compared as a prefix because UDisks2 has longer names for the same refusal, such as
    // NotAuthorizedCanObtain and NotAuthorizedDismissed.
    return errorName.startsWith(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"));
}

} // namespace

std::string VolumeEject::unmountCommand(const std::string& mountPoint)
{
    // Only characters that a shell takes literally may go unquoted. An empty path is quoted as
    // well, or the command would lose its argument.
    const bool plain =
        !mountPoint.empty() &&
        mountPoint.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789/._-+,:@%") == std::string::npos;
    if (plain)
        return "sudo umount " + mountPoint;
    // Within single quotes a shell takes everything literally except the quote itself, so that one
    // is closed, escaped and opened again: /media/Bob's becomes '/media/Bob'\''s'.
    std::string quoted = "'";
    for (const char c : mountPoint)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "sudo umount " + quoted + "'";
}

VolumeEject::Result VolumeEject::eject(const std::string& folder,
                                       const std::function<bool()>& canceled)
{
    return eject(folder, UDisks2::system(canceled));
}

// Works in a fixed order: check the folder, write its data out, find its mount, ask UDisks2 for
// the volume, unmount, power off. Each step returns at once when it fails, so what a message says
// about the data or the mount holds for the steps already done.
VolumeEject::Result VolumeEject::eject(const std::string& folder, const UDisks2& udisks,
                                       const std::string& mountInfoPath)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(folder, error);
    if (error || !fs::is_directory(canonical, error))
        return result(
            Outcome::Failed,
            fill(translate("VolumeEject", "Cannot eject %1: there is no such folder."), {folder}));
    // From here on the resolved path is used, in the comparison with the mount table as well as in
    // the messages; a link to the player would match no mount point.
    const std::string path = canonical.string();
    if (!iPodDetector::IsPodDevicePath(path))
        return result(
            Outcome::NotEjectable,
            fill(translate("VolumeEject", "Cannot eject %1: it holds no player (there is no "
                                          "iPod_Control folder in it)."),
                 {path}));

    std::string why;
    // Comes before the mount is looked up, because the later messages, even the one for a plain
    // folder, tell the user that the data has been written.
    if (!flush(path, why))
        return result(Outcome::Failed,
                      fill(translate("VolumeEject",
                                     "Cannot eject %1: its data could not be written out: %2."),
                           {path, why}));

    bool readable = false;
    const std::optional<MountEntry> mount = mountAt(path, mountInfoPath, readable);
    if (!readable)
        return result(
            Outcome::Failed,
            fill(translate("VolumeEject", "Cannot eject %1: the mount table %2 cannot be read."),
                 {path, mountInfoPath}));
    // A folder inside a mounted volume is refused here too, since only an exact mount point
    // counts.
    if (!mount)
        return result(
            Outcome::NotEjectable,
            fill(translate("VolumeEject", "There is nothing to eject: %1 is a folder that holds a "
                                          "copy of a player, not a player's own volume. "
                                          "Its files have been written to disk."),
                 {path}));

    // Worked out before UDisks2 is asked, since several of the failures below offer it to the
    // user.
    const std::string unmount = unmountCommand(path);
    // Still holds its placeholder; it is filled where it is used. The space in front separates it
    // from the sentence it is appended to.
    const std::string notEjected =
        " " +
        translate("VolumeEject", "Its data has been written to the player; to unmount it, run: %1");
    UDisks2::Volume volume;
    std::string problem;
    // Only Found goes on to the unmount; the other two return with the command, as the volume is
    // still mounted and the user can unmount it by hand.
    switch (udisks.find(path, deviceNodeOf(*mount), volume, problem)) {
    case UDisks2::Lookup::Found:
        break;
    case UDisks2::Lookup::NoService:
        return result(
            Outcome::NotEjectable,
            fill(translate("VolumeEject", "Cannot eject %1: UDisks2, the service that ejects "
                                          "drives, cannot be reached (%2)."),
                 {path, clause(problem)}) +
                fill(notEjected, {unmount}),
            unmount,
            fill(translate("VolumeEject", "Sorrel cannot eject %1 because the service that ejects "
                                          "drives is not running; its data has been "
                                          "written to the player, and this command "
                                          "unmounts it:"),
                 {path}),
            clause(problem) + ".");
    // find() sets no reason in this case, so the result carries no details.
    case UDisks2::Lookup::NotManaged:
        return result(
            Outcome::NotEjectable,
            fill(translate("VolumeEject", "Cannot eject %1: UDisks2, which ejects the drives the "
                                          "desktop mounts, does not manage it (it was "
                                          "mounted by hand or by another program)."),
                 {path}) +
                fill(notEjected, {unmount}),
            unmount,
            fill(translate("VolumeEject", "Sorrel cannot eject %1 because it was mounted by hand "
                                          "or by another program; its data has been "
                                          "written to the player, and this command "
                                          "unmounts it:"),
                 {path}));
    }

    QString errorName;
    if (!udisks.unmount(volume, errorName, problem)) {
        // Stripped of its ending because it is set inside a sentence in the message and gets its
        // own full stop in the details.
        problem = clause(problem);
        // Only a refusal for lack of rights is answered with the sudo command.
        if (isNotAuthorized(errorName))
            return result(
                Outcome::Failed,
                fill(translate("VolumeEject", "%1 could not be unmounted: %2. To unmount it as "
                                              "the administrator, run: %3"),
                     {path, problem, unmount}),
                unmount,
                fill(translate("VolumeEject",
                               "%1 could not be unmounted without the administrator's "
                               "rights; this command unmounts it as the "
                               "administrator:"),
                     {path}),
                problem + ".");
        // The command stays empty here: the advice is to close what uses the volume and try again.
        return result(
            Outcome::Failed,
            fill(translate("VolumeEject", "%1 could not be unmounted: %2. Close what uses files on "
                                          "it and try again."),
                 {path, problem}),
            {},
            fill(translate("VolumeEject", "%1 could not be unmounted: close what uses files on it "
                                          "and try again."),
                 {path}),
            problem + ".");
    }
    // Without a drive there is no object to call PowerOff on, and not every drive supports it. The
    // volume is already unmounted, so this is a success and not a failure.
    if (volume.driveObject.isEmpty() || !volume.canPowerOff)
        return result(
            Outcome::Unmounted,
            fill(translate("VolumeEject", "%1 has been unmounted and can now be unplugged."),
                 {path}));
    // A failure here does not undo the unmount, so the outcome stays Unmounted and the reason is
    // only added to the message and the details.
    if (!udisks.powerOff(volume, errorName, problem)) {
        problem = clause(problem);
        return result(
            Outcome::Unmounted,
            fill(translate("VolumeEject", "%1 has been unmounted and can now be unplugged, but its "
                                          "drive could not be powered off: %2."),
                 {path, problem}),
            {},
            fill(translate("VolumeEject", "%1 has been unmounted and can now be unplugged, but its "
                                          "drive could not be powered off."),
                 {path}),
            problem + ".");
    }
    // Ejected is returned only here, after both the unmount and the power-off succeeded.
    return result(
        Outcome::Ejected,
        fill(translate("VolumeEject", "%1 has been ejected and can now be unplugged."), {path}));
}

} // namespace sorrel
