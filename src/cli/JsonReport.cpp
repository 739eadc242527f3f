// Writes the scan document member by member, in the order the README documents.
#include "cli/JsonReport.h"

#include "cli/DeviceScan.h"
#include "cli/JsonWriter.h"
#include "session/ExportedTrackFields.h"

#include <algorithm>
#include <deque>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace sorrel {

namespace {

// The key goes out even when there is no text, so a reader finds the member either way, with null
// for a missing value. Text that is present but empty stays an empty string.
void member(JsonWriter& json, const char* name, const std::optional<std::string>& text)
{
    json.key(name);
    if (text)
        json.value(*text);
    else
        json.null();
}

// Name and value both come from the field, so writeTrack() knows nothing of single fields: an
// entry added to exportedTrackFields() appears in each track it writes, in the scan and the clean
// document alike.
void member(JsonWriter& json, const ExportedField& field, const TrackRecord& record)
{
    json.key(field.name);
    // std::visit needs a call operator that accepts each alternative of the value read. A new kind
    // of value therefore needs an operator here, unless one of these already takes it.
    struct Value {
        JsonWriter& json;
        void operator()(std::monostate) const { json.null(); }
        void operator()(std::string_view text) const { json.value(text); }
        void operator()(const std::string& text) const { json.value(std::string_view(text)); }
        void operator()(int64_t number) const { json.value(number); }
        void operator()(bool flag) const { json.value(flag); }
    };
    std::visit(Value{json}, field.read(record));
}

// Runs on several threads at once when reached through writeGroups(), so it may only read the scan
// and must write to nothing but the writer it was given.
void writeTrack(JsonWriter& json, const TrackRecord& record, const DeviceScan& scan)
{
    json.beginObject();
    for (const ExportedField& field : exportedTrackFields())
        member(json, field, record);
    json.key("lost");
    json.value(scan.isLost(record));
    const MatchCriteria& criteria = scan.criteria();
    // Both sound members are left out when the criteria do not involve sound. Otherwise each track
    // has both, with null where there is nothing to tell.
    if (criteria.useSound || criteria.soundOnly) {
        // Percent of equal fingerprint bits against the group's kept copy.
        json.key("similarity");
        // Adding 0.5 before the cast cuts off the fraction rounds to the nearest whole percent:
        // 0.956 gives 96.1 and is written as 96, while 0.994 gives 99.9 and is written as 99.
        if (const auto similarity = scan.session().similarity(record))
            json.value(static_cast<int64_t>(*similarity * 100.0 + 0.5));
        else
            json.null();
        json.key("soundProblem");
        const auto& readings = scan.results().sound;
        // Without readings there is no map to search, so a default iterator takes the place of the
        // result. It must not be compared with end(), which is why the test below asks for
        // readings first.
        const auto reading =
            readings ? readings->find(std::string(record.pid())) : SoundReadings::const_iterator();
        // Null stands both for a usable reading and for a track that has no reading, so it does
        // not prove that the sound was read.
        if (readings && reading != readings->end() && !reading->second.usable())
            json.value(reading->second.problem);
        else
            json.null();
    }
    json.endObject();
}

void writeGroup(JsonWriter& json, const DeviceScan::ListedGroup& group, const DeviceScan& scan)
{
    json.beginObject();
    json.key("key");
    json.value(group.key);
    json.key("keepReason");
    json.value(std::string_view(group.keepReason));
    json.key("tracks");
    json.beginArray();
    for (const TrackRecordPtr& record : group.tracks)
        writeTrack(json, *record, scan);
    json.endArray();
    json.endObject();
}

// The groups into the open array. Most of a document's bytes: written in parts on threads of
// their own, which only read the scan, and appended in order, a few parts at a time so that
// the document is never held whole.
void writeGroups(JsonWriter& json, const std::vector<DeviceScan::ListedGroup>& groups,
                 const DeviceScan& scan)
{
    constexpr size_t groupsPerPart = 256;
    // Up to one part a processor, and never more than eight parts held at once.
    const size_t partsAtOnce = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // Rounds up so that a last, shorter part is counted: 600 groups give 855 / 256 = 3 parts,
    // holding 0 to 255, 256 to 511 and 512 to 599. No groups give no parts, and the array stays
    // empty.
    const size_t parts = (groups.size() + groupsPerPart - 1) / groupsPerPart;
    // Each part owns its writer, taken by value and handed back, so the threads share no output.
    // The groups and the scan are captured by reference and must outlive the tasks; the futures of
    // std::async see to that, as their destructors wait even when an exception leaves this
    // function.
    const auto writePart = [&](size_t part, JsonWriter into) {
        const size_t end = std::min(groups.size(), (part + 1) * groupsPerPart);
        for (size_t i = part * groupsPerPart; i < end; ++i)
            writeGroup(into, groups[i], scan);
        return into;
    };
    std::deque<std::future<JsonWriter>> written;
    // Only the oldest part is waited for, which keeps the groups in order even if a later part is
    // ready first. With three parts and two at once, parts 0 and 1 start, 0 is appended, 2 starts,
    // then 1 and 2 are appended.
    for (size_t next = 0; next < parts || !written.empty();) {
        while (next < parts && written.size() < partsAtOnce) {
            // The continuation is made on this thread before the task starts, so no other thread
            // touches json. Only part 0 begins without a comma, which is right only while the
            // caller has just opened the array and put nothing in it.
            written.push_back(
                std::async(std::launch::async, writePart, next, json.continuation(next > 0)));
            ++next;
        }
        json.append(written.front().get());
        written.pop_front();
    }
}

void writeDeviceAndCriteria(JsonWriter& json, const DeviceScan& scan)
{
    json.key("device");
    json.beginObject();
    member(json, "name", scan.deviceName());
    member(json, "path", std::optional<std::string>(scan.mountPath()));
    json.endObject();

    const MatchCriteria& criteria = scan.criteria();
    json.key("criteria");
    json.beginObject();
    json.key("title");
    json.value(criteria.useTitle);
    json.key("artist");
    json.value(criteria.useArtist);
    json.key("album");
    json.value(criteria.useAlbum);
    json.key("extension");
    json.value(criteria.useExtension);
    json.key("loose");
    json.value(criteria.looseMatch);
    json.key("length");
    json.value(criteria.useLength);
    json.key("keep");
    json.value(keeperRuleName(criteria.keepBy));
    // Tested the same way as in writeTrack() and writeDocument(), so the sound members appear
    // together or not at all. Change the three conditions together.
    if (criteria.useSound || criteria.soundOnly) {
        json.key("sound");
        json.value(criteria.useSound);
        json.key("soundOnly");
        json.value(criteria.soundOnly);
    }
    json.endObject();
}

// {"found", "readable", "tracks", listed: of the tracks asked about, "onlyInCopy"}.
void writeDesktopCopy(JsonWriter& json, const DesktopCopyCount& count, const char* listed)
{
    json.key("desktopCopy");
    json.beginObject();
    json.key("found");
    json.value(count.found);
    json.key("readable");
    json.value(count.readable);
    json.key("tracks");
    json.value(count.tracks);
    json.key(listed);
    json.value(count.listed);
    json.key("onlyInCopy");
    json.value(count.onlyInCopy);
    json.endObject();
}

void writeDocument(JsonWriter& json, const DeviceScan& scan)
{
    // Counted beside the writing, which only reads the records too.
    auto copyCount =
        std::async(std::launch::async, [&scan] { return scan.desktopCopy(scan.checkedTracks()); });
    json.beginObject();
    writeDeviceAndCriteria(json, scan);

    const FinderResults& results = scan.results();
    json.key("tracks");
    // The cast is needed to choose an overload: a size_t converts equally well to int64_t and to
    // bool, and the call would be ambiguous.
    json.value(static_cast<int64_t>(scan.loadedTracks()));
    json.key("duplicates");
    json.value(static_cast<int64_t>(results.duplicates.size()));
    json.key("losts");
    json.value(static_cast<int64_t>(results.lostSongs.size()));
    if (scan.criteria().useSound || scan.criteria().soundOnly) {
        json.key("soundCanceled");
        json.value(results.soundCanceled);
        json.key("soundNotCompared");
        json.beginArray();
        for (const auto& entry : scan.session().unreadSound()) {
            json.beginObject();
            json.key("pid");
            json.value(entry.track->pid());
            // Both branches must have one type for the conditional, hence the explicit optional. A
            // track without a location gets null.
            member(json, "location",
                   entry.track->text(TrackKey::location)
                       ? std::optional<std::string>(*entry.track->text(TrackKey::location))
                       : std::nullopt);
            json.key("reason");
            json.value(entry.problem);
            json.endObject();
        }
        json.endArray();
    }

    json.key("groups");
    json.beginArray();
    const auto listedGroups = scan.groups();
    writeGroups(json, listedGroups, scan);
    json.endArray();

    json.key("lostTracks");
    json.beginArray();
    for (const TrackRecordPtr& record : scan.lostTracks())
        writeTrack(json, *record, scan);
    json.endArray();

    const PlayerFileCheck& files = scan.playerFiles();
    json.key("filesChecked");
    json.value(files.listed);
    json.key("unlisted");
    json.beginArray();
    for (const UnlistedFile& file : files.unlisted) {
        json.beginObject();
        json.key("path");
        json.value(file.path);
        json.key("size");
        json.value(static_cast<int64_t>(file.size));
        json.endObject();
    }
    json.endArray();
    json.key("leftAlone");
    json.beginArray();
    for (const LeftAloneEntry& entry : files.leftAlone) {
        json.beginObject();
        json.key("path");
        json.value(entry.path);
        json.key("reason");
        json.value(entry.detail);
        json.endObject();
    }
    json.endArray();
    // Waits for the count if it is still running. An exception from the count also surfaces here,
    // when the rest of the document has been written and, with a sink, partly handed over.
    writeDesktopCopy(json, copyCount.get(), "listsChecked");

    json.endObject();
}

} // namespace

