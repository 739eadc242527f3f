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

#include <optional>
#include <string>
#include <vector>

namespace sorrel {

namespace {

struct Player {
    std::string name;
    std::string path;
};

std::string tracksText(size_t count)
{
    return CellText::counted(count, "track", "tracks");
}

std::string filesText(size_t count)
{
    return CellText::counted(count, "file", "files");
}

// What a backup's deletion took away: its tracks, and the files that belonged to no track,
// which the backup keeps under an empty pid.
std::string removedText(const BackupManifest& manifest)
{
    size_t files = 0;
    for (const BackedUpTrack& track : manifest.tracks)
        files += track.pid.empty() ? 1 : 0;
    const size_t tracks = manifest.tracks.size() - files;
    if (files == 0)
        return tracksText(tracks);
    if (tracks == 0)
        return filesText(files);
    return tracksText(tracks) + " and " + filesText(files);
}

std::string orNone(const std::optional<std::string>& text)
{
    return text ? TextTable::printable(*text) : "-";
}

// "2026-12-18T17:54:25Z" from the manifest's time with milliseconds.
std::string shortTime(const std::string& time)
{
    const size_t dot = time.find('.');
    return dot == std::string::npos ? time : time.substr(0, dot) + "Z";
}

std::string stateOf(const BackupEntry& entry, const DeletionUndo::Check& check)
{
    if (!entry.manifest)
        return "unreadable";
    if (!entry.manifest->undone.empty())
        return "undone";
    if (entry.manifest->undo.started && check.verdict == DeletionUndo::Verdict::Ready)
        return "undo stopped part-way";
    switch (check.verdict) {
    case DeletionUndo::Verdict::Ready:
        return "can be undone";
    case DeletionUndo::Verdict::NothingToUndo:
        return "nothing to undo";
    case DeletionUndo::Verdict::Unfinished:
        return "deletion did not finish";
    case DeletionUndo::Verdict::LibraryChanged:
        return "library changed since";
    case DeletionUndo::Verdict::Refused:
        return "cannot be undone";
    }
    return "-";
}

std::string keptText(const BackupManifest& manifest)
{
    if (!manifest.filesKept)
        return "databases only";
    return filesText(static_cast<size_t>(manifest.keptFileCount())) + ", " +
           CellText::size(manifest.fileBytes());
}

} // namespace

BackupCommands::BackupCommands(std::FILE* output, std::FILE* errors)
    : out(output)
    , err(errors)
{
}

ExitStatus BackupCommands::fail(const std::string& message)
{
    std::fflush(out);
    std::fprintf(err, "sorrel-cli: %s\n", message.c_str());
    std::fflush(err);
    return ExitStatus::Failed;
}

void BackupCommands::warn(const std::string& message)
{
    std::fprintf(err, "sorrel-cli: warning: %s\n", message.c_str());
}

ExitStatus BackupCommands::list(const std::string& folder)
{
    const DeviceProbe probe(folder);
    if (!probe.ok())
        return fail(probe.error());
    const Player player{probe.loader()->myDevice()->name().value_or(std::string()),
                        probe.mountPath()};
    const BackupStore store = BackupStore::standard();
    const PlayerIdentity identity = DeletionUndo::identityOf(player.name, player.path);
    const std::vector<BackupEntry> backups = store.list(identity);
    std::fprintf(out, "Player: %s at %s\nBackups in %s\n",
                 TextTable::printable(player.name.empty() ? "n/a" : player.name).c_str(),
                 player.path.c_str(), store.playerFolder(identity).c_str());
    if (backups.empty()) {
        std::fputs("\nNo backups: no deletion from this player has been backed up.\n", out);
        return ExitStatus::Done;
    }
    TextTable table({{"ID"}, {"TIME"}, {"REMOVED", TextTable::Align::Right}, {"KEPT"}, {"STATE"}});
    for (const BackupEntry& entry : backups) {
        // Each check hashes the player's databases: Ctrl-C and SIGTERM stop between them.
        if (InterruptFlag::raised())
            return ExitStatus::Canceled;
        const DeletionUndo::Check check = DeletionUndo(player.path, entry).check();
        if (!entry.manifest) {
            table.addRow({entry.id, "-", "-", "-", stateOf(entry, check)});
            continue;
        }
        table.addRow({entry.id, shortTime(entry.manifest->time), removedText(*entry.manifest),
                      keptText(*entry.manifest), stateOf(entry, check)});
    }
    std::fprintf(out, "\n%s", table.render().c_str());
    return ExitStatus::Done;
}

ExitStatus BackupCommands::undo(const CommandLine& line, ProgressSink& progress)
{
    const DeviceProbe probe(line.folder());
    if (!probe.ok())
        return fail(probe.error());
    const Player player{probe.loader()->myDevice()->name().value_or(std::string()),
                        probe.mountPath()};
    const BackupStore store = BackupStore::standard();
    std::optional<BackupEntry> chosen;
    if (!line.backupId().empty()) {
        chosen = store.find(DeletionUndo::identityOf(player.name, player.path), line.backupId());
        if (!chosen)
            return fail("no backup " + line.backupId() + " of this player; 'sorrel-cli backups " +
                        line.folder() + "' lists them");
    } else {
        if (const auto last = DeletionUndo::last(store, player.name, player.path))
            chosen = last->backup();
        if (!chosen)
            return fail("no deletion to undo: there is no backup of this player in " +
                        store.playerFolder(DeletionUndo::identityOf(player.name, player.path)));
    }

    DeletionUndo undo(player.path, *chosen);
    const DeletionUndo::Check check = undo.check();
    std::fprintf(out, "Player: %s at %s\n",
                 TextTable::printable(player.name.empty() ? "n/a" : player.name).c_str(),
                 player.path.c_str());
    if (chosen->manifest) {
        std::fprintf(out, "Backup: %s, made %s when %s %s removed\n", chosen->id.c_str(),
                     shortTime(chosen->manifest->time).c_str(),
                     removedText(*chosen->manifest).c_str(),
                     chosen->manifest->tracks.size() == 1 ? "was" : "were");
    }
    const bool forcible = check.verdict == DeletionUndo::Verdict::Unfinished ||
                          check.verdict == DeletionUndo::Verdict::LibraryChanged;
    if (check.verdict == DeletionUndo::Verdict::Refused || (forcible && !line.force()))
        return fail(check.message + (forcible ? " (--force undoes it all the same)" : ""));
    if (check.verdict == DeletionUndo::Verdict::NothingToUndo) {
        std::fprintf(out, "\nNothing to undo: %s.\n", check.message.c_str());
        return ExitStatus::Done;
    }
    if (forcible)
        warn(check.message);
    if (check.withoutFiles)
        warn(check.message.empty() || forcible
                 ? "this backup holds no audio files: only the databases are put back, and " +
                       tracksText(check.lostFiles.size()) + " come back without a file"
                 : check.message);

    TextTable table(
        {{"TITLE"}, {"ARTIST"}, {"ALBUM"}, {"SIZE", TextTable::Align::Right}, {"LOCATION"}});
    for (const BackedUpTrack& track : chosen->manifest->tracks)
        table.addRow({orNone(track.title), orNone(track.artist), orNone(track.album),
                      track.size ? CellText::size(track.size) : "-", orNone(track.location)});
    std::string databases;
    for (const std::string& name : check.databases)
        databases += (databases.empty() ? "" : " and ") + name;
    uint64_t bytes = 0;
    for (const BackedUpTrack* track : check.files)
        bytes += track->size;
    const std::string what =
        (databases.empty() ? std::string() : databases) +
        (databases.empty() || check.files.empty() ? "" : ", and ") +
        (check.files.empty() ? std::string()
                             : filesText(check.files.size()) + " (" + CellText::size(bytes) + ")");

    if (!line.yes()) {
        std::fprintf(out,
                     "\nWould put back %s:\n%s\nWould restore %s.\nNothing was changed; run "
                     "again with --yes to undo the deletion.\n",
                     tracksText(chosen->manifest->tracks.size()).c_str(), table.render().c_str(),
                     what.c_str());
        return ExitStatus::Done;
    }
    const DeletionUndo::Result result = undo.run({line.force(), true}, progress);
    if (!result.ok) {
        fail(result.error);
        // Files put back before the failure are the deletion's own, listed by no track yet.
        const bool wrote =
            result.unfinished || result.filesRestored > 0 || result.databasesRestored > 0;
        if (!wrote)
            return ExitStatus::Failed;
        if (!result.unfinished)
            warn(std::string("the undo stopped part-way: ") + DeletionUndo::runAgain);
        return ExitStatus::Incomplete;
    }
    if (result.databasesRestored == 0 && result.filesRestored == 0) {
        std::fputs(chosen->manifest->undo.started
                       ? "\nFinished the undo that had stopped: the player is as it was before "
                         "this deletion.\n"
                       : "\nNothing to undo: the player is as it was before this deletion.\n",
                   out);
        return ExitStatus::Done;
    }
    std::fprintf(out, "\nPut back %s:\n%s\nRestored %d of the player's databases and %s.\n",
                 tracksText(chosen->manifest->tracks.size()).c_str(), table.render().c_str(),
                 result.databasesRestored,
                 filesText(static_cast<size_t>(result.filesRestored)).c_str());
    return ExitStatus::Done;
}

} // namespace sorrel
