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
    if (deleting) {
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
    keptUntilExit = {found.sharedLoader(), found.results().duplicateSongs};
    // A step error ends the loader's reading quietly; a short load must not pass for the
    // whole library, least of all before a deletion.
    if (static_cast<int64_t>(found.loadedTracks()) != probe.libraryTracks())
        return fail("the player's library is damaged: " + std::to_string(found.loadedTracks()) +
                    " of " + std::to_string(probe.libraryTracks()) + " tracks could be read from " +
                    found.loader().libPath());

    if (line.command() == CommandLine::Command::Scan)
        return scan(found, line.json());
    return clean(found, deleting, progress);
}

ExitStatus Companion::scan(const DeviceScan& found, bool json)
{
    if (json) {
        // Streamed: the document of a large library runs to megabytes. A failed write shows
        // in the output's error state, which main() reports.
        JsonReport::write(found, out);
        return ExitStatus::Done;
    }
    print({TextReport::heading(found)});
    if (const std::string groups = TextReport::groups(found); !groups.empty())
        print({"\n", groups});
    print({"\n", TextReport::counts(found)});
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
