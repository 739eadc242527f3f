// Scan and clean: check the folder, load, search and mark, then report or delete.
#include "cli/Companion.h"

#include "cli/BackupCommands.h"
#include "cli/ConsoleProgress.h"
#include "cli/DeviceProbe.h"
#include "cli/DeviceScan.h"
#include "cli/InterruptFlag.h"
#include "cli/JsonReport.h"
#include "cli/TextReport.h"
#include "device/VolumeEject.h"
#include "device/iMobileDevice.h"
#include "library/DeletionRequest.h"
#include "library/TrackFields.h"
#include "library/iPodLoader.h"
#include "session/StoredCriteria.h"
#include "util/Translate.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace sorrel {

namespace {

// Carries out a parsed command line and turns the outcome into an exit status. Eject, backups and
// undo are handed on at once; scan and clean share one path: probe the folder, load and search
// through DeviceScan, stop on errors or a cancel, print warnings, then report or delete. Without
// --yes, clean only plans and describes; with it, the session deletes and the player is read again
// to check the result. Reports go to out through print(), messages to err through fail() and
// warn(), so JSON on out stays free of other text. One progress object serves search and deletion,
// and is finished before messages are written.
int count(size_t n)
{
    // The number for the plural form is an int; a larger count stops at INT_MAX where a bare cast
    // could turn it negative.
    return static_cast<int>(std::min<size_t>(n, INT_MAX));
}

// A translated sentence can inflect for one %n only. Where a sentence counts tracks and files, the
// tracks take its %n and this ready-made phrase goes in as a numbered argument.
std::string filesText(size_t n)
{
    return translate("Companion", "%n files", nullptr, count(n));
}

// The text promises that nothing was changed, so it may be used only where that holds: after a
// stopped search, before a deletion starts, or when the deletion's report says it was cancelled.
std::string cancelled()
{
    return translate("Companion", "cancelled; nothing was changed");
}

// Changes just an ASCII first letter, 'd' to 'D'. A translation that begins with a multi-byte
// UTF-8 letter is left as it is, since altering one byte of it would break the character.
std::string capitalized(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - ('a' - 'A'));
    return text;
}

// The planned removals and kept files of a dry run, in the shape of a deletion's report.
DeletionReport dryRunReport(const PreparedDeletion& prepared)
{
    // Using the real report's type lets the JSON document and the freed-space total be made by the
    // same code for a plan and for a finished deletion. Fields not set here, such as deletedIDs,
    // keep their defaults.
    DeletionReport report;
    for (const PlannedRemoval& removal : prepared.plan.removals)
        report.removedFiles.push_back({removal.pid, removal.location, removal.size});
    report.keptFiles = prepared.kept;
    return report;
}

} // namespace

Companion::Companion(std::FILE* output, std::FILE* errors)
    : out(output)
    , err(errors)
{
}

// Help, Version and Invalid have no branch here and would run on as a clean, so the caller has to
// deal with them first.
ExitStatus Companion::run(const CommandLine& line)
{
    // A player whose library is damaged must still be ejectable: no probe first.
    if (line.command() == CommandLine::Command::Eject)
        return eject(line.folder());
    if (line.command() == CommandLine::Command::Backups)
        return BackupCommands(out, err).list(line.folder());
    if (line.command() == CommandLine::Command::Undo) {
        ConsoleProgress progress(err, ConsoleProgress::stderrIsTerminal());
        const ExitStatus status = BackupCommands(out, err).undo(line, progress);
        progress.finish();
        return status;
    }
    const DeviceProbe probe(line.folder());
    if (!probe.ok())
        return fail(probe.error());
    // --yes is what separates a dry run from a deletion; this flag also decides whether the checks
    // that can block a deletion are made at all.
    const bool deleting = line.command() == CommandLine::Command::Clean && line.yes();
    ConsoleProgress progress(err, ConsoleProgress::stderrIsTerminal());
    // The flags of the command line are laid over the criteria saved by the application, for this
    // search only.
    DeviceScan found(probe.loader(), probe.mountPath(), line.criteria(storedCriteria()));
    const bool completed = found.run(progress);
    progress.finish();
    // found is local to this method while the member lives as long as the Companion. It is filled
    // before the checks below, so the early returns are covered as well.
    keptUntilExit = {found.sharedLoader(), found.results().duplicateSongs};
    const LoadReport& report = found.loadReport();
    // Tested before the cancel, so a load that failed is reported with its own reason and status
    // even if the search also did not complete.
    if (!report.error.empty())
        return fail(report.error);
    if (!completed) {
        // Here fail() serves for its message alone; its Failed result is dropped in favour of
        // Canceled. The same is done below wherever Canceled or Incomplete is returned.
        fail(cancelled());
        return ExitStatus::Canceled;
    }
    // Said once the library has been read: a failed load is the one line to show.
    if (deleting && line.unlisted()) {
        // Which files are unlisted is known only from every track's location.
        if (DeviceProbe::check(probe.loader()->locPath()) != DeviceProbe::DatabaseState::Readable)
            return fail(fill(translate("Companion", "cannot remove unlisted files: the file "
                                                    "locations in %1 cannot be read"),
                             {probe.loader()->locPath()}));
    } else if (deleting) {
        // Asked only when something is to be deleted, so a scan or a dry run still works on a
        // player that refuses deletions.
        if (const std::string blocker = probe.deletionBlocker(); !blocker.empty())
            return fail(blocker);
    }
    // Reached only when no blocker ended the run, so a refused deletion shows its one reason
    // without warnings around it.
    for (const std::string& warning : probe.warnings())
        warn(warning);
    if (report.interruptedWrite)
        warn(translate("LoadReport", LoadReport::interruptedWriteNotice));

    if (line.command() == CommandLine::Command::Scan)
        return scan(found, line.json());
    // No JSON choice is passed on, because parse() has already refused --unlisted together with
    // --json.
    if (line.unlisted())
        return cleanUnlisted(found, deleting, line.keepFiles(), progress);
    return clean(found, deleting, line.json(), line.keepFiles(), progress);
}