std::string JsonReport::document(const DeviceScan& scan)
{
    JsonWriter json;
    writeDocument(json, scan);
    return json.text();
}

bool JsonReport::write(const DeviceScan& scan, std::FILE* out)
{
    JsonWriter json(out);
    writeDocument(json, scan);
    return json.flush();
}

std::string JsonReport::cleanDocument(const DeviceScan& scan,
                                      const std::vector<TrackRecordPtr>& tracks,
                                      const DeletionReport& report, bool dryRun,
                                      std::optional<bool> verified)
{
    // Has no sink, so the whole document is held in memory, and its tracks are written one after
    // another on the calling thread.
    JsonWriter json;
    json.beginObject();
    writeDeviceAndCriteria(json, scan);
    json.key("dryRun");
    json.value(dryRun);

    json.key("tracks");
    json.beginArray();
    for (const TrackRecordPtr& record : tracks)
        writeTrack(json, *record, scan);
    json.endArray();
    json.key("tracksDeleted");
    json.value(report.tracksDeleted());

    json.key("files");
    json.beginObject();
    json.key("removed");
    json.beginArray();
    for (const RemovedFile& file : report.removedFiles) {
        json.beginObject();
        json.key("pid");
        json.value(file.pid);
        json.key("location");
        json.value(file.location);
        json.key("size");
        json.value(static_cast<int64_t>(file.size));
        json.endObject();
    }
    json.endArray();
    json.key("kept");
    json.beginArray();
    for (const KeptFile& file : report.keptFiles) {
        json.beginObject();
        json.key("pid");
        json.value(file.pid);
        json.key("location");
        json.value(file.location);
        json.key("reason");
        json.value(describeKeptReason(file.reason));
        // An empty detail is written as null, so a reader has one way to see that there is none.
        member(json, "detail",
               file.detail.empty() ? std::nullopt : std::optional<std::string>(file.detail));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.key("freedBytes");
    json.value(static_cast<int64_t>(report.freedBytes()));

    json.key("playlists");
    json.beginObject();
    json.key("entriesMoved");
    json.value(static_cast<int64_t>(report.playlistEntriesMoved));
    json.key("playlistsChanged");
    json.value(static_cast<int64_t>(report.playlistsChanged));
    json.endObject();

    // Counts against the tracks passed in, not the scan's checked tracks as writeDocument() does.
    // The member's name changes with dryRun, so a script cannot take a preview for a finished
    // deletion.
    writeDesktopCopy(json, scan.desktopCopy(tracks), dryRun ? "listsChecked" : "listsDeleted");

    json.key("verified");
    // Three outcomes are kept apart: true, false, and null when the caller gives no result.
    if (verified)
        json.value(*verified);
    else
        json.null();
    json.endObject();
    return json.text();
}

} // namespace sorrel
