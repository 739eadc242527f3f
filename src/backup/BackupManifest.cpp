// manifest.json of a backup folder, read and written with Qt's JSON classes.
#include "backup/BackupManifest.h"

#include "device/PlayerLocation.h"
#include "platform/DurableFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace sorrel {

namespace {

// Decodes the bytes as UTF-8. Malformed bytes turn into replacement characters, so a name that
// must come back byte for byte goes through insertName instead.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// An absent text becomes JSON null while an empty one stays "", so readOptional can tell the two
// apart again.
QJsonValue optionalText(const std::optional<std::string>& text)
{
    return text ? QJsonValue(q(*text)) : QJsonValue(QJsonValue::Null);
}

// A manifest is a few hundred bytes a track; this bounds a hostile one.
constexpr uint64_t manifestLimit = 256u << 20;

// Tests by a round trip: a malformed byte decodes to U+FFFD, which encodes to three other bytes. A
// lone 0xE9 therefore comes back as EF BF BD and compares unequal.
bool isUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
           QByteArray::fromStdString(text);
}

// Bytes that are not UTF-8 go beside the readable text as hex, so that nothing is lost.
void insertName(QJsonObject& object, const char* key, const std::optional<std::string>& text)
{
    object.insert(QLatin1String(key), optionalText(text));
    // The extra key exists only when the readable text has lost something. The bytes "caf" plus
    // 0xE9 under "location" add "locationBytes" with "636166e9".
    if (text && !isUtf8(*text))
        object.insert(QLatin1String(key) + QLatin1String("Bytes"),
                      QString::fromLatin1(QByteArray::fromStdString(*text).toHex()));
}

// The reverse of optionalText and insertName; a missing key, a null and a value that is not a
// string all give nullopt.
std::optional<std::string> readOptional(const QJsonObject& object, const char* key)
{
    const QJsonValue bytes = object.value(QLatin1String(key) + QLatin1String("Bytes"));
    // The hex wins over the readable text, which holds replacement characters in this case. The
    // path checks in fromJson therefore run on the decoded bytes that will be used.
    if (bytes.isString())
        return QByteArray::fromHex(bytes.toString().toLatin1()).toStdString();
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString().toStdString();
}