// Sections that may be empty are fetched first and printed, with their blank line, only if there
// is something in them. The counts, the unlisted files and the desktop copy are printed each time.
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
    if (const std::string lost = TextReport::lostTracks(found); !lost.empty())
        print({"\n", lost});
    if (const std::string unread = TextReport::unreadSound(found); !unread.empty())
        print({"\n", unread});
    print({"\n", TextReport::counts(found)});
    print({"\n", TextReport::unlistedFiles(found)});
    if (const std::string left = TextReport::leftAlone(found.playerFiles().leftAlone);
        !left.empty())
        print({"\n", left});
    // The false marks a report on tracks still present, as in clean()'s dry run; after a real
    // deletion true is passed.
    print({"\n", TextReport::desktopCopy(found.desktopCopy(found.checkedTracks()), false)});
    return ExitStatus::Done;
}

// Removes files that no track names, so the checked tracks play no part. The order is: refuse if
// the music folder could not be listed, stop if there is nothing to do, describe if not confirmed,
// and only then remove.
ExitStatus Companion::cleanUnlisted(DeviceScan& found, bool confirmed, bool keepFiles,
                                    ConsoleProgress& progress)
{
    print({TextReport::heading(found)});
    const PlayerFileCheck& files = found.playerFiles();
    const std::string left = TextReport::leftAlone(files.leftAlone);
    // Has to come before the test for an empty list: a folder that could not be read must not be
    // reported as one without unlisted files.
    if (!files.listed)
        return fail(fill(translate("Companion", "cannot look for unlisted files: the music "
                                                "folder %1/iPod_Control/Music cannot be read "
                                                "(%2)"),
                         {found.mountPath(), files.error}));
    if (files.unlisted.empty()) {
        print({"\n", translate("Companion", "No unlisted file to be removed."), "\n"});
        if (!left.empty())
            print({"\n", left});
        return ExitStatus::Done;
    }
    std::vector<std::pair<std::string, uint64_t>> listed;
    for (const UnlistedFile& file : files.unlisted)
        listed.emplace_back(file.path, file.size);

    // The dry run ends inside this block with Done; everything after it is reached only with
    // --yes.
    if (!confirmed) {
        const int n = count(files.unlisted.size());
        print({"\n", translate("Companion", "Would remove %n files:", nullptr, n), "\n",
               TextReport::files(listed), "\n",
               fill(translate("Companion", "%n files would be removed, freeing %1.", nullptr, n),
                    {TextReport::bytes(files.unlistedBytes())}),
               "\n"});
        if (!left.empty())
            print({"\n", left});
        print({"\n",
               translate("Companion", "Nothing was changed; run again with --yes to remove them."),
               "\n"});
        return ExitStatus::Done;
    }
    // A signal may arrive after the search has completed, while the heading is being printed; this
    // is the last look before files are touched.
    if (progress.isCanceled()) {
        fail(cancelled());
        return ExitStatus::Canceled;
    }
    // Kept on this computer first, as a deletion's files are, so that undo can put them back.
    const DeletionReport report =
        found.session().removeUnlisted(files.unlisted, keepFiles, progress);
    progress.finish();
    if (!report.error.empty())
        return fail(report.error);

    // Built from the report, not from the list that was asked for, so files that could not be
    // removed do not appear as removed.
    std::vector<std::pair<std::string, uint64_t>> removed;
    for (const RemovedFile& file : report.removedFiles)
        removed.emplace_back(file.location, file.size);
    if (!removed.empty())
        print({"\n", translate("Companion", "Removed %n files:", nullptr, count(removed.size())),
               "\n", TextReport::files(removed)});
    if (!report.keptFiles.empty())
        print({"\n",
               translate("Companion", "Kept %n files:", nullptr, count(report.keptFiles.size())),
               "\n", TextReport::keptFiles(report.keptFiles)});
    if (!left.empty())
        print({"\n", left});
    print(
        {"\n",
         fill(translate("Companion", "Removed %n files, freed %1.", nullptr, count(removed.size())),
              {TextReport::bytes(report.freedBytes())}),
         "\n"});
    // The two counts have different sources: with 5 unlisted files of which 2 were kept, the
    // message speaks of 2 of 5. What was removed has been listed by then, so the status is
    // Incomplete, not Failed.
    if (!report.keptFiles.empty()) {
        fail(fill(translate("Companion", "%1 of %n files could not be removed", nullptr,
                            count(files.unlisted.size())),
                  {std::to_string(report.keptFiles.size())}));
        return ExitStatus::Incomplete;
    }
    return ExitStatus::Done;
}

