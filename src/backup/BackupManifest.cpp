// Reading manifest.json as it goes: the fields around the tracks first, then the tracks one at
// a time, kept or only checked and counted. Types read as Qt's JSON values read them: a field
// of another type is absent.
#include "backup/BackupManifest.h"

#include "backup/BackupManifestText.h"
#include "device/PlayerLocation.h"
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"

#include <QByteArray>

#include <climits>
#include <cmath>

namespace sorrel {

namespace {

using Type = JsonPullReader::Type;

// One value as a scalar; objects and arrays are stepped over and read as nothing.
struct Scalar {
    Type type = Type::Null;
    std::string text;
    double number = 0;
    bool truth = false;
};

// Consumes exactly one value whatever its type, so a caller's key loop stays in step. A null,
// object or array comes back as a Scalar with that type and default fields; nullopt means that the
// reader itself failed.
std::optional<Scalar> scalar(JsonPullReader& json)
{
    const std::optional<Type> type = json.peek();
    if (!type)
        return std::nullopt;
    Scalar value;
    value.type = *type;
    switch (*type) {
    case Type::String:
        json.readString(value.text);
        break;
    case Type::Number:
        json.readNumber(value.number);
        break;
    case Type::Bool:
        json.readBool(value.truth);
        break;
    case Type::Null:
        json.readNull();
        break;
    case Type::Object:
    case Type::Array:
        json.skip();
        break;
    }
    // The reads above leave their results untested; this one test covers a failure in any of them.
    if (!json.ok())
        return std::nullopt;
    return value;
}

// Null, another type and a failed read all give the empty string: "pid": 12 reads as "". A failed
// read stays recorded in the reader, where the caller's later ok() or finish() finds it.
std::string text(JsonPullReader& json)
{
    std::optional<Scalar> value = scalar(json);
    return value && value->type == Type::String ? std::move(value->text) : std::string();
}

// Keeps an empty text apart from an absent one: "title": "" gives an empty string, "title": null
// gives nullopt.
std::optional<std::string> optionalText(JsonPullReader& json)
{
    std::optional<Scalar> value = scalar(json);
    if (!value || value->type != Type::String)
        return std::nullopt;
    return std::move(value->text);
}

// Sizes are written as numbers; a double holds every size below 2^53 bytes exactly. One that
// no 64-bit count holds is no size.
uint64_t size(JsonPullReader& json)
{
    const std::optional<Scalar> value = scalar(json);
    // The bound is 2^64, the first double past uint64_t, and is tested before the cast because
    // casting a larger value is undefined. A fraction is cut off, so 12.9 gives 12, and a negative
    // number gives 0.
    return value && value->type == Type::Number && value->number > 0 &&
                   value->number < 18446744073709551616.0
               ? static_cast<uint64_t>(value->number)
               : 0;
}

// The fallback stands for a value of another type too: "artist": 1 read with true as fallback
// gives true.
bool flag(JsonPullReader& json, bool otherwise)
{
    const std::optional<Scalar> value = scalar(json);
    return value && value->type == Type::Bool ? value->truth : otherwise;
}

int integer(JsonPullReader& json)
{
    const std::optional<Scalar> value = scalar(json);
    // The range is tested before the cast, which is undefined outside int. 1.0 gives 1, while 1.5,
    // "1" and 1e10 give 0, which readHeader then refuses as a format.
    if (!value || value->type != Type::Number || std::floor(value->number) != value->number ||
        value->number < INT_MIN || value->number > INT_MAX)
        return 0;
    return static_cast<int>(value->number);
}

// Calls each(key) for every key of an object, which reads the key's value; another type is
// stepped over, as an object without keys.
template <typename Each> bool eachKey(JsonPullReader& json, Each each)
{
    // A failed peek() holds no type and so takes this branch as well. For an object, each must
    // read or skip exactly one value per key, or the next nextKey() starts in the wrong place.
    if (json.peek() != Type::Object)
        return json.skip();
    json.beginObject();
    for (std::string key; json.nextKey(key);)
        each(key);
    return json.ok();
}

// The array counterpart of eachKey: each gets no argument and must itself consume the one element
// the reader stands at.
template <typename Each> bool eachElement(JsonPullReader& json, Each each)
{
    if (json.peek() != Type::Array)
        return json.skip();
    json.beginArray();
    while (json.nextElement())
        each();
    return json.ok();
}

// Lower-case digits only, so a hash written in upper case does not pass.
bool isSha256(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A copy's path: relative, below "files/", without empty, "." or ".." components.
bool isInsideFolder(const std::string& file)
{
    // With the prefix in place the loop below checks every component, "files" included.
    // "files/a/b" passes as three parts; "files/" fails on its empty last part, and "files/../x"
    // on its second.
    if (file.rfind("files/", 0) != 0)
        return false;
    for (size_t start = 0;;) {
        const size_t slash = file.find('/', start);
        const std::string part =
            file.substr(start, slash == std::string::npos ? slash : slash - start);
        // A NUL would end the path early once it is handed to the system as a C string, so the
        // name opened would differ from the name checked.
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

std::string fromHex(const std::string& hex)
{
    // Qt skips characters that are not hex digits instead of failing, so "666f6f" and "66 6f 6f"
    // both give "foo". The result can hold any bytes, which is why readTrack checks names after
    // this decoding.
    return QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString();
}

// Always returns false, so that a bool function can fill in the error and fail in one statement.
bool notJson(const JsonPullReader& json, std::string& error)
{
    error = "the manifest is not valid JSON (" + json.error() + ")";
    return false;
}

bool readTrack(JsonPullReader& json, const BackupManifest& manifest, BackedUpTrack& track,
               std::string& error)
{
    // Held here until the object is read to its end: the keys may come in any order, and the text
    // and byte forms can be weighed against each other only when both are known.
    std::optional<std::string> location;
    std::optional<std::string> locationBytes;
    std::optional<std::string> file;
    std::optional<std::string> fileBytes;
    // Bytes that are not UTF-8 are kept beside the readable text, as hex.
    const bool read = eachKey(json, [&](const std::string& key) {
        if (key == "pid")
            track.pid = text(json);
        else if (key == "title")
            track.title = optionalText(json);
        else if (key == "artist")
            track.artist = optionalText(json);
        else if (key == "album")
            track.album = optionalText(json);
        else if (key == "location")
            location = optionalText(json);
        else if (key == "locationBytes")
            locationBytes = optionalText(json);
        else if (key == "file")
            file = optionalText(json);
        else if (key == "fileBytes")
            fileBytes = optionalText(json);
        else if (key == "size")
            track.size = size(json);
        else if (key == "sha256")
            track.sha256 = text(json);
        else
            json.skip();
    });
    if (!read)
        return notJson(json, error);
    // The hex form wins wherever it is present as a string, since the readable text may not give
    // back the exact bytes. A hex field of another type counts as absent and leaves the text in
    // force.
    track.location = locationBytes ? std::optional<std::string>(fromHex(*locationBytes)) : location;
    track.file = fileBytes ? fromHex(*fileBytes) : file.value_or(std::string());
    // Undo writes what the manifest names: every name is checked before anything is used.
    const std::string entry =
        "track " + (track.pid.empty() ? std::string("(unlisted file)") : track.pid);
    // A track without a kept copy skips both checks, so its location may be missing or odd. The
    // check needs manifest.playerPath, so the header must have been read before any track.
    if (!track.file.empty() &&
        (!track.location || !PlayerLocation::components(*track.location, manifest.playerPath))) {
        error = "the manifest's " + entry + " has the location \"" +
                track.location.value_or(std::string()) +
                "\", which is not inside the player's music folder";
        return false;
    }
    if (!track.file.empty() && (!isInsideFolder(track.file) || !isSha256(track.sha256))) {
        error = "the manifest's " + entry + " names the copy \"" + track.file + "\"" +
                (isInsideFolder(track.file) ? " without a valid SHA-256"
                                            : ", which is not inside the backup's folder");
        return false;
    }
    return true;
}

// The tracks, read one at a time from where the header found them; each() returns false to
// stop there.
bool readTracks(JsonPullReader& json, const manifest_text::TracksPlace& place,
                const BackupManifest& manifest, const std::function<bool(BackedUpTrack&)>& each,
                std::string& error)
{
    // No "tracks" key, or one that is not an array, is a manifest with no tracks and not an error.
    if (!place.array)
        return true;
    // The header pass ran to the end of the document, so the reader has to go back to the array.
    if (!json.seek(place.start) || !json.beginArray())
        return notJson(json, error);
    while (json.nextElement()) {
        BackedUpTrack track;
        if (!readTrack(json, manifest, track, error))
            return false;
        // Stopping early is a success: the caller got what it wanted, and the remaining tracks do
        // not get readTrack's checks.
        if (!each(track))
            return true;
    }
    // The loop ends both at the closing bracket and on broken text; ok() tells the two apart.
    return json.ok() || notJson(json, error);
}

// Two passes over the same input: the header first, since checking a track needs the player's
// path, which may be written after the tracks.
std::optional<BackupManifest> readAll(JsonPullReader& json, BackupManifest::Tracks keep,
                                      std::string& error)
{
    BackupManifest manifest;
    manifest_text::TracksPlace place;
    if (!manifest_text::readHeader(json, manifest, place, error))
        return std::nullopt;
    // Runs on tracks that passed readTrack, in both modes, so the counts agree whether or not the
    // tracks are kept. A track with an empty pid, a file and size 100 adds 1 to tracks,
    // unlistedFiles and keptFiles and 100 to keptBytes.
    const auto count = [&manifest, keep](BackedUpTrack& track) {
        BackedUpCounts& counts = manifest.counts;
        ++counts.tracks;
        counts.unlistedFiles += track.pid.empty() ? 1 : 0;
        if (!track.file.empty()) {
            ++counts.keptFiles;
            counts.keptBytes += track.size;
        }
        // Last, because the move empties the track whose fields were counted above.
        if (keep == BackupManifest::Tracks::Keep)
            manifest.tracks.push_back(std::move(track));
        return true;
    };
    if (!readTracks(json, place, manifest, count, error))
        return std::nullopt;
    return manifest;
}

} // namespace

namespace manifest_text {

// Reads to the end of the document, taking the keys in any order, and only then judges format,
// state and databases. Of the tracks it notes just the place.
bool readHeader(JsonPullReader& json, BackupManifest& manifest, TracksPlace& tracks,
                std::string& error)
{
    if (json.peek() != Type::Object) {
        // Tells sound JSON of another type from broken text: "[1]" is not an object, "[1" is not
        // valid JSON.
        if (json.skip() && json.finish())
            error = "the manifest is not a JSON object";
        else
            notJson(json, error);
        return false;
    }
    // Zeroed so that a manifest without the key fails the test for 1 below.
    manifest.format = 0;
    std::string state;
    json.beginObject();
    for (std::string key; json.nextKey(key);) {
        // A key given twice counts as Qt counts it: the last one.
        if (key == "format") {
            manifest.format = integer(json);
        } else if (key == "state") {
            state = text(json);
        } else if (key == "player") {
            // Cleared so that a second "player" replaces the first whole: a name given only in the
            // first must not survive beside a path from the second.
            manifest.playerName.clear();
            manifest.playerPath.clear();
            manifest.playerPid.clear();
            manifest.playerSerial.clear();
            eachKey(json, [&](const std::string& field) {
                if (field == "name")
                    manifest.playerName = text(json);
                else if (field == "path")
                    manifest.playerPath = text(json);
                else if (field == "pid")
                    manifest.playerPid = text(json);
                else if (field == "serial")
                    manifest.playerSerial = text(json);
                else
                    json.skip();
            });
        } else if (key == "time") {
            manifest.time = text(json);
        } else if (key == "sequence") {
            manifest.sequence = size(json);
        } else if (key == "criteria") {
            MatchCriteria& criteria = manifest.criteria;
            // Reset for a repeated key, then set to what an absent field means. These values match
            // the fallbacks passed to flag() below, so a missing field and one of the wrong type
            // read alike.
            criteria = MatchCriteria();
            criteria.useArtist = true;
            criteria.useAlbum = true;
            criteria.useExtension = false;
            criteria.looseMatch = false;
            criteria.useLength = false;
            eachKey(json, [&](const std::string& field) {
                if (field == "artist")
                    criteria.useArtist = flag(json, true);
                else if (field == "album")
                    criteria.useAlbum = flag(json, true);
                else if (field == "extension")
                    criteria.useExtension = flag(json, false);
                else if (field == "loose")
                    criteria.looseMatch = flag(json, false);
                else if (field == "length")
                    criteria.useLength = flag(json, false);
                else
                    json.skip();
            });
        } else if (key == "filesKept") {
            manifest.filesKept = flag(json, false);
        } else if (key == "databases") {
            manifest.databases.clear();
            eachElement(json, [&]() {
                BackedUpDatabase database;
                eachKey(json, [&](const std::string& field) {
                    if (field == "name")
                        database.name = text(json);
                    else if (field == "sha256Before")
                        database.before = text(json);
                    else if (field == "sha256After")
                        database.after = text(json);
                    else if (field == "size")
                        database.size = size(json);
                    else
                        json.skip();
                });
                // An element that is not an object still adds an entry, with an empty name that
                // matches none of the databases required below.
                manifest.databases.push_back(std::move(database));
            });
        } else if (key == "tracks") {
            // Noted before the array is stepped over, for readTracks to seek to. A repeated key
            // overwrites all three values, so if the last "tracks" is not an array there are no
            // tracks.
            tracks.start = json.offset();
            tracks.array = json.peek() == Type::Array;
            json.skip();
            tracks.end = json.consumed();
        } else if (key == "undone") {
            manifest.undone = text(json);
        } else if (key == "undoProgress") {
            UndoProgress& undo = manifest.undo;
            undo = UndoProgress();
            eachKey(json, [&](const std::string& field) {
                undo.started = true; // any key at all, as Qt's non-empty object
                if (field == "libraryFound")
                    undo.libraryFound = text(json);
                else if (field == "dynamicFound")
                    undo.dynamicFound = text(json);
                else if (field == "locationsFound")
                    undo.locationsFound = text(json);
                else if (field == "filesBack")
                    undo.filesBack = flag(json, false);
                else if (field == "replaced") {
                    undo.replaced.clear();
                    // An element that is not a string is added as an empty one, so the list keeps
                    // the array's length.
                    eachElement(json, [&]() { undo.replaced.push_back(text(json)); });
                } else
                    json.skip();
            });
        } else {
            json.skip();
        }
    }
    // Results of the reads in the loop are ignored because a failure surfaces here. It comes
    // before the checks below, so that a cut-off file is reported as broken JSON and not as an
    // unknown format.
    if (!json.finish())
        return notJson(json, error);
    if (manifest.format != 1) {
        error = "the manifest has an unknown format";
        return false;
    }
    if (state != "kept" && state != "complete") {
        error = "the manifest has an unknown state";
        return false;
    }
    manifest.state =
        state == "complete" ? BackupManifest::State::Complete : BackupManifest::State::Kept;
    // All three databases need a hash from before the change. The hash from after it is required
    // only in state "complete"; a "kept" manifest may lack it.
    for (const char* name : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"}) {
        const BackedUpDatabase* entry = manifest.database(name);
        if (!entry || entry->before.empty() ||
            (manifest.state == BackupManifest::State::Complete && entry->after.empty())) {
            error = std::string("the manifest does not record ") + name;
            return false;
        }
    }
    return true;
}

} // namespace manifest_text

// The first entry of that name wins. The pointer leads into the databases vector, so it ends with
// the manifest or with a change to that vector; nullptr means no such entry.
const BackedUpDatabase* BackupManifest::database(const std::string& name) const
{
    for (const BackedUpDatabase& entry : databases) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

std::optional<BackupManifest> BackupManifest::fromJson(const std::string& text, std::string& error,
                                                       Tracks tracks)
{
    JsonPullReader json(text);
    return readAll(json, tracks, error);
}

// Holds one track at a time and builds neither list nor counts. A bad track is found only when it
// is reached, so on a false result each() may already have been given the tracks before it.
bool BackupManifest::eachTrack(const std::string& path,
                               const std::function<bool(const BackedUpTrack&)>& each,
                               std::string& error)
{
    const FileDescriptor file(DurableFile::openRegular(path, error));
    if (file.get() < 0)
        return false;
    JsonPullReader json(file.get(), manifest_text::sizeLimit);
    BackupManifest manifest;
    manifest_text::TracksPlace place;
    // The order matters: readHeader fills place and the player's path, which readTracks relies on,
    // and a refused header means that each() is never called.
    return manifest_text::readHeader(json, manifest, place, error) &&
           readTracks(
               json, place, manifest, [&each](BackedUpTrack& track) { return each(track); }, error);
}

std::optional<BackupManifest> BackupManifest::read(const std::string& path, std::string& error,
                                                   Tracks tracks)
{
    // Opened without following a link or waiting on a FIFO, and bounded.
    const FileDescriptor file(DurableFile::openRegular(path, error));
    if (file.get() < 0)
        return std::nullopt;
    JsonPullReader json(file.get(), manifest_text::sizeLimit);
    return readAll(json, tracks, error);
}

} // namespace sorrel
