// Listing, naming and pruning of the backup folders.
#include "backup/BackupStore.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

// What a listing read of each manifest, by the file it read: a store's backups are listed
// several times around each deletion and undo (the next number, the pruning, the later
// backups' marks), and each manifest of a large deletion runs to megabytes. Manifests are only
// ever replaced whole, by a rename, so a file with the same inode, size and time is the same.
class CountedManifests {
public:
    std::optional<BackupManifest> read(const std::string& path, std::string& problem)
    {
        struct stat status {};
        const bool known = ::stat(path.c_str(), &status) == 0;
        const Identity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                                status.st_mtim.tv_nsec};
        if (known) {
            const std::lock_guard<std::mutex> guard(lock);
            if (const auto found = byPath.find(path);
                found != byPath.end() && found->second.identity == identity) {
                problem = found->second.problem;
                return found->second.manifest;
            }
        }
        std::optional<BackupManifest> manifest =
            BackupManifest::read(path, problem, BackupManifest::Tracks::Count);
        if (known) {
            const std::lock_guard<std::mutex> guard(lock);
            // Bounded: a store holds a few backups per player, and a new file replaces its
            // path's entry.
            if (byPath.size() >= 256)
                byPath.clear();
            byPath[path] = {identity, manifest, problem};
        }
        return manifest;
    }

private:
    struct Identity {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t seconds;
        long nanoseconds;
        bool operator==(const Identity&) const = default;
    };
    struct Read {
        Identity identity;
        std::optional<BackupManifest> manifest;
        std::string problem;
    };
    std::mutex lock;
    std::unordered_map<std::string, Read> byPath;
};

CountedManifests& countedManifests()
{
    static CountedManifests manifests;
    return manifests;
}

// Turns player names and identities into folder paths, reads the backups found there into sorted
// entries and deletes the surplus ones. Listing, finding, numbering and pruning all go through
// listFolders(), so they skip the same folders and see the same order, and pruneEntries() depends
// on that order being newest first. A store object holds only its root path. The chosen root and
// the chosen clock are shared by the whole process, and rootLock guards both.
std::mutex rootLock;
std::string chosenRoot;
std::function<QDateTime()> chosenClock;