// Plans or performs the deletion of the checked tracks. A real run goes through four stages:
// delete by way of the session, read the player again, report, and then judge the result, so the
// user sees what was done even when the check fails.
ExitStatus Companion::clean(DeviceScan& found, bool confirmed, bool json, bool keepFiles,
                            ConsoleProgress& progress)
{
    // Taken before anything is deleted; the records are needed afterwards to name the tracks that
    // went.
    const std::vector<TrackRecordPtr> checked = found.checkedTracks();
    DeletionRequest request = found.session().deletionRequest();

    // An empty selection takes this path even with --yes, so an empty request never reaches the
    // session. In JSON it is then written as a dry run, with no verification result.
    if (!confirmed || checked.empty()) {
        // The files as the deletion would find them now: their sizes on the volume, not the
        // sizes that the database records.
        const DeletionReport planned = dryRunReport(found.loader().planDeletion(request.ids));
        if (json) {
            print({JsonReport::cleanDocument(found, checked, planned, true, std::nullopt)});
            return ExitStatus::Done;
        }
        print({TextReport::heading(found)});
        if (checked.empty()) {
            print({"\n", translate("Companion", "No checked track to be deleted."), "\n"});
            return ExitStatus::Done;
        }
        for (const KeptFile& file : planned.keptFiles)
            warn(fill(translate("Companion", "would keep the file of track %1, %2: %3"),
                      {file.pid, file.location, keptReasonText(file.reason)}));
        const int n = count(checked.size());
        print({"\n", translate("Companion", "Would delete %n tracks:", nullptr, n), "\n",
               TextReport::tracks(checked), "\n",
               fill(translate("Companion", "%n tracks would be deleted, freeing %1.", nullptr, n),
                    {TextReport::bytes(planned.freedBytes())}),
               "\n", TextReport::desktopCopy(found.desktopCopy(checked), false),
               translate("Companion", "Nothing was changed; run again with --yes to delete them."),
               "\n"});
        return ExitStatus::Done;
    }

    // A signal that came before the deletion began still stops it: nothing has been written.
    if (progress.isCanceled()) {
        fail(cancelled());
        return ExitStatus::Canceled;
    }
    // What the deletion takes away is kept on this computer first, so that undo can give it back.
    const DeletionReport report =
        found.session().deleteTracks(std::move(request), keepFiles, progress);
    progress.finish();
    // Looked at before the error text, so a cancelled deletion ends as Canceled and not as a plain
    // failure.
    if (report.cancelled) {
        fail(cancelled());
        return ExitStatus::Canceled;
    }
    if (!report.error.empty())
        return fail(report.error);

    // The report says what the deletion did; a fresh reading of the player confirms that the
    // deleted tracks are gone and the library still reads whole.
    iPodLoader reread(found.loader().myDevice());
    // A second loader is used so that the answer comes from a new load and not from the tracks
    // already held by found.
    const LoadReport again = reread.loadTracks();
    // A load without an error is not enough: every item row must also have become a record. With
    // 500 rows and 499 records the library does not count as verified.
    const bool verified = again.ok() && again.itemRows == again.recordsLoaded;
    // Stays 0 when the reading was not verified, so 0 alone proves nothing. That is why the JSON
    // result below needs both verified and left == 0.
    size_t left = 0;
    if (verified) {
        for (const std::string& id : report.deletedIDs)
            left += reread.allTracks()->contains(id) ? 1 : 0;
    }

    std::vector<TrackRecordPtr> deleted;
    {
        // A set makes each lookup cheap when thousands of tracks are checked. The loop runs over
        // checked, which keeps the report in that order and leaves out tracks the deletion did not
        // take.
        const std::unordered_set<std::string> gone(report.deletedIDs.begin(),
                                                   report.deletedIDs.end());
        for (const TrackRecordPtr& record : checked) {
            if (gone.count(std::string(record->pid())))
                deleted.push_back(record);
        }
    }
    // The form with brackets is used only if there is a detail to show, which avoids an empty "()"
    // at the end.
    for (const KeptFile& file : report.keptFiles)
        warn(file.detail.empty()
                 ? fill(translate("Companion", "kept the file of track %1, %2: %3"),
                        {file.pid, file.location, keptReasonText(file.reason)})
                 : fill(translate("Companion", "kept the file of track %1, %2: %3 (%4)"),
                        {file.pid, file.location, keptReasonText(file.reason), file.detail}));
    if (json) {
        print({JsonReport::cleanDocument(found, deleted, report, false, verified && left == 0)});
    } else {
        print({TextReport::heading(found)});
        if (!deleted.empty())
            print({"\n",
                   translate("Companion", "Deleted %n tracks:", nullptr, count(deleted.size())),
                   "\n", TextReport::tracks(deleted)});
        // The description comes as a phrase without a full stop, so it is made into a sentence
        // here; when it is empty the whole paragraph is left out.
        if (const std::string moves = describePlaylistMoves(report); !moves.empty())
            print({"\n", capitalized(moves), ".\n"});
        const int n = count(deleted.size());
        const std::string freed = TextReport::bytes(report.freedBytes());
        const std::string removedFiles = filesText(report.removedFiles.size());
        // Tracks and files are counted apart, because a deleted track's file may be kept: 3 tracks
        // with one file kept are reported as 3 tracks, 2 files freed and 1 kept.
        print({"\n",
               report.keptFiles.empty()
                   ? fill(translate("Companion", "Deleted %n tracks, freed %1 in %2.", nullptr, n),
                          {freed, removedFiles})
                   : fill(translate("Companion", "Deleted %n tracks, freed %1 in %2; kept %3.",
                                    nullptr, n),
                          {freed, removedFiles, filesText(report.keptFiles.size())}),
               "\n", TextReport::desktopCopy(found.desktopCopy(deleted), true)});
    }
    // Comes before the test of left, which means something only after a verified reading. The
    // tracks have been deleted by this point, hence Incomplete.
    if (!verified) {
        fail(fill(translate("Companion", "could not verify the deletion: the player's library "
                                         "cannot be read again at %1"),
                  {reread.libPath()}));
        return ExitStatus::Incomplete;
    }
    if (left > 0) {
        fail(fill(translate("Companion", "%1 of %n tracks are still on the player", nullptr,
                            count(report.deletedIDs.size())),
                  {std::to_string(left)}));
        return ExitStatus::Incomplete;
    }
    return ExitStatus::Done;
}

