// Removing a player's music files through folder descriptors opened beneath the volume.
#include "device/MusicFileRemover.h"
#include "platform/PathComponents.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sorrel {

namespace {

// A location may spell these two names in any case, but the constructor opens the folders in
// exactly this spelling.
constexpr const char* controlFolder = "iPod_Control";
constexpr const char* musicFolderName = "Music";

bool equalsIgnoringCase(const std::string& a, const char* b)
{
    return ::strcasecmp(a.c_str(), b) == 0;
}

// NUL, the other C0 controls and DEL: no file name of a player holds them, and a NUL would
// make the file system read a shorter path than the text says.
bool hasControlBytes(const std::string& text)
{
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // accented UTF-8 name would count as holding control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

// Changes only A to Z whatever the locale, so the bytes of UTF-8 names stay intact; names that
// differ in the case of an accented letter stay different.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    return text;
}

std::string systemError(int error)
{
    return std::strerror(error);
}

// Opens a folder below the given one, never through a link and never out of it: openat2
// where the kernel has it, else one component at a time.
int openBeneath(int base, const std::vector<std::string>& components, size_t first, size_t last)
{
    // Nothing to descend, as for a file directly in Music. The caller still gets a descriptor of
    // its own, which it may close like any other.
    if (first == last)
        return ::fcntl(base, F_DUPFD_CLOEXEC, 0);
    std::string relative;
    for (size_t i = first; i < last; ++i) {
        if (!relative.empty())
            relative += '/';
        relative += components[i];
    }
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, base, relative.c_str(), &how, sizeof how);
    // Only a missing or forbidden system call leads to the fallback. Other errors, such as ELOOP
    // for a link, are the answer itself and stay in errno for the caller.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return static_cast<int>(fd);
    // Starts from a duplicate, because each step closes the folder it came from and base belongs
    // to the caller.
    int current = ::fcntl(base, F_DUPFD_CLOEXEC, 0);
    // O_NOFOLLOW guards only the last component of a path, hence one openat for each component.
    for (size_t i = first; i < last && current >= 0; ++i) {
        const int next = ::openat(current, components[i].c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        // close may overwrite errno, and callers choose the reason for keeping a file by it.
        const int error = errno;
        ::close(current);
        errno = error;
        current = next;
    }
    return current;
}

// Device and inode together name a file whatever its path, so two spellings or two hard links give
// the same identity.
FileIdentity identityOfStat(const struct stat& info)
{
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

} // namespace

MusicFileRemover::MusicFileRemover(const std::string& mountPath)
    : root(mountPath)
{
    // belowRoot expects a root without a closing slash: "/media/ipod/" becomes "/media/ipod", and
    // "/" alone stays.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // A failure does not throw. It is kept in problem, and open reports it for each location that
    // lies inside the music folder.
    const int volume = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (volume < 0) {
        problem = "cannot open the volume: " + systemError(errno);
        return;
    }
    // Held open until the destructor: inspect and remove start from this descriptor rather than
    // from the mount path.
    musicFolder = openBeneath(volume, {controlFolder, musicFolderName}, 0, 2);
    if (musicFolder < 0)
        problem = "cannot open the music folder: " + systemError(errno);
    ::close(volume);
}

MusicFileRemover::~MusicFileRemover()
{
    if (musicFolder >= 0)
        ::close(musicFolder);
}

// The character after the root must end a component: under "/media/ipod", "/media/ipod/a" becomes
// "/a", but "/media/ipod2/a" stays whole.
std::string_view MusicFileRemover::belowRoot(std::string_view location) const
{
    // A full path under the mount point is taken relative to it; any other path, with or
    // without a leading slash, is relative to the volume's root, as the device reads it.
    if (!root.empty() && location.substr(0, root.size()) == root &&
        (location.size() == root.size() || location[root.size()] == '/' || root == "/"))
        location.remove_prefix(root.size());
    return location;
}

std::string MusicFileRemover::fullPathOf(std::string_view location) const
{
    const std::string_view rest = belowRoot(location);
    // Puts in a slash only where the rest lacks one, so "a/b" and "/a/b" give the same full path.
    return root + (rest.empty() || rest.front() != '/' ? "/" : "") + std::string(rest);
}

// Works on the text alone, without looking at the disk. Empty parts and "." drop out, ".." removes
// the part before it, and a ".." that would climb above the root gives false.
bool MusicFileRemover::componentsOf(const std::string& location,
                                    std::vector<std::string>& components) const
{
    std::string_view rest = belowRoot(location);
    components.clear();
    while (!rest.empty()) {
        const std::string_view part = takeComponent(rest);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (components.empty())
                return false;
            components.pop_back();
            continue;
        }
        components.emplace_back(part);
    }
    return true;
}