// Exactly 64 lowercase hex digits; uppercase digits and the empty string are refused.
bool isSha256(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A copy's path: relative, below "files/", without empty, "." or ".." components.
bool isInsideFolder(const std::string& file)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It refuses absolute paths too.
    if (file.rfind("files/", 0) != 0)
        return false;
    // Walks the components from the very start, "files" included. "files/F00/a.mp3" passes after
    // three rounds, "files/../x" stops at "..", and "files/" fails on its empty last part.
    for (size_t start = 0;;) {
        const size_t slash = file.find('/', start);
        const std::string part =
            file.substr(start, slash == std::string::npos ? slash : slash - start);
        // A NUL is refused because C path functions end the name there: the path that was checked
        // and the path that was opened would differ.
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

// A missing key, a null or a value of another type reads as the empty string, which the callers
// take to mean "not recorded".
std::string readText(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

// Sizes are written as numbers; a double holds every size below 2^53 bytes exactly.
uint64_t readSize(const QJsonObject& object, const char* key)
{
    const double value = object.value(QLatin1String(key)).toDouble();
    return value > 0 ? static_cast<uint64_t>(value) : 0;
}

} // namespace

// The first entry with the name wins, and null means there is none. The pointer goes into the
// databases vector, so it must not be kept across a change to that vector.
const BackedUpDatabase* BackupManifest::database(const std::string& name) const
{
    for (const BackedUpDatabase& entry : databases) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// Counts only tracks whose copy was kept, marked by a file name that is not empty. A kept track of
// 5 MB and an unkept one of 3 MB give 5 MB.
uint64_t BackupManifest::fileBytes() const
{
    uint64_t sum = 0;
    for (const BackedUpTrack& track : tracks)
        sum += track.file.empty() ? 0 : track.size;
    return sum;
}

// Uses the same test as fileBytes, so the count and the sum describe the same tracks.
int BackupManifest::keptFileCount() const
{
    int count = 0;
    for (const BackedUpTrack& track : tracks)
        count += track.file.empty() ? 0 : 1;
    return count;
}

// The keys here are the ones fromJson looks up, so a renamed key must change in both. Most absent
// values are written as null rather than left out.
std::string BackupManifest::toJson() const
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), format);
    root.insert(QStringLiteral("state"),
                state == State::Complete ? QStringLiteral("complete") : QStringLiteral("kept"));
    root.insert(QStringLiteral("player"), QJsonObject{{QStringLiteral("name"), q(playerName)},
                                                      {QStringLiteral("path"), q(playerPath)},
                                                      {QStringLiteral("pid"), q(playerPid)},
                                                      {QStringLiteral("serial"), q(playerSerial)}});
    root.insert(QStringLiteral("time"), q(time));
    // JSON numbers are doubles here, so the sequence is exact up to 2^53; fromJson reads it back
    // with readSize.
    root.insert(QStringLiteral("sequence"), static_cast<double>(sequence));
    root.insert(QStringLiteral("criteria"),
                QJsonObject{{QStringLiteral("title"), criteria.useTitle},
                            {QStringLiteral("artist"), criteria.useArtist},
                            {QStringLiteral("album"), criteria.useAlbum},
                            {QStringLiteral("extension"), criteria.useExtension},
                            {QStringLiteral("loose"), criteria.looseMatch},
                            {QStringLiteral("length"), criteria.useLength}});
    root.insert(QStringLiteral("filesKept"), filesKept);
    QJsonArray databaseList;
    for (const BackedUpDatabase& entry : databases) {
        QJsonObject object{{QStringLiteral("name"), q(entry.name)},
                           {QStringLiteral("size"), static_cast<double>(entry.size)},
                           {QStringLiteral("sha256Before"), q(entry.before)}};
        // The digest afterwards may still be unknown while the state is "kept". Null reads back as
        // the empty string, which fromJson refuses in a complete manifest.
        object.insert(QStringLiteral("sha256After"), entry.after.empty()
                                                         ? QJsonValue(QJsonValue::Null)
                                                         : QJsonValue(q(entry.after)));
        databaseList.append(object);
    }
    root.insert(QStringLiteral("databases"), databaseList);
    QJsonArray trackList;
    for (const BackedUpTrack& track : tracks) {
        QJsonObject object{{QStringLiteral("pid"), q(track.pid)},
                           {QStringLiteral("title"), optionalText(track.title)},
                           {QStringLiteral("artist"), optionalText(track.artist)},
                           {QStringLiteral("album"), optionalText(track.album)},
                           {QStringLiteral("size"), static_cast<double>(track.size)}};
        insertName(object, "location", track.location);
        // An empty file name means that no copy was kept. It is passed as nullopt to be written as
        // null, and fromJson turns that back into the empty string.
        insertName(object, "file",
                   track.file.empty() ? std::nullopt : std::optional<std::string>(track.file));
        object.insert(QStringLiteral("sha256"), track.sha256.empty() ? QJsonValue(QJsonValue::Null)
                                                                     : QJsonValue(q(track.sha256)));
        trackList.append(object);
    }
    root.insert(QStringLiteral("tracks"), trackList);
    root.insert(QStringLiteral("undone"),
                undone.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(q(undone)));
    // The presence of this object is itself the record that an undo has started; no separate flag
    // is written.
    if (undo.started) {
        QJsonArray replaced;
        for (const std::string& name : undo.replaced)
            replaced.append(q(name));
        root.insert(QStringLiteral("undoProgress"),
                    QJsonObject{{QStringLiteral("libraryFound"), q(undo.libraryFound)},
                                {QStringLiteral("dynamicFound"), q(undo.dynamicFound)},
                                {QStringLiteral("locationsFound"), q(undo.locationsFound)},
                                {QStringLiteral("filesBack"), undo.filesBack},
                                {QStringLiteral("replaced"), replaced}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// Stops at the first failed check with a reason in error and returns nothing, so a caller never
// gets a partly read manifest.
std::optional<BackupManifest> BackupManifest::fromJson(const std::string& text, std::string& error)
{
    QJsonParseError parseError{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(text), &parseError);
    // Catches both a text that does not parse and a valid document whose top level is an array.
    if (!document.isObject()) {
        error = "the manifest is not valid JSON (" + parseError.errorString().toStdString() + ")";
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    BackupManifest manifest;
    manifest.format = root.value(QStringLiteral("format")).toInt(0);
    // A missing or non-numeric format reads as 0 and is refused here, before any other field is
    // interpreted.
    if (manifest.format != 1) {
        error = "the manifest has an unknown format";
        return std::nullopt;
    }
    const QString state = root.value(QStringLiteral("state")).toString();
    if (state != QStringLiteral("kept") && state != QStringLiteral("complete")) {
        error = "the manifest has an unknown state";
        return std::nullopt;
    }
    manifest.state = state == QStringLiteral("complete") ? State::Complete : State::Kept;
    const QJsonObject player = root.value(QStringLiteral("player")).toObject();
    manifest.playerName = readText(player, "name");
    manifest.playerPath = readText(player, "path");
    manifest.playerPid = readText(player, "pid");
    manifest.playerSerial = readText(player, "serial");
    manifest.time = readText(root, "time");
    manifest.sequence = readSize(root, "sequence");
    const QJsonObject criteria = root.value(QStringLiteral("criteria")).toObject();
    // The stored title setting is not consulted. For the others, a missing key falls back to on
    // for artist and album and off for the rest.
    manifest.criteria.useTitle = true;
    manifest.criteria.useArtist = criteria.value(QStringLiteral("artist")).toBool(true);
    manifest.criteria.useAlbum = criteria.value(QStringLiteral("album")).toBool(true);
    manifest.criteria.useExtension = criteria.value(QStringLiteral("extension")).toBool(false);
    manifest.criteria.looseMatch = criteria.value(QStringLiteral("loose")).toBool(false);
    manifest.criteria.useLength = criteria.value(QStringLiteral("length")).toBool(false);
    manifest.filesKept = root.value(QStringLiteral("filesKept")).toBool(false);
    for (const QJsonValue& value : root.value(QStringLiteral("databases")).toArray()) {
        const QJsonObject object = value.toObject();
        // The values are matched by position, so their order must follow the member order of
        // BackedUpDatabase, not the order of the keys in toJson.
        manifest.databases.push_back({readText(object, "name"), readText(object, "sha256Before"),
                                      readText(object, "sha256After"), readSize(object, "size")});
    }
    // All three databases need a digest from before the change; the one from after is demanded
    // only in the complete state. Entries with other names are accepted.
    for (const char* name : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"}) {
        const BackedUpDatabase* entry = manifest.database(name);
        if (!entry || entry->before.empty() ||
            (manifest.state == State::Complete && entry->after.empty())) {
            error = std::string("the manifest does not record ") + name;
            return std::nullopt;
        }
    }
    for (const QJsonValue& value : root.value(QStringLiteral("tracks")).toArray()) {
        const QJsonObject object = value.toObject();
        BackedUpTrack track;
        track.pid = readText(object, "pid");
        track.title = readOptional(object, "title");
        track.artist = readOptional(object, "artist");
        track.album = readOptional(object, "album");
        track.location = readOptional(object, "location");
        track.size = readSize(object, "size");
        track.file = readOptional(object, "file").value_or(std::string());
        track.sha256 = readText(object, "sha256");
        // Undo writes what the manifest names: every name is checked before anything is used.
        const std::string entry =
            "track " + (track.pid.empty() ? std::string("(unlisted file)") : track.pid);
        // Applies to tracks with a kept copy. The location is tested for presence first, so that a
        // null one is reported instead of being dereferenced.
        if (!track.file.empty() && (!track.location || !PlayerLocation::components(
                                                           *track.location, manifest.playerPath))) {
            error = "the manifest's " + entry + " has the location \"" +
                    track.location.value_or(std::string()) +
                    "\", which is not inside the player's music folder";
            return std::nullopt;
        }
        // The copy's path and its digest are both required, so each kept copy that gets through
        // can be compared with a recorded SHA-256.
        if (!track.file.empty() && (!isInsideFolder(track.file) || !isSha256(track.sha256))) {
            // The path is tested again only to choose the wording. When path and digest are both
            // bad, the message names the path.
            error = "the manifest's " + entry + " names the copy \"" + track.file + "\"" +
                    (isInsideFolder(track.file) ? " without a valid SHA-256"
                                                : ", which is not inside the backup's folder");
            return std::nullopt;
        }
        manifest.tracks.push_back(std::move(track));
    }
    manifest.undone = readText(root, "undone");
    const QJsonObject progress = root.value(QStringLiteral("undoProgress")).toObject();
    // toJson writes this object with all its keys once an undo has started, so an empty or missing
    // one means that none has.
    if (!progress.isEmpty()) {
        manifest.undo.started = true;
        manifest.undo.libraryFound = readText(progress, "libraryFound");
        manifest.undo.dynamicFound = readText(progress, "dynamicFound");
        manifest.undo.locationsFound = readText(progress, "locationsFound");
        manifest.undo.filesBack = progress.value(QStringLiteral("filesBack")).toBool(false);
        for (const QJsonValue& name : progress.value(QStringLiteral("replaced")).toArray())
            manifest.undo.replaced.push_back(name.toString().toStdString());
    }
    return manifest;
}

std::optional<BackupManifest> BackupManifest::read(const std::string& path, std::string& error)
{
    // Opened without following a link or waiting on a FIFO, and bounded.
    const std::optional<std::string> text = DurableFile::readSmall(path, manifestLimit, error);
    // error was handed to readSmall, so nothing is added to it here; fromJson fills it in the same
    // way for a text that was read but refused.
    if (!text)
        return std::nullopt;
    return fromJson(*text, error);
}

// Replaces the whole text rather than single fields, so the object must hold everything worth
// keeping, undo progress included, when this is called.
bool BackupManifest::write(const std::string& path, std::string& error) const
{
    return DurableFile::replace(path, toJson(), error);
}

} // namespace sorrel