// Passes a callback through which the ejection can ask whether a signal has come. The result's
// message is shown either way: on err if it failed, on out if it succeeded.
ExitStatus Companion::eject(const std::string& folder)
{
    // The companion holds nothing open on the player at this point.
    const VolumeEject::Result result =
        VolumeEject::eject(folder, [] { return InterruptFlag::raised(); });
    if (!result.ok())
        return fail(result.message);
    print({result.message, "\n"});
    return ExitStatus::Done;
}

// Flushes out first, so that report text still in the buffer appears before the message when both
// streams go to the same terminal. Returns Failed so that callers can write "return fail(...)".
ExitStatus Companion::fail(const std::string& message)
{
    std::fflush(out);
    std::fprintf(err, "sorrel-cli: %s\n", message.c_str());
    std::fflush(err);
    return ExitStatus::Failed;
}

// Unlike fail(), it returns nothing and the run goes on.
void Companion::warn(const std::string& message)
{
    std::fprintf(err, "sorrel-cli: %s\n",
                 fill(translate("Companion", "warning: %1"), {message}).c_str());
}

// Uses fputs, not a format call, because titles and paths may contain '%'. Write errors are not
// tested here; they stay in the stream's error state.
void Companion::print(std::initializer_list<std::string> parts)
{
    for (const std::string& part : parts)
        std::fputs(part.c_str(), out);
}

} // namespace sorrel
