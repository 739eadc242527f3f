// Listing a player's backups and undoing a deletion from the command line.
#include "cli/BackupCommands.h"

#include "backup/BackupStore.h"
#include "backup/DeletionUndo.h"
#include "cli/DeviceProbe.h"
#include "cli/InterruptFlag.h"
#include "cli/TextTable.h"
#include "device/iMobileDevice.h"
#include "library/iPodLoader.h"
#include "util/CellText.h"
#include "util/Translate.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

namespace {

// What list() and undo() take from the probe once it has accepted the folder. The name is empty
// when the device gives none; playerName() puts a text in its place for display only, while the
// backup lookups get it as it is.
struct Player {
    std::string name;
    std::string path;
};

// Clamps instead of wrapping, because the plural forms take an int: 3,000,000,000 becomes
// 2,147,483,647 and not a negative number.
int count(size_t n)
{
    return static_cast<int>(std::min<size_t>(n, INT_MAX));
}

std::string filesText(size_t n)
{
    return translate("BackupCommands", "%Ln files", nullptr, count(n));
}

std::string tracksText(size_t n)
{
    return translate("BackupCommands", "%Ln tracks", nullptr, count(n));
}

std::string playerName(const std::string& name)
{
    return TextTable::printable(name.empty() ? translate("BackupCommands", "n/a") : name);
}

// What a backup's deletion took away: its tracks, and the files that belonged to no track,
// which the backup keeps under an empty pid.
std::string removedText(const BackupManifest& manifest)
{
    const size_t files = manifest.counts.unlistedFiles;
    // counts.tracks includes the unlisted files, so they are taken off before tracks are named.
    // With 12 entries of which 2 are unlisted, the text says 10 tracks and 2 files. The
    // subtraction is unsigned and relies on unlistedFiles never exceeding tracks.
    const size_t tracks = manifest.counts.tracks - files;
    // Tested first, so a manifest with neither tracks nor files reads as zero tracks and not as
    // zero files.
    if (files == 0)
        return tracksText(tracks);
    if (tracks == 0)
        return filesText(files);
    return fill(translate("BackupCommands", "%1 and %2", "tracks and files"),
                {tracksText(tracks), filesText(files)});
}

// Only an absent value gives the dash; a tag that is present but empty goes through printable()
// like other text.
std::string orNone(const std::optional<std::string>& text)
{
    return text ? TextTable::printable(*text) : "-";
}

// "2026-12-18T17:54:25Z" from the manifest's time with milliseconds.
std::string shortTime(const std::string& time)
{
    // For "2026-12-18T17:54:25.123Z" the dot is at index 19: the first 19 characters stay and the
    // "Z" cut off with the fraction is added again. A time without a fraction is returned
    // unchanged.
    const size_t dot = time.find('.');
    return dot == std::string::npos ? time : time.substr(0, dot) + "Z";
}

std::string stateOf(const BackupEntry& entry, const DeletionUndo::Check& check)
{
    // The order decides which state wins. Without a manifest nothing else can be looked at, and a
    // recorded undo counts for more than whatever the check says about the library now.
    if (!entry.manifest)
        return translate("BackupCommands", "unreadable");
    if (!entry.manifest->undone.empty())
        return translate("BackupCommands", "undone");
    // A started undo is shown as such only while it can still go on. If the verdict is another
    // one, such as LibraryChanged, that is shown instead, since it is what stands in the way.
    if (entry.manifest->undo.started && check.verdict == DeletionUndo::Verdict::Ready)
        return translate("BackupCommands", "undo stopped part-way");
    // There is no default case, so a compiler that checks switches over enums can point out a
    // verdict added later.
    switch (check.verdict) {
    case DeletionUndo::Verdict::Ready:
        return translate("BackupCommands", "can be undone");
    case DeletionUndo::Verdict::NothingToUndo:
        return translate("BackupCommands", "nothing to undo");
    case DeletionUndo::Verdict::Unfinished:
        return translate("BackupCommands", "deletion did not finish");
    case DeletionUndo::Verdict::LibraryChanged:
        return translate("BackupCommands", "library changed since");
    case DeletionUndo::Verdict::Refused:
        return translate("BackupCommands", "cannot be undone");
    }
    return "-";
}

std::string keptText(const BackupManifest& manifest)
{
    if (!manifest.filesKept)
        return translate("BackupCommands", "databases only");
    return fill(translate("BackupCommands", "%1, %2", "files and their size"),
                {filesText(manifest.counts.keptFiles), CellText::size(manifest.counts.keptBytes)});
}

} // namespace

