// Writing manifest.json as it goes, in the layout Qt's indented JSON has (keys in order), so
// that every version reads it; and writing it again around the tracks already on the disk.
#include "backup/BackupManifest.h"

#include "backup/BackupManifestText.h"
#include "backup/JsonText.h"
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"
#include "util/Utf8.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace sorrel {

namespace {

// Text collected in pieces and handed to the sink in large ones.
class Text {
public:
    explicit Text(const manifest_text::Sink& sink)
        : out(sink)
    {
    }
    // Hands over what is still pending, so a sink has the whole text only once the Text is gone.
    // In write() that is on return, before the callers use the string or commit the file.
    ~Text() { flush(); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    void flush()
    {
        if (!pending.empty())
            out(pending);
        pending.clear();
    }
    Text& operator<<(std::string_view text)
    {
        pending += text;
        // The size is checked here alone: key() and quoted() append without looking, so pending
        // can pass 64 KiB by a name or a value until the next << hands it over whole.
        if (pending.size() >= 64 * 1024)
            flush();
        return *this;
    }
    // "key": at the depth's indentation.
    Text& key(int depth, std::string_view name)
    {
        pending.append(static_cast<size_t>(depth) * 4, ' ');
        appendQuoted(pending, name);
        pending += ": ";
        return *this;
    }
    Text& quoted(std::string_view text)
    {
        appendQuoted(pending, text);
        return *this;
    }
    Text& optional(const std::optional<std::string>& text)
    {
        // An absent value becomes null while a present but empty one becomes "", so the two stay
        // distinct in the file; orNull() writes null for an empty string instead.
        return text ? quoted(*text) : *this << "null";
    }
    Text& orNull(const std::string& text) { return text.empty() ? *this << "null" : quoted(text); }
    Text& number(uint64_t value) { return *this << std::to_string(value); }
    Text& flag(bool value) { return *this << (value ? "true" : "false"); }
    // The separator after a member: a comma unless it is the last.
    Text& end(bool last) { return *this << (last ? "\n" : ",\n"); }

private:
    const manifest_text::Sink& out;
    std::string pending;
};

// Bytes that are not UTF-8 go beside the readable text as hex, so that nothing is lost.
void writeName(Text& text, int depth, const char* key, const std::string& name)
{
    // Ends with a comma in both cases, so the caller must write another member after it. A
    // location holding the single byte FF also gets "locationBytes": "ff".
    text.key(depth, key).quoted(name).end(false);
    if (!isValidUtf8(name))
        text.key(depth, std::string(key) + "Bytes")
            .quoted(QByteArray::fromStdString(name).toHex().toStdString())
            .end(false);
}

// Leaves the line open after the closing brace, because the caller adds the comma or the bare
// newline, depending on whether another track follows.
void writeTrack(Text& text, const BackedUpTrack& track)
{
    text << "        {\n";
    text.key(3, "album").optional(track.album).end(false);
    text.key(3, "artist").optional(track.artist).end(false);
    if (track.file.empty())
        text.key(3, "file") << "null,\n";
    else
        writeName(text, 3, "file", track.file);
    if (track.location)
        writeName(text, 3, "location", *track.location);
    else
        text.key(3, "location") << "null,\n";
    text.key(3, "pid").quoted(track.pid).end(false);
    text.key(3, "sha256").orNull(track.sha256).end(false);
    text.key(3, "size").number(track.size).end(false);
    text.key(3, "title").optional(track.title).end(true);
    text << "        }";
}

} // namespace

namespace manifest_text {

void write(const BackupManifest& manifest, const Sink& out, const std::function<void()>& tracks)
{
    // Declared before anything is written and destroyed on return, which sends the last piece to
    // the sink.
    Text text(out);
    text << "{\n";
    const MatchCriteria& criteria = manifest.criteria;
    text.key(1, "criteria") << "{\n";
    text.key(2, "album").flag(criteria.useAlbum).end(false);
    text.key(2, "artist").flag(criteria.useArtist).end(false);
    text.key(2, "extension").flag(criteria.useExtension).end(false);
    text.key(2, "length").flag(criteria.useLength).end(false);
    text.key(2, "loose").flag(criteria.looseMatch).end(false);
    text.key(2, "title").flag(criteria.useTitle).end(true);
    text << "    },\n";
    text.key(1, "databases") << "[\n";
    for (size_t i = 0; i < manifest.databases.size(); ++i) {
        const BackedUpDatabase& database = manifest.databases[i];
        text << "        {\n";
        text.key(3, "name").quoted(database.name).end(false);
        text.key(3, "sha256After").orNull(database.after).end(false);
        text.key(3, "sha256Before").quoted(database.before).end(false);
        text.key(3, "size").number(database.size).end(true);
        text << "        }";
        text.end(i + 1 == manifest.databases.size());
    }
    text << "    ],\n";
    text.key(1, "filesKept").flag(manifest.filesKept).end(false);
    text.key(1, "format") << std::to_string(manifest.format) << ",\n";
    text.key(1, "player") << "{\n";
    text.key(2, "name").quoted(manifest.playerName).end(false);
    text.key(2, "path").quoted(manifest.playerPath).end(false);
    text.key(2, "pid").quoted(manifest.playerPid).end(false);
    text.key(2, "serial").quoted(manifest.playerSerial).end(true);
    text << "    },\n";
    text.key(1, "sequence").number(manifest.sequence).end(false);
    text.key(1, "state")
        .quoted(manifest.state == BackupManifest::State::Complete ? "complete" : "kept")
        .end(false);
    text.key(1, "time").quoted(manifest.time).end(false);
    text.key(1, "tracks");
    if (tracks) {
        // The callback writes straight to the sink, past this buffer. Without the flush its tracks
        // would land ahead of the fields still pending here, and the JSON would be broken.
        text.flush();
        tracks();
        // The callback supplies the bare value, from bracket to bracket, so the separator is added
        // here.
        text << ",\n";
    } else {
        text << "[\n";
        for (size_t i = 0; i < manifest.tracks.size(); ++i) {
            writeTrack(text, manifest.tracks[i]);
            text.end(i + 1 == manifest.tracks.size());
        }
        text << "    ],\n";
    }
    const UndoProgress& undo = manifest.undo;
    // Left out entirely until an undo has started. It sorts before "undone" because a capital P
    // comes before a small n in byte order, and "undone" is always written, so it can close the
    // object without a comma.
    if (undo.started) {
        text.key(1, "undoProgress") << "{\n";
        text.key(2, "dynamicFound").quoted(undo.dynamicFound).end(false);
        text.key(2, "filesBack").flag(undo.filesBack).end(false);
        text.key(2, "libraryFound").quoted(undo.libraryFound).end(false);
        text.key(2, "locationsFound").quoted(undo.locationsFound).end(false);
        text.key(2, "replaced") << "[";
        // The separator goes before each name: the first gets a newline, later ones a comma and a
        // newline. An empty list closes on the same line as [].
        for (size_t i = 0; i < undo.replaced.size(); ++i)
            (text << (i == 0 ? "\n            " : ",\n            ")).quoted(undo.replaced[i]);
        text << (undo.replaced.empty() ? "]\n" : "\n        ]\n");
        text << "    },\n";
    }
    text.key(1, "undone").orNull(manifest.undone).end(true);
    text << "}\n";
}

} // namespace manifest_text

std::string BackupManifest::toJson() const
{
    std::string json;
    // The empty function as last argument selects the manifest's own tracks.
    manifest_text::write(*this, [&json](std::string_view piece) { json += piece; }, {});
    return json;
}

bool BackupManifest::write(const std::string& path, std::string& error) const
{
    ReplacementFile file(path);
    if (!file.open(error))
        return false;
    // The sink returns nothing, so writing runs to its end whatever happens, and the result comes
    // from commit().
    manifest_text::write(*this, [&file](std::string_view piece) { file.write(piece); }, {});
    return file.commit(error);
}

bool BackupManifest::rewrite(const std::string& path, std::string& error) const
{
    const FileDescriptor old(DurableFile::openRegular(path, error));
    if (old.get() < 0)
        return false;
    JsonPullReader json(old.get(), manifest_text::sizeLimit);
    // Filled because readHeader() needs somewhere to put the fields, then ignored: the new text
    // takes its fields from this object, and from the disk just the tracks found through place.
    BackupManifest onDisk;
    manifest_text::TracksPlace place;
    // Comes before the replacement is opened, so a manifest that fails these checks ends the
    // rewrite with nothing begun.
    if (!manifest_text::readHeader(json, onDisk, place, error))
        return false;
    ReplacementFile file(path);
    if (!file.open(error))
        return false;
    const manifest_text::Sink out = [&file](std::string_view piece) { file.write(piece); };
    // Carries a failure out of the callback, which has no return value; 0 means that the copy went
    // well.
    int readError = 0;
    // The tracks' text is copied as it is: the same bytes that were checked when read.
    const auto copyTracks = [&]() {
        // Without an array there is no range to copy, so an empty one is written to keep the value
        // valid.
        if (!place.array) {
            out("[]");
            return;
        }
        std::vector<char> chunk(256 * 1024);
        // Copies the half-open range [start, end) in chunks of up to 262144 bytes. From 1000 to
        // 601000 it asks for 262144, 262144 and then 75712 bytes; a short read just moves at by
        // what came.
        for (uint64_t at = place.start; at < place.end && readError == 0;) {
            const size_t want =
                static_cast<size_t>(std::min<uint64_t>(chunk.size(), place.end - at));
            // Reads at a given offset, so it does not matter where the JSON reader left the
            // descriptor's position.
            const ssize_t got = ::pread(old.get(), chunk.data(), want, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // A read of 0 bytes means the file ends before the range does. That sets no errno,
                // so EIO stands in for it, and the loop cannot spin.
                readError = got < 0 ? errno : EIO;
                break;
            }
            out(std::string_view(chunk.data(), static_cast<size_t>(got)));
            at += static_cast<uint64_t>(got);
        }
    };
    manifest_text::write(*this, out, copyTracks);
    // Must be checked before commit(): write() carries on with the closing fields after a failed
    // copy, so the new text may look finished while its tracks are cut short. Returning here
    // leaves it uncommitted.
    if (readError != 0) {
        error = "cannot read " + path + ": " + DurableFile::systemError(readError);
        return false;
    }
    return file.commit(error);
}

} // namespace sorrel