// Newest first: by sequence, then (for older backups without one) by name.
bool newerFirst(const BackupEntry& a, const BackupEntry& b)
{
    // A backup whose manifest cannot be read counts as 0 and sorts after the numbered ones.
    // Sequence 7 comes before sequence 6 even when a clock set back gave 7 the earlier name.
    const uint64_t sa = a.manifest ? a.manifest->sequence : 0;
    const uint64_t sb = b.manifest ? b.manifest->sequence : 0;
    if (sa != sb)
        return sa > sb;
    // Ids begin with a fixed-width time, largest unit first, so comparing the text compares the
    // times.
    return a.id > b.id;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first n bytes of UTF-8 text, cut before a character rather than inside one.
std::string utf8Prefix(const std::string& text, size_t n)
{
    if (text.size() <= n)
        return text;
    // text[end] is the first byte left out; while it is a continuation byte (10xxxxxx) the cut
    // would split a character. With n = 120 and a two-byte character at 119 and 120, end steps
    // back to 119 and the whole character is dropped.
    size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

BackupStore::BackupStore(std::string root)
    : folder(std::move(root))
{
}

std::string BackupStore::defaultRoot()
{
    {
        const std::lock_guard<std::mutex> guard(rootLock);
        if (!chosenRoot.empty())
            return chosenRoot;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return (fs::path(data.toStdString()) / "backups").string();
}

void BackupStore::setDefaultRoot(const std::string& root)
{
    const std::lock_guard<std::mutex> guard(rootLock);
    // Stores that already exist keep the root they were constructed with.
    chosenRoot = root;
}

BackupStore BackupStore::standard()
{
    return BackupStore(defaultRoot());
}

std::string BackupStore::folderNameFor(const std::string& playerName)
{
    std::string name;
    for (const char c : playerName) {
        const auto byte = static_cast<unsigned char>(c);
        // One byte replaces one byte, so "A/B" becomes "A_B" and cannot name a subfolder. Bytes of
        // multi-byte UTF-8 characters are 0x80 or above and pass unchanged.
        name.push_back(byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' ? '_' : c);
    }
    // Invalid UTF-8 would make a name that other programs cannot show: keep what Qt reads.
    name =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUtf8().toStdString();
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    for (char& c : name) {
        if (c != '.')
            break;
        c = '_'; // no hidden folder, no "." or ".."
    }
    // The cut comes after the UTF-8 repair, because a replacement character is longer than the bad
    // byte it stands for. Name and tag are each at most 120 bytes, so "name [tag]" is at most 243,
    // under the 255 that common file systems allow.
    name = utf8Prefix(name, 120);
    return name.empty() ? std::string("Unnamed player") : name;
}

std::string BackupStore::playerFolder(const std::string& playerName) const
{
    return (fs::path(folder) / folderNameFor(playerName)).string();
}

std::string BackupStore::playerFolder(const PlayerIdentity& player) const
{
    if (!player.known())
        return playerFolder(player.name);
    // The choice between pid and serial must stay the same from run to run, or earlier backups
    // would be looked for in another folder. Name "Pod" with pid "1A2B" gives "Pod [1A2B]".
    const std::string tag = !player.pid.empty() ? player.pid : player.serial;
    return (fs::path(folder) / (folderNameFor(player.name) + " [" + folderNameFor(tag) + "]"))
        .string();
}

std::vector<BackupEntry> BackupStore::listFolders(const std::vector<std::string>& folders,
                                                  const PlayerIdentity* player, Keep keep) const
{
    std::vector<BackupEntry> entries;
    for (const std::string& playerPath : folders) {
        std::error_code error;
        for (fs::directory_iterator it(playerPath, error), end; !error && it != end;
             it.increment(error)) {
            const std::string id = it->path().filename().string();
            std::error_code typeError;
            if (!it->is_directory(typeError) || it->is_symlink(typeError) ||
                endsWith(id, partialSuffix) || id.front() == '.')
                continue;
            BackupEntry entry;
            entry.id = id;
            entry.path = it->path().string();
            // A listing checks and counts each track as it goes, and keeps none of them.
            const std::string manifestPath = (it->path() / "manifest.json").string();
            entry.manifest = keep == Keep::Whole
                                 ? BackupManifest::read(manifestPath, entry.problem)
                                 : countedManifests().read(manifestPath, entry.problem);
            // Another player of the same name filed its backups here before identities were.
            if (player && entry.manifest &&
                PlayerIdentity{{}, entry.manifest->playerPid, entry.manifest->playerSerial}
                    .differsFrom(*player))
                continue;
            entries.push_back(std::move(entry));
        }
    }
    std::sort(entries.begin(), entries.end(), newerFirst);
    return entries;
}

std::vector<BackupEntry> BackupStore::list(const std::string& playerName, Keep keep) const
{
    return listFolders({playerFolder(playerName)}, nullptr, keep);
}

std::vector<BackupEntry> BackupStore::list(const PlayerIdentity& player, Keep keep) const
{
    std::vector<std::string> folders{playerFolder(player)};
    if (folders.front() != playerFolder(player.name))
        folders.push_back(playerFolder(player.name));
    return listFolders(folders, &player, keep);
}

bool BackupStore::readWhole(BackupEntry& entry)
{
    entry.problem.clear();
    entry.manifest =
        BackupManifest::read((fs::path(entry.path) / "manifest.json").string(), entry.problem);
    return entry.manifest.has_value();
}

std::optional<BackupEntry> BackupStore::find(const PlayerIdentity& player,
                                             const std::string& id) const
{
    for (BackupEntry& entry : list(player, Keep::WithoutTracks)) {
        if (entry.id != id)
            continue;
        if (entry.manifest)
            readWhole(entry);
        return std::move(entry);
    }
    return std::nullopt;
}

uint64_t BackupStore::nextSequence(const PlayerIdentity& player) const
{
    uint64_t last = 0;
    for (const BackupEntry& entry : list(player, Keep::WithoutTracks))
        last = std::max(last, entry.manifest ? entry.manifest->sequence : 0);
    return last + 1;
}

void BackupStore::pruneEntries(const std::vector<BackupEntry>& entries,
                               const std::string& playerPath, const std::string& keep,
                               const std::string& spare) const
{
    // The newest backup that has not been undone is the one Undo offers: it stays.
    const BackupEntry* offered = nullptr;
    // Entries are newest first, so the first match is the newest one; it may lie beyond the kept
    // range.
    for (const BackupEntry& entry : entries) {
        if (entry.manifest && entry.manifest->undone.empty()) {
            offered = &entry;
            break;
        }
    }
    std::error_code error;
    // With seven entries, indexes 5 and 6 are up for removal. If 6 is the only one not undone, it
    // stays and only 5 goes. Paths are compared as text, so keep must be spelled as the listing
    // spells it. A folder that cannot be removed does not stop the loop.
    for (size_t i = kept; i < entries.size(); ++i) {
        if (entries[i].path == keep || &entries[i] == offered)
            continue;
        fs::remove_all(entries[i].path, error);
    }
    // A folder still being made belongs to a deletion that stopped before it could finish it.
    for (fs::directory_iterator it(playerPath, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (endsWith(name, partialSuffix) && it->path().string() != spare) {
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
        }
    }
}

void BackupStore::prune(const std::string& playerName, const std::string& spare) const
{
    pruneEntries(list(playerName, Keep::WithoutTracks), playerFolder(playerName), {}, spare);
}

void BackupStore::prune(const PlayerIdentity& player, const std::string& keep,
                        const std::string& spare) const
{
    // Only the identity's own folder: a backup in the name folder may be another player's.
    pruneEntries(listFolders({playerFolder(player)}, &player, Keep::WithoutTracks),
                 playerFolder(player), keep, spare);
}

QDateTime BackupStore::now()
{
    {
        const std::lock_guard<std::mutex> guard(rootLock);
        // The clock runs while rootLock is held, so it must not call back into now(),
        // defaultRoot() or the setters, which would lock the same mutex again.
        if (chosenClock)
            return chosenClock().toUTC();
    }
    return QDateTime::currentDateTimeUtc();
}

void BackupStore::setClock(std::function<QDateTime()> clock)
{
    const std::lock_guard<std::mutex> guard(rootLock);
    chosenClock = std::move(clock);
}

std::string BackupStore::newId()
{
    // The final Z is literal text and is true because now() returns UTC. Hyphens stand where ISO
    // 8601 has colons, which some file systems refuse in names.
    return now().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss.zzzZ")).toStdString();
}

} // namespace sorrel
