// What a deletion's report says in full, as the window's Details lists it.
#include "session/DeletionDetails.h"

#include "util/CellText.h"
#include "util/Translate.h"

#include <unordered_map>

namespace sorrel {

namespace {

// Reads one text field of a record; a field the record doesn't have becomes an empty string, so
// callers can store the result without checking.
std::string textOf(const TrackRecord& record, TrackKey key)
{
    const auto value = record.text(key);
    return value ? std::string(*value) : std::string();
}

} // namespace

DeletionDetails DeletionDetails::of(const DeletionReport& report, const TrackMap* records)
{
    DeletionDetails details;
    // Sizes by pid, so each deleted track finds its size without rescanning the removed files. The
    // keys are views into the report's own strings, which is why the loop below binds by
    // reference: a copied RemovedFile would leave them dangling. If a pid occurs twice, emplace
    // keeps the first size.
    std::unordered_map<std::string_view, uint64_t> freed;
    for (const RemovedFile& file : report.removedFiles)
        freed.emplace(file.pid, file.size);
    details.deletedTracks.reserve(report.deletedIDs.size());
    for (const std::string& pid : report.deletedIDs) {
        DeletedTrack track;
        // A null records map is treated like a missing record, so the track is then named by its
        // pid.
        if (const TrackRecordPtr record = records ? records->find(pid) : nullptr) {
            track.title = textOf(*record, TrackKey::title);
            track.artist = textOf(*record, TrackKey::artist);
            track.album = textOf(*record, TrackKey::album);
        } else {
            track.title = fill(translate("DeletionDetails", "track %1"), {pid});
        }
        if (const auto found = freed.find(pid); found != freed.end())
            track.size = CellText::size(found->second);
        details.deletedTracks.push_back(std::move(track));
    }
    // Files that belonged to no track were removed under no pid: they are listed by path.
    for (const RemovedFile& file : report.removedFiles) {
        // The path takes the title's place and artist and album stay empty, which keeps the row at
        // the four columns text() writes.
        if (file.pid.empty())
            details.deletedTracks.push_back({file.location, {}, {}, CellText::size(file.size)});
    }
    details.stayedFiles.reserve(report.keptFiles.size());
    for (const KeptFile& file : report.keptFiles) {
        StayedFile stayed;
        stayed.file = file.location;
        // The name falls back from location to the record's title, and to the pid when there is no
        // record.
        if (stayed.file.empty()) {
            const TrackRecordPtr record = records ? records->find(file.pid) : nullptr;
            stayed.file = record ? textOf(*record, TrackKey::title)
                                 : fill(translate("DeletionDetails", "track %1"), {file.pid});
        }
        stayed.reason = reasonText(file);
        details.stayedFiles.push_back(std::move(stayed));
    }
    return details;
}

std::string DeletionDetails::reasonText(const KeptFile& file)
{
    // Returns before the detail is looked at, so a missing file's detail is not shown.
    if (file.reason == FileKeptReason::Missing)
        return translate("DeletionDetails", "had no file");
    std::string reason = keptReasonText(file.reason);
    // With the phrase "in use" and the detail "busy", this gives "in use (busy)".
    if (!file.detail.empty())
        reason = fill(translate("DeletionDetails", "%1 (%2)", "a reason and its detail"),
                      {reason, file.detail});
    return reason;
}

std::string DeletionDetails::text() const
{
    // Stays empty when both lists are empty, since a heading is written only with its rows.
    std::string lines;
    if (!deletedTracks.empty()) {
        lines += translate("DeletionDetails", "Deleted") + "\n" +
                 translate("DeletionDetails", "Title\tArtist\tAlbum\tSize") + "\n";
        for (const DeletedTrack& track : deletedTracks)
            lines +=
                track.title + "\t" + track.artist + "\t" + track.album + "\t" + track.size + "\n";
    }
    if (!stayedFiles.empty()) {
        // The blank line separates the two sections, so it is left out when nothing was deleted.
        if (!lines.empty())
            lines += "\n";
        lines += translate("DeletionDetails", "Stayed on the player") + "\n" +
                 translate("DeletionDetails", "File\tWhy") + "\n";
        for (const StayedFile& file : stayedFiles)
            lines += file.file + "\t" + file.reason + "\n";
    }
    return lines;
}

} // namespace sorrel