// Both streams belong to the caller; they are written to and flushed here but not closed.
BackupCommands::BackupCommands(std::FILE* output, std::FILE* errors)
    : out(output)
    , err(errors)
{
}

ExitStatus BackupCommands::fail(const std::string& message)
{
    // Flushes the results first, so that the message comes after them when both streams end up in
    // the same place. The fixed return value lets a caller leave with "return fail(...)".
    std::fflush(out);
    std::fprintf(err, "sorrel-cli: %s\n", message.c_str());
    std::fflush(err);
    return ExitStatus::Failed;
}

// For problems that don't end the command: unlike fail() it gives no status, and the caller goes
// on.
void BackupCommands::warn(const std::string& message)
{
    std::fprintf(err, "sorrel-cli: %s\n",
                 fill(translate("BackupCommands", "warning: %1"), {message}).c_str());
}

ExitStatus BackupCommands::list(const std::string& folder)
{
    const DeviceProbe probe(folder);
    if (!probe.ok())
        return fail(probe.error());
    // The loader may be used only after ok(): for a refused folder the probe stops before it makes
    // one. A device without a name gives an empty string, which is no error.
    const Player player{probe.loader()->myDevice()->name().value_or(std::string()),
                        probe.mountPath()};
    const BackupStore store = BackupStore::standard();
    const PlayerIdentity identity = DeletionUndo::identityOf(player.name, player.path);
    // The table needs only the counts and times of each manifest, so the track lists are left out;
    // undo() reads them for the one backup it shows.
    const std::vector<BackupEntry> backups = store.list(identity, BackupStore::Keep::WithoutTracks);
    std::fprintf(
        out, "%s\n%s\n",
        fill(translate("BackupCommands", "Player: %1 at %2"),
             {playerName(player.name), player.path})
            .c_str(),
        fill(translate("BackupCommands", "Backups in %1"), {store.playerFolder(identity)}).c_str());
    // Having no backups is a normal answer, so it ends with Done after the player and the folder
    // have been printed.
    if (backups.empty()) {
        std::fprintf(out, "\n%s\n",
                     translate("BackupCommands",
                               "No backups: no deletion from this player has been "
                               "backed up.")
                         .c_str());
        return ExitStatus::Done;
    }
    TextTable table({{translate("BackupCommands", "ID")},
                     {translate("BackupCommands", "TIME")},
                     {translate("BackupCommands", "REMOVED"), TextTable::Align::Right},
                     {translate("BackupCommands", "KEPT")},
                     {translate("BackupCommands", "STATE")}});
    for (const BackupEntry& entry : backups) {
        // Each check hashes the player's databases: Ctrl-C and SIGTERM stop between them.
        if (InterruptFlag::raised())
            return ExitStatus::Canceled;
        const DeletionUndo::Check check = DeletionUndo(player.path, entry).check();
        // A backup whose manifest can't be read still gets a row, so that its ID is seen;
        // stateOf() then ignores the check's verdict.
        if (!entry.manifest) {
            table.addRow({entry.id, "-", "-", "-", stateOf(entry, check)});
            continue;
        }
        table.addRow({entry.id, shortTime(entry.manifest->time), removedText(*entry.manifest),
                      keptText(*entry.manifest), stateOf(entry, check)});
    }
    // The table is printed only when every backup has been checked. A cancel in the loop leaves
    // just the player and folder lines, with no partial table.
    std::fprintf(out, "\n%s", table.render().c_str());
    return ExitStatus::Done;
}

