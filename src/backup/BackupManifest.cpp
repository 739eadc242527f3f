// manifest.json of a backup folder, read and written with Qt's JSON classes.
#include "backup/BackupManifest.h"

#include "platform/DurableFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace sorrel {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

QJsonValue optionalText(const std::optional<std::string>& text)
{
    return text ? QJsonValue(q(*text)) : QJsonValue(QJsonValue::Null);
}

std::optional<std::string> readOptional(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString().toStdString();
}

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

const BackedUpDatabase* BackupManifest::database(const std::string& name) const
{
    for (const BackedUpDatabase& entry : databases) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

uint64_t BackupManifest::fileBytes() const
{
    uint64_t sum = 0;
    for (const BackedUpTrack& track : tracks)
        sum += track.file.empty() ? 0 : track.size;
    return sum;
}

int BackupManifest::keptFileCount() const
{
    int count = 0;
    for (const BackedUpTrack& track : tracks)
        count += track.file.empty() ? 0 : 1;
    return count;
}

std::string BackupManifest::toJson() const
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), format);
    root.insert(QStringLiteral("state"),
                state == State::Complete ? QStringLiteral("complete") : QStringLiteral("kept"));
    root.insert(QStringLiteral("player"), QJsonObject{{QStringLiteral("name"), q(playerName)},
                                                      {QStringLiteral("path"), q(playerPath)}});
    root.insert(QStringLiteral("time"), q(time));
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
                           {QStringLiteral("location"), optionalText(track.location)},
                           {QStringLiteral("size"), static_cast<double>(track.size)}};
        object.insert(QStringLiteral("file"), track.file.empty() ? QJsonValue(QJsonValue::Null)
                                                                 : QJsonValue(q(track.file)));
        object.insert(QStringLiteral("sha256"), track.sha256.empty() ? QJsonValue(QJsonValue::Null)
                                                                     : QJsonValue(q(track.sha256)));
        trackList.append(object);
    }
    root.insert(QStringLiteral("tracks"), trackList);
    root.insert(QStringLiteral("undone"),
                undone.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(q(undone)));
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::optional<BackupManifest> BackupManifest::fromJson(const std::string& text, std::string& error)
{
    QJsonParseError parseError{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(text), &parseError);
    if (!document.isObject()) {
        error = "the manifest is not valid JSON (" + parseError.errorString().toStdString() + ")";
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    BackupManifest manifest;
    manifest.format = root.value(QStringLiteral("format")).toInt(0);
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
    manifest.time = readText(root, "time");
    const QJsonObject criteria = root.value(QStringLiteral("criteria")).toObject();
    manifest.criteria.useTitle = true;
    manifest.criteria.useArtist = criteria.value(QStringLiteral("artist")).toBool(true);
    manifest.criteria.useAlbum = criteria.value(QStringLiteral("album")).toBool(true);
    manifest.criteria.useExtension = criteria.value(QStringLiteral("extension")).toBool(false);
    manifest.criteria.looseMatch = criteria.value(QStringLiteral("loose")).toBool(false);
    manifest.criteria.useLength = criteria.value(QStringLiteral("length")).toBool(false);
    manifest.filesKept = root.value(QStringLiteral("filesKept")).toBool(false);
    for (const QJsonValue& value : root.value(QStringLiteral("databases")).toArray()) {
        const QJsonObject object = value.toObject();
        manifest.databases.push_back({readText(object, "name"), readText(object, "sha256Before"),
                                      readText(object, "sha256After"), readSize(object, "size")});
    }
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
        track.file = readText(object, "file");
        track.sha256 = readText(object, "sha256");
        manifest.tracks.push_back(std::move(track));
    }
    manifest.undone = readText(root, "undone");
    return manifest;
}

std::optional<BackupManifest> BackupManifest::read(const std::string& path, std::string& error)
{
    QFile file(q(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    return fromJson(file.readAll().toStdString(), error);
}

bool BackupManifest::write(const std::string& path, std::string& error) const
{
    return DurableFile::replace(path, toJson(), error);
}

} // namespace sorrel