// Finds the folder that holds the file and the file's name in it. On success the caller owns
// place.folder and must close it; a folder below 0 means failure, with the reason set.
MusicFileRemover::Place MusicFileRemover::open(const std::string& location) const
{
    Place place;
    if (hasControlBytes(location)) {
        place.reason = FileKeptReason::NotRegularFile;
        place.detail = "the location holds control bytes";
        return place;
    }
    std::vector<std::string> components;
    // Two folders and a name are the least. As ".." is resolved first, "iPod_Control/Music/../a"
    // shrinks to two parts and is refused.
    if (!componentsOf(location, components) || components.size() < 3 ||
        !equalsIgnoringCase(components[0], controlFolder) ||
        !equalsIgnoringCase(components[1], musicFolderName)) {
        place.reason = FileKeptReason::OutsideMusicFolder;
        return place;
    }
    // Comes after the check of the location, so a place outside the music folder is reported as
    // such even when the volume could not be opened.
    if (musicFolder < 0) {
        place.reason = FileKeptReason::CouldNotRemove;
        place.detail = problem;
        return place;
    }
    // musicFolder stands for the first two components and the last is the file, so
    // "iPod_Control/Music/F01/a.mp3" opens just "F01".
    place.folder = openBeneath(musicFolder, components, 2, components.size() - 1);
    if (place.folder < 0) {
        const int error = errno;
        place.detail = systemError(error);
        if (error == ENOENT)
            place.reason = FileKeptReason::Missing;
        else if (error == ELOOP || error == EXDEV || error == ENOTDIR)
            place.reason = FileKeptReason::NotRegularFile; // a link or a file on the way
        else
            place.reason = FileKeptReason::CouldNotRemove;
        return place;
    }
    place.name = components.back();
    return place;
}

MusicFileOutcome MusicFileRemover::examine(Place& place) const
{
    MusicFileOutcome outcome;
    if (place.folder < 0) {
        outcome.reason = place.reason;
        outcome.detail = place.detail;
        return outcome;
    }
    struct stat info {};
    if (::fstatat(place.folder, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        outcome.reason = error == ENOENT ? FileKeptReason::Missing : FileKeptReason::CouldNotRemove;
        outcome.detail = systemError(error);
        return outcome;
    }
    outcome.identity = identityOfStat(info);
    outcome.links = static_cast<uint64_t>(info.st_nlink);
    if (!S_ISREG(info.st_mode)) {
        outcome.reason = FileKeptReason::NotRegularFile;
        return outcome;
    }
    outcome.removed = true;
    outcome.size = static_cast<uint64_t>(info.st_size);
    return outcome;
}

// Knows nothing of the tracks that stay, so it can call a file removable that remove would keep as
// shared.
MusicFileOutcome MusicFileRemover::inspect(const std::string& location) const
{
    Place place = open(location);
    MusicFileOutcome outcome = examine(place);
    if (place.folder >= 0)
        ::close(place.folder);
    return outcome;
}

MusicFileOutcome MusicFileRemover::remove(const std::string& location, const FileIdentitySet& keep)
{
    Place place = open(location);
    MusicFileOutcome outcome = examine(place);
    // Compares identities, not names, so a kept track protects its file under another spelling or
    // another hard link too.
    if (outcome.removed && outcome.identity && keep.count(*outcome.identity)) {
        outcome.removed = false;
        outcome.reason = FileKeptReason::SharedWithKeptTrack;
    }
    if (outcome.removed) {
        // Relative to the folder already open, and without AT_REMOVEDIR: whatever now stands
        // under the name, a folder swapped in is refused and nothing outside can be reached.
        if (::unlinkat(place.folder, place.name.c_str(), 0) != 0) {
            // The file can change between examine and unlinkat: one that has vanished is Missing,
            // and a folder in its place shows up as EISDIR or EPERM.
            const int error = errno;
            outcome.removed = false;
            outcome.reason = error == ENOENT                     ? FileKeptReason::Missing
                             : error == EISDIR || error == EPERM ? FileKeptReason::NotRegularFile
                                                                 : FileKeptReason::CouldNotRemove;
            outcome.detail = systemError(error);
        }
    }
    if (place.folder >= 0)
        ::close(place.folder);
    return outcome;
}

std::optional<FileIdentity> MusicFileRemover::identityOf(const std::string& location) const
{
    Listings listings;
    return identityOf(location, listings);
}

FileIdentitySet MusicFileRemover::identitiesOf(const std::vector<std::string>& locations) const
{
    // Shared by all the locations, so a folder is read at most once in this call, and dropped
    // afterwards, so that a later call sees the disk afresh.
    Listings listings;
    FileIdentitySet identities;
    for (const std::string& location : locations) {
        // A location that names nothing adds nothing, and two locations of one file add one
        // identity.
        if (const auto identity = identityOf(location, listings))
            identities.insert(*identity);
    }
    return identities;
}

FileIdentitySet MusicFileRemover::identitiesAmong(const std::vector<std::string_view>& staying,
                                                  const std::vector<std::string>& leaving,
                                                  bool leavingLinked) const
{
    Listings listings;
    Folders folders;
    std::string key;
    // The leaving files' lower-case names by the folder that holds them.
    std::unordered_map<const Listing*, std::unordered_set<std::string>> leavingNames;
    for (const std::string& location : leaving) {
        if (auto plain = plainName(location, listings, folders, key))
            leavingNames[plain->folder].insert(std::move(plain->lowerName));
    }
    FileIdentitySet identities;
    // The staying locations are views into the records, a whole library of them; each is
    // copied into one buffer only while it is looked at.
    std::string location;
    for (const std::string_view text : staying) {
        location.assign(text);
        if (!leavingLinked) {
            if (const auto plain = plainName(location, listings, folders, key)) {
                const auto names = leavingNames.find(plain->folder);
                if (names == leavingNames.end() || !names->second.count(plain->lowerName))
                    continue; // no link on its way and another name: another file
            }
        }
        if (const auto identity = identityOf(location, listings))
            identities.insert(*identity);
    }
    return identities;
}

size_t MusicFileRemover::CaseBlindHash::operator()(const std::string& name) const
{
    // FNV-1a over the lower-case bytes.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        hash = (hash ^ (byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte)) * 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool MusicFileRemover::CaseBlindEqual::operator()(const std::string& left,
                                                  const std::string& right) const
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [&fold](char a, char b) { return fold(a) == fold(b); });
}

