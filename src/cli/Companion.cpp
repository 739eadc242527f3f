// Scan and clean: check the folder, load, search and mark, then report or delete.
#include "cli/Companion.h"

#include "cli/ConsoleProgress.h"
#include "cli/DeviceProbe.h"
#include "cli/DeviceScan.h"
#include "cli/JsonReport.h"
#include "cli/TextReport.h"
#include "cli/TrackFields.h"
#include "device/VolumeEject.h"
#include "device/iMobileDevice.h"
#include "library/UnlistedFileRemoval.h"
#include "library/iPodLoader.h"

#include <cstdint>
#include <vector>

namespace sorrel {

namespace {

constexpr const char* deletingMessage = "Deleting checked tracks...";

std::string tracksText(size_t count)
{
    return std::to_string(count) + (count == 1 ? " track" : " tracks");
}

std::string filesText(size_t count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

// A checked track's file as the deletion will find it.
struct TrackFile {
    TrackRecordPtr record;
    std::string location;
    bool removable = false; // a regular file inside the player, which the deletion removes
    uint64_t bytes = 0;     // the recorded size
};

std::vector<TrackFile> filesOf(const std::vector<TrackRecordPtr>& tracks, iMobileDevice& device)
{
    std::vector<TrackFile> files;
    for (const TrackRecordPtr& record : tracks) {
        TrackFile file{record, {}, false, 0};
        if (const auto location = record->text(TrackKey::location)) {
            file.location = std::string(*location);
            file.removable =
                device.isInsideVolume(file.location) && device.isRegularFile(file.location);
            const auto size = TrackFields::sizeBytes(*record);
            file.bytes = size && *size > 0 ? static_cast<uint64_t>(*size) : 0;
        }
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace

Companion::Companion(std::FILE* output, std::FILE* errors)
    : out(output)
    , err(errors)
{
}

ExitStatus Companion::run(const CommandLine& line)
{
    // A player whose library is damaged must still be ejectable: no probe first.
    if (line.command() == CommandLine::Command::Eject)
        return eject(line.folder());
    const DeviceProbe probe(line.folder());
    if (!probe.ok())
        return fail(probe.error());
    const bool deleting = line.command() == CommandLine::Command::Clean && line.yes();
    if (deleting && line.unlisted()) {
        // Which files are unlisted is known only from every track's location.
        if (!probe.ok())
            return fail(probe.error());
        if (DeviceProbe::check(probe.loader()->locPath(), "location") !=
            DeviceProbe::DatabaseState::Readable)
            return fail("cannot remove unlisted files: the file locations in " +
                        probe.loader()->locPath() + " cannot be read");
    } else if (deleting) {
        if (const std::string blocker = probe.deletionBlocker(); !blocker.empty())
            return fail(blocker);
    }
    for (const std::string& warning : probe.warnings())
        warn(warning);

    ConsoleProgress progress(err, ConsoleProgress::stderrIsTerminal());
    DeviceScan found(probe.loader(), probe.mountPath(), line.criteria(MatchCriteria::current()));
    if (!found.run(progress)) {
        progress.finish();
        fail("cancelled; nothing was changed");
        return ExitStatus::Canceled;
    }
    progress.finish();
    // A step error ends the loader's reading quietly; a short load must not pass for the
    // whole library, least of all before a deletion.
    if (static_cast<int64_t>(found.loadedTracks()) != probe.libraryTracks())
        return fail("the player's library is damaged: " + std::to_string(found.loadedTracks()) +
                    " of " + std::to_string(probe.libraryTracks()) + " tracks could be read from " +
                    found.loader().libPath());

    if (line.command() == CommandLine::Command::Scan)
        return scan(found, line.json());
    if (line.unlisted())
        return cleanUnlisted(found, deleting, progress);
    return clean(found, deleting, progress);
}

ExitStatus Companion::scan(const DeviceScan& found, bool json)
{
    if (json) {
        print({JsonReport::document(found)});
        return ExitStatus::Done;
    }
    print({TextReport::heading(found)});
    if (const std::string groups = TextReport::groups(found); !groups.empty())
        print({"\n", groups});
    if (const std::string lost = TextReport::lostTracks(found); !lost.empty())
        print({"\n", lost});
    print({"\n", TextReport::counts(found)});
    print({"\n", TextReport::unlistedFiles(found)});
    if (const std::string left = TextReport::leftAlone(found.playerFiles().leftAlone);
        !left.empty())
        print({"\n", left});
    return ExitStatus::Done;
}

ExitStatus Companion::cleanUnlisted(DeviceScan& found, bool confirmed, ConsoleProgress& progress)
{
    print({TextReport::heading(found)});
    const PlayerFileCheck& files = found.playerFiles();
    const std::string left = TextReport::leftAlone(files.leftAlone);
    if (!files.listed)
        return fail("cannot look for unlisted files: the music folder " + found.mountPath() +
                    "/iPod_Control/Music cannot be read (" + files.error + ")");
    if (files.unlisted.empty()) {
        print({"\nNo unlisted file to be removed.\n"});
        if (!left.empty())
            print({"\n", left});
        return ExitStatus::Done;
    }
    std::vector<std::pair<std::string, uint64_t>> listed;
    for (const UnlistedFile& file : files.unlisted)
        listed.emplace_back(file.path, file.size);

    if (!confirmed) {
        print({"\nWould remove ", filesText(files.unlisted.size()), ":\n",
               TextReport::files(listed), "\n", filesText(files.unlisted.size()),
               " would be removed, freeing ", TextReport::bytes(files.unlistedBytes()), ".\n"});
        if (!left.empty())
            print({"\n", left});
        print({"\nNothing was changed; run again with --yes to remove them.\n"});
        return ExitStatus::Done;
    }
    if (progress.isCanceled()) {
        fail("cancelled; nothing was changed");
        return ExitStatus::Canceled;
    }
    const DeletionReport report =
        removeUnlistedFiles(*found.loader().myDevice(), files.unlisted, nullptr, progress);
    progress.finish();
    if (!report.error.empty())
        return fail(report.error);

    std::vector<std::pair<std::string, uint64_t>> removed;
    for (const RemovedFile& file : report.removedFiles)
        removed.emplace_back(file.location, file.size);
    if (!removed.empty())
        print({"\nRemoved ", filesText(removed.size()), ":\n", TextReport::files(removed)});
    if (!report.keptFiles.empty())
        print({"\nKept ", filesText(report.keptFiles.size()), ":\n",
               TextReport::keptFiles(report.keptFiles)});
    if (!left.empty())
        print({"\n", left});
    print({"\nRemoved ", filesText(removed.size()), ", freed ",
           TextReport::bytes(report.freedBytes()), ".\n"});
    if (!report.keptFiles.empty()) {
        fail(std::to_string(report.keptFiles.size()) + " of " + filesText(files.unlisted.size()) +
             " could not be removed");
        return ExitStatus::Incomplete;
    }
    return ExitStatus::Done;
}

ExitStatus Companion::clean(DeviceScan& found, bool confirmed, ConsoleProgress& progress)
{
    print({TextReport::heading(found)});
    const std::vector<TrackRecordPtr> checked = found.checkedTracks();
    if (checked.empty()) {
        print({"\nNo checked track to be deleted.\n"});
        return ExitStatus::Done;
    }
    iMobileDevice& device = *found.loader().myDevice();
    const std::vector<TrackFile> files = filesOf(checked, device);

    if (!confirmed) {
        uint64_t bytes = 0;
        for (const TrackFile& file : files)
            bytes += file.removable ? file.bytes : 0;
        print({"\nWould delete ", tracksText(checked.size()), ":\n", TextReport::tracks(checked),
               "\n", tracksText(checked.size()), " would be deleted, freeing ",
               TextReport::bytes(bytes),
               ".\nNothing was changed; run again with --yes to delete them.\n"});
        return ExitStatus::Done;
    }

    // Ctrl-C that came before the deletion began still stops it: nothing has been written yet.
    if (progress.isCanceled()) {
        fail("cancelled; nothing was changed");
        return ExitStatus::Canceled;
    }
    std::vector<std::string> ids;
    ids.reserve(checked.size());
    for (const TrackRecordPtr& record : checked)
        ids.emplace_back(record->pid());
    // Like the sheet's Cancel, Ctrl-C does not stop a deletion that has begun.
    progress.startTask(deletingMessage, false);
    found.sharedLoader()->deleteTracksByID(ids, progress);
    progress.finish();

    // What the deletion reports is not taken on trust: the library is read again.
    iPodLoader reread(found.loader().myDevice());
    reread.loadTracks();
    const TrackMap& remaining = *reread.allTracks();

    std::vector<TrackRecordPtr> deleted;
    std::vector<TrackRecordPtr> left;
    uint64_t freed = 0;
    for (const TrackFile& file : files) {
        if (remaining.contains(file.record->pid())) {
            left.push_back(file.record);
            continue;
        }
        deleted.push_back(file.record);
        if (file.location.empty())
            continue;
        const bool stillThere =
            device.itemExistsAtPath(file.location) || device.isLinkAtPath(file.location);
        if (!stillThere && file.removable)
            freed += file.bytes;
        else if (stillThere && file.removable)
            warn("could not remove the file of track " + std::string(file.record->pid()) + ": " +
                 file.location);
        else if (stillThere)
            warn("kept the file of track " + std::string(file.record->pid()) + ", " +
                 file.location + ": it is not a regular file inside the player");
    }

    if (!deleted.empty())
        print({"\nDeleted ", tracksText(deleted.size()), ":\n", TextReport::tracks(deleted)});
    print({"\nDeleted ", tracksText(deleted.size()), ", freed ", TextReport::bytes(freed), ".\n"});
    if (!left.empty()) {
        fail(std::to_string(left.size()) + " of " + tracksText(checked.size()) +
             " could not be deleted and are still on the player");
        return ExitStatus::Incomplete;
    }
    return ExitStatus::Done;
}

ExitStatus Companion::eject(const std::string& folder)
{
    // The companion holds nothing open on the player at this point.
    const VolumeEject::Result result = VolumeEject::eject(folder);
    if (!result.ok())
        return fail(result.message);
    print({result.message, "\n"});
    return ExitStatus::Done;
}

ExitStatus Companion::fail(const std::string& message)
{
    std::fflush(out);
    std::fprintf(err, "sorrel-cli: %s\n", message.c_str());
    std::fflush(err);
    return ExitStatus::Failed;
}

void Companion::warn(const std::string& message)
{
    std::fprintf(err, "sorrel-cli: warning: %s\n", message.c_str());
}

void Companion::print(std::initializer_list<std::string> parts)
{
    for (const std::string& part : parts)
        std::fputs(part.c_str(), out);
}

} // namespace sorrel