// Picks the backup, has DeletionUndo check it, and stops at a verdict that rules the undo out.
// What remains is previewed, or with --yes carried out and reported. The verdict tests must stay
// ahead of the preview and the run, which both rely on what they let through.
ExitStatus BackupCommands::undo(const CommandLine& line, ProgressSink& progress)
{
    const DeviceProbe probe(line.folder());
    if (!probe.ok())
        return fail(probe.error());
    const Player player{probe.loader()->myDevice()->name().value_or(std::string()),
                        probe.mountPath()};
    const BackupStore store = BackupStore::standard();
    std::optional<BackupEntry> chosen;
    // A given ID is looked up among this player's backups only, so one that belongs to another
    // player is reported as not found. Without an ID the choice is left to DeletionUndo::last(),
    // and its entry is copied because that object ends with the if.
    if (!line.backupId().empty()) {
        chosen = store.find(DeletionUndo::identityOf(player.name, player.path), line.backupId());
        if (!chosen)
            return fail(fill(translate("BackupCommands", "no backup %1 of this player; "
                                                         "'sorrel-cli backups %2' lists them"),
                             {line.backupId(), line.folder()}));
    } else {
        if (const auto last = DeletionUndo::last(store, player.name, player.path))
            chosen = last->backup();
        if (!chosen)
            return fail(
                fill(translate("BackupCommands", "no deletion to undo: there is no "
                                                 "backup of this player in %1"),
                     {store.playerFolder(DeletionUndo::identityOf(player.name, player.path))}));
    }

    // The tracks are listed to the user: this one manifest is read whole.
    if (chosen->manifest && chosen->manifest->tracks.empty())
        BackupStore::readWhole(*chosen);
    // Made after the manifest has been read whole, so that the undo is given the entry with its
    // track list.
    DeletionUndo undo(player.path, *chosen);
    const DeletionUndo::Check check = undo.check();
    std::fprintf(out, "%s\n",
                 fill(translate("BackupCommands", "Player: %1 at %2"),
                      {playerName(player.name), player.path})
                     .c_str());
    // A backup with an unreadable manifest can get this far; its heading is skipped and the
    // verdict below explains the rest.
    if (chosen->manifest) {
        std::fprintf(
            out, "%s\n",
            fill(translate("BackupCommands", "Backup: %1, made %2 when %3 were removed", nullptr,
                           count(chosen->manifest->tracks.size())),
                 {chosen->id, shortTime(chosen->manifest->time), removedText(*chosen->manifest)})
                .c_str());
    }
    // These two verdicts are the ones --force can override. LibraryChanged without the flag fails
    // with the hint added; with it, the same message becomes a warning and the undo goes on.
    // Refused fails either way, and without the hint, since the flag wouldn't help.
    const bool forcible = check.verdict == DeletionUndo::Verdict::Unfinished ||
                          check.verdict == DeletionUndo::Verdict::LibraryChanged;
    if (check.verdict == DeletionUndo::Verdict::Refused || (forcible && !line.force()))
        return fail(forcible
                        ? fill(translate("BackupCommands", "%1 (--force undoes it all the same)"),
                               {check.message})
                        : check.message);
    // Nothing to undo counts as success, so a script that repeats the command gets Done and not an
    // error.
    if (check.verdict == DeletionUndo::Verdict::NothingToUndo) {
        std::fprintf(
            out, "\n%s\n",
            fill(translate("BackupCommands", "Nothing to undo: %1."), {check.message}).c_str());
        return ExitStatus::Done;
    }
    if (forcible)
        warn(check.message);
    // The check has a single message. For a forced undo it has just been printed as the reason for
    // the force, so the missing files need the general text here, as they do when the message is
    // empty. Otherwise the message itself is the warning.
    if (check.withoutFiles)
        warn(check.message.empty() || forcible
                 ? translate("BackupCommands",
                             "this backup holds no audio files: only the databases are put "
                             "back, and %n tracks come back without a file",
                             nullptr, count(check.lostFiles.size()))
                 : check.message);

    // Built ahead of the --yes test because the preview and the final report show the same table.
    TextTable table({{translate("BackupCommands", "TITLE")},
                     {translate("BackupCommands", "ARTIST")},
                     {translate("BackupCommands", "ALBUM")},
                     {translate("BackupCommands", "SIZE"), TextTable::Align::Right},
                     {translate("BackupCommands", "LOCATION")}});
    // The manifest is used without a test from here on. This relies on check() giving Refused or
    // NothingToUndo to a backup that has none, so that it has already returned above.
    for (const BackedUpTrack& track : chosen->manifest->tracks)
        table.addRow({orNone(track.title), orNone(track.artist), orNone(track.album),
                      track.size ? CellText::size(track.size) : "-", orNone(track.location)});
    std::string databases;
    // Joins the names from the left: one stays as it is, two become "A and B", and a third would
    // give "A and B and C".
    for (const std::string& name : check.databases)
        databases = databases.empty()
                        ? name
                        : fill(translate("BackupCommands", "%1 and %2", "two databases"),
                               {databases, name});
    // Adds up check.files and not the manifest's tracks, so the size shown belongs to the same
    // files as the count beside it.
    uint64_t bytes = 0;
    for (const BackedUpTrack& track : check.files)
        bytes += track.size;
    const std::string files =
        check.files.empty() ? std::string()
                            : fill(translate("BackupCommands", "%1 (%2)", "files and their size"),
                                   {filesText(check.files.size()), CellText::size(bytes)});
    // When either text is empty, joining them gives the other one alone, without a stray comma;
    // the sentence with both is used only when both have something to say.
    const std::string what =
        databases.empty() || files.empty()
            ? databases + files
            : fill(translate("BackupCommands", "%1, and %2", "the databases, and the files"),
                   {databases, files});

    // The preview returns before run() is reached, which is what makes its closing line true.
    if (!line.yes()) {
        const int n = count(chosen->manifest->tracks.size());
        std::fprintf(out, "\n%s\n%s\n%s\n%s\n",
                     translate("BackupCommands", "Would put back %n tracks:", nullptr, n).c_str(),
                     table.render().c_str(),
                     fill(translate("BackupCommands", "Would restore %1."), {what}).c_str(),
                     translate("BackupCommands",
                               "Nothing was changed; run again with --yes to undo the deletion.")
                         .c_str());
        return ExitStatus::Done;
    }
    const DeletionUndo::Result result = undo.run({line.force(), true}, progress);
    if (!result.ok) {
        // The status fail() returns is dropped on purpose: the right one depends on whether
        // something was already put back.
        fail(result.error);
        // Files put back before the failure are the deletion's own, listed by no track yet.
        const bool wrote =
            result.unfinished || result.filesRestored > 0 || result.databasesRestored > 0;
        // Failed means that nothing was put back, Incomplete that the undo got part of the way. An
        // error after 3 restored files gives Incomplete even if run() did not set unfinished, and
        // the warning then tells the user to run it again.
        if (!wrote)
            return ExitStatus::Failed;
        if (!result.unfinished)
            warn(translate("BackupCommands",
                           "the undo stopped part-way: run it again to finish it"));
        return ExitStatus::Incomplete;
    }
    // Success with nothing restored has two meanings, told apart by the manifest: an undo started
    // earlier has now been completed, or the player already was as before.
    if (result.databasesRestored == 0 && result.filesRestored == 0) {
        std::fprintf(out, "\n%s\n",
                     (chosen->manifest->undo.started
                          ? translate("BackupCommands",
                                      "Finished the undo that had stopped: the player is as it "
                                      "was before this deletion.")
                          : translate("BackupCommands", "Nothing to undo: the player is as it "
                                                        "was before this deletion."))
                         .c_str());
        return ExitStatus::Done;
    }
    // The track count comes from the manifest, while the databases and files are those run()
    // restored, so the numbers can differ, for instance when a backup holds no audio files.
    std::fprintf(out, "\n%s\n%s\n%s\n",
                 translate("BackupCommands", "Put back %n tracks:", nullptr,
                           count(chosen->manifest->tracks.size()))
                     .c_str(),
                 table.render().c_str(),
                 fill(translate("BackupCommands", "Restored %n of the player's databases and %1.",
                                nullptr, result.databasesRestored),
                      {filesText(static_cast<size_t>(result.filesRestored))})
                     .c_str());
    return ExitStatus::Done;
}

} // namespace sorrel