const MusicFileRemover::Listing& MusicFileRemover::listing(const std::string& folder,
                                                           Listings& listings) const
{
    auto [found, fresh] = listings.try_emplace(folder);
    if (fresh) {
        if (DIR* handle = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(handle)) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                // The first of names that differ only in case is the one matched.
                found->second.emplace(name, entry->d_type);
            }
            ::closedir(handle);
        }
    }
    return found->second;
}

std::optional<std::string> MusicFileRemover::plainFolder(std::string_view text,
                                                         Listings& listings) const
{
    std::string_view rest = belowRoot(text);
    std::vector<std::string> path;
    while (!rest.empty()) {
        const std::string_view part = takeComponent(rest);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // Every component so far is a real folder, so ".." is its parent.
            if (path.empty())
                return std::nullopt;
            path.pop_back();
            continue;
        }
        std::string folder = root;
        for (const std::string& component : path)
            folder += "/" + component;
        const auto& entries = listing(folder, listings);
        const auto found = entries.find(lowerAscii(std::string(part)));
        if (found == entries.end() || found->second != DT_DIR)
            return std::nullopt; // missing, a link, a file, or of unknown type
        path.push_back(found->first);
    }
    std::string joined = root;
    for (const std::string& component : path)
        joined += "/" + component;
    return joined;
}

std::optional<MusicFileRemover::PlainName> MusicFileRemover::plainName(const std::string& location,
                                                                       Listings& listings,
                                                                       Folders& folders,
                                                                       std::string& key) const
{
    const std::string_view text(location.c_str());
    const size_t slash = text.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? text : text.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    key.assign(slash == std::string_view::npos ? std::string_view() : text.substr(0, slash));
    auto folder = folders.find(key);
    if (folder == folders.end()) {
        const std::optional<std::string> path = plainFolder(key, listings);
        folder = folders.emplace(key, path ? &listing(*path, listings) : nullptr).first;
    }
    if (!folder->second)
        return std::nullopt;
    std::string lowerName = lowerAscii(std::string(name));
    const auto found = folder->second->find(lowerName);
    if (found == folder->second->end() || found->second != DT_REG)
        return std::nullopt;
    return PlainName{folder->second, std::move(lowerName)};
}

std::optional<FileIdentity> MusicFileRemover::identityOf(const std::string& location,
                                                         Listings& listings) const
{
    const std::string text = location.c_str(); // the file system reads up to a NUL
    struct stat info {};
    // The spelling as written first: the kernel follows links and ".." as the player would.
    if (::stat(fullPathOf(text).c_str(), &info) == 0)
        return identityOfStat(info);
    // Then one component at a time, matching names without regard to case; each folder is
    // listed once, so that many locations that name nothing cost one look-up each.
    std::vector<std::string> components;
    if (!componentsOf(text, components))
        return std::nullopt;
    std::string path = root;
    for (const std::string& component : components) {
        const auto& entries = listing(path, listings);
        const auto found = entries.find(lowerAscii(component));
        if (found == entries.end())
            return std::nullopt;
        path += "/" + found->first;
    }
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return identityOfStat(info);
}

} // namespace sorrel
