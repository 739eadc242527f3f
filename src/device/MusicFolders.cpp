// Listing the music folders with one read of each folder, beneath the volume and without
// following links.
#include "device/MusicFolders.h"
#include "platform/PathComponents.h"

#include "platform/FileDescriptor.h"

#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace sorrel {

namespace {

// Takes one snapshot of the volume's F folders and then answers from it by name, without regard to
// case. list() reads the music folder, then each F folder found there, sorts both levels and last
// calls index(), which hashes each pair of folder and entry name into a table. find() reduces a
// location to four components and looks the pair up, falling back to the folder list to tell a
// missing file from one the snapshot cannot speak for. describe() goes back to the disk for sizes
// and identities.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string systemWords(int error)
{
    return std::strerror(error);
}

// Opens the volume's music folder beneath the volume, no component followed as a link; -1 with
// errno set when it cannot be opened.
int openMusicFolder(const std::string& root, const std::string& control)
{
    // The mount path itself may be a link, as O_NOFOLLOW is left out here; the two folders below
    // it are opened with folderFlags, which refuse one.
    const FileDescriptor volume(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (volume.get() < 0)
        return -1;
    const FileDescriptor controlFolder(::openat(volume.get(), control.c_str(), folderFlags));
    if (controlFolder.get() < 0)
        return -1;
    return ::openat(controlFolder.get(), "Music", folderFlags);
}

MusicFolders::Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return MusicFolders::Kind::RegularFile;
    if (S_ISDIR(mode))
        return MusicFolders::Kind::Folder;
    if (S_ISLNK(mode))
        return MusicFolders::Kind::Link;
    return MusicFolders::Kind::Other;
}

// The kind of an entry from its listing, asking the file system only when the listing does
// not say.
MusicFolders::Kind kindOf(int folder, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return MusicFolders::Kind::RegularFile;
    case DT_DIR:
        return MusicFolders::Kind::Folder;
    case DT_LNK:
        return MusicFolders::Kind::Link;
    // Some file systems leave the type out of the directory entry, so the entry's own status is
    // asked. When that fails too it counts as Other, and is taken for neither a file nor a folder.
    case DT_UNKNOWN: {
        struct stat info {};
        if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return MusicFolders::Kind::Other;
        return kindOfMode(info.st_mode);
    }
    default:
        return MusicFolders::Kind::Other;
    }
}

// Reads every entry of the open folder (which it takes over) but "." and "..". False with
// the system's error when the reading failed part-way.
template <typename Visit> bool readFolder(int descriptor, int& error, Visit visit)
{
    // On success the stream owns the descriptor and closedir() closes it; on failure it is closed
    // here. Either way the caller must not use it afterwards.
    DIR* stream = ::fdopendir(descriptor);
    if (!stream) {
        error = errno;
        ::close(descriptor);
        return false;
    }
    const int folder = ::dirfd(stream);
    for (;;) {
        // readdir() returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared on each round because visit() may make system calls that leave a value
        // behind.
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        visit(folder, *entry);
    }
    ::closedir(stream);
    return error == 0;
}

bool isMusicFolderName(std::string_view name)
{
    // Only the first letter counts: "F03", "f7" and "Files" all pass. list() and find() share this
    // test and must keep doing so.
    return !name.empty() && (name.front() == 'F' || name.front() == 'f');
}

const char* describeKind(MusicFolders::Kind kind)
{
    switch (kind) {
    case MusicFolders::Kind::Folder:
        return "a folder";
    case MusicFolders::Kind::Link:
        return "a link";
    case MusicFolders::Kind::RegularFile:
        return "a regular file";
    case MusicFolders::Kind::Other:
        break;
    }
    return "not a regular file";
}

bool byFoldedName(const MusicFolders::Folder& left, const MusicFolders::Folder& right)
{
    if (left.folded != right.folded)
        return left.folded < right.folded;
    return left.name < right.name;
}

// A hash of the name as the volume compares it, without making the folded text for a name
// of ASCII letters.
uint64_t foldedHash(std::string_view name)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::hash<std::string>{}(MusicFolders::fold(name));
        // Lowering before mixing gives "ABCD.MP3" and "abcd.mp3" the same hash: 'A' is 65, and 65
        // + 32 is 97, 'a'.
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        hash = (hash ^ static_cast<unsigned char>(lower)) * 0x100000001b3ULL;
    }
    return hash;
}

uint64_t entryHash(std::string_view folder, std::string_view name)
{
    return foldedHash(folder) * 0x9E3779B97F4A7C15ULL ^ foldedHash(name);
}

// Whether the two names are equal as the volume compares them.
bool equalFolded(std::string_view name, std::string_view other)
{
    // A cheap answer for names that differ at most in the case of ASCII letters. A mismatch proves
    // nothing yet, as "É" and "é" differ in their bytes, so the folded texts decide below.
    if (name.size() == other.size() &&
        std::equal(name.begin(), name.end(), other.begin(), [](char a, char b) {
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
            };
            return lower(a) == lower(b);
        }))
        return true;
    // Letters beyond ASCII may fold to other lengths.
    return MusicFolders::fold(name) == MusicFolders::fold(other);
}

// The first of the folders whose folded name is the given one, preferring the exact spelling.
int findFolded(const std::vector<MusicFolders::Folder>& items, std::string_view name)
{
    const std::string folded = MusicFolders::fold(name);
    const auto first = std::lower_bound(items.begin(), items.end(), folded,
                                        [](const MusicFolders::Folder& item,
                                           const std::string& text) { return item.folded < text; });
    if (first == items.end() || first->folded != folded)
        return -1;
    // The binary search needs byFoldedName() order and stops at the start of a run of equal folded
    // names. With "F03" and "f03" both listed, each spelling gets its own folder here.
    for (auto it = first; it != items.end() && it->folded == folded; ++it) {
        if (it->name == name)
            return static_cast<int>(it - items.begin());
    }
    return static_cast<int>(first - items.begin());
}

} // namespace

std::string MusicFolders::fold(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            const QByteArray wide =
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                    .toCaseFolded()
                    .toUtf8();
            return std::string(wide.constData(), static_cast<size_t>(wide.size()));
        }
        folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
    }
    return folded;
}

MusicFolders MusicFolders::list(const std::string& mountPath, const std::string& controlPath)
{
    MusicFolders listing;
    listing.root = mountPath;
    // "/mnt/player/" becomes "/mnt/player", while "/" stays. find() expects a '/' right after the
    // root, so a trailing one left here would keep full paths from matching.
    while (listing.root.size() > 1 && listing.root.back() == '/')
        listing.root.pop_back();
    listing.control = controlPath;
    listing.music = controlPath + "/Music";

    FileDescriptor musicFolder(openMusicFolder(listing.root, controlPath));
    if (musicFolder.get() < 0) {
        listing.problem = systemWords(errno);
        return listing;
    }
    // The folders are opened by the music folder's own descriptor, kept apart from the one
    // that reads its entries.
    const FileDescriptor music(::dup(musicFolder.get()));
    if (music.get() < 0) {
        listing.problem = systemWords(errno);
        return listing;
    }

    int error = 0;
    const bool read =
        readFolder(musicFolder.release(), error, [&](int folder, const dirent& entry) {
            const std::string name = entry.d_name;
            if (!isMusicFolderName(name))
                return;
            const Kind kind = kindOf(folder, entry);
            // A regular file with such a name is neither listed nor recorded, as nothing can lie
            // beneath it. Links and other kinds are recorded, because find() must not claim to
            // know what a link leads to.
            if (kind == Kind::Folder) {
                listing.musicFolders.push_back(Folder{name, fold(name), false, {}, {}});
            } else if (kind != Kind::RegularFile) {
                listing.skipped.push_back(LeftAloneEntry{listing.music + "/" + name,
                                                         FileKeptReason::NotRegularFile,
                                                         describeKind(kind)});
            }
        });
    // A listing that broke off is thrown away whole, or files that were simply not reached would
    // look missing. musicListed is still false, so find() answers Unlisted.
    if (!read) {
        listing.problem = systemWords(error);
        listing.musicFolders.clear();
        listing.skipped.clear();
        return listing;
    }
    listing.musicListed = true;
    // Sorting has to come before index(), which stores positions, and findFolded() relies on this
    // order for its search. The same goes for the entries below.
    std::sort(listing.musicFolders.begin(), listing.musicFolders.end(), byFoldedName);

    for (Folder& folder : listing.musicFolders) {
        const int descriptor = ::openat(music.get(), folder.name.c_str(), folderFlags);
        if (descriptor < 0) {
            folder.error = systemWords(errno);
            continue;
        }
        int folderError = 0;
        folder.listed = readFolder(descriptor, folderError, [&](int opened, const dirent& entry) {
            const size_t length = std::strlen(entry.d_name);
            // The offset is the length of names before this name is added, so the entry must be
            // made first. "A.mp3" and then "B.mp3" get 0 and 6: five letters and the 0 byte.
            // Offsets, unlike pointers, stay good when names grows and moves its text.
            folder.entries.push_back(Entry{static_cast<uint32_t>(listing.names.size()),
                                           static_cast<uint32_t>(length), kindOf(opened, entry)});
            listing.names.append(entry.d_name, length + 1);
        });
        if (!folder.listed) {
            folder.error = systemWords(folderError);
            folder.entries.clear();
            continue;
        }
        std::sort(folder.entries.begin(), folder.entries.end(),
                  [&](const Entry& left, const Entry& right) {
                      return listing.nameOf(left) < listing.nameOf(right);
                  });
    }
    listing.index();
    return listing;
}

// Builds a hash table with linear probing: a slot holds a position in entryRefs plus one, and a
// collision moves on to the next slot. Changing the folders, entries or names afterwards makes it
// stale.
void MusicFolders::index()
{
    size_t total = 0;
    for (const Folder& folder : musicFolders)
        total += folder.entries.size();
    entryRefs.clear();
    entryRefs.reserve(total);
    // A power of two, so that the mask can replace a remainder, and at least twice the number of
    // entries, so that free slots remain to end each probe. 20 entries need 40 and get 64; an
    // empty listing still gets 16.
    size_t size = 16;
    while (size < total * 2)
        size *= 2;
    slots.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t i = 0; i < musicFolders.size(); ++i) {
        const Folder& folder = musicFolders[i];
        for (size_t j = 0; j < folder.entries.size(); ++j) {
            const uint64_t hash = entryHash(folder.name, nameOf(folder.entries[j]));
            entryRefs.push_back(EntryRef{hash, static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
            size_t slot = static_cast<size_t>(hash) & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = static_cast<uint32_t>(entryRefs.size());
        }
    }
}

// Gives one of three answers: the entry; Listed with entry -1, when the listing shows there is no
// such file; or Unlisted, when it cannot tell. The early returns of the fresh place mean Unlisted,
// so a caller must not read them as a missing file.
MusicFolders::Place MusicFolders::find(std::string_view location) const
{
    Place place;
    if (!musicListed)
        return place;
    std::string_view rest = location;
    // Only a whole prefix counts: with the root "/mnt/pod", "/mnt/pod2/x" is left as it is. The
    // '/' kept in front is skipped below as an empty component.
    if (rest.size() > root.size() && rest.substr(0, root.size()) == root &&
        rest[root.size()] == '/')
        rest.remove_prefix(root.size());

    // The components below the volume's root, with "." and ".." applied; more than four
    // cannot name a file of a music folder.
    std::array<std::string_view, 4> components;
    size_t count = 0;
    while (!rest.empty()) {
        const std::string_view part = takeComponent(rest);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (count == 0)
                return place; // above the volume
            --count;
            continue;
        }
        // The limit holds at each step, so a path that goes five deep and comes back with ".." is
        // given up as well.
        if (count == components.size())
            return place;
        components[count++] = part;
    }
    if (count != 4 || !equalFolded(components[0], control) ||
        !equalFolded(components[1], "Music") || !isMusicFolderName(components[2]))
        return place;

    // The entry itself, by hash: of the spellings the volume takes for one, the exact one
    // first, else the first listed.
    if (!slots.empty()) {
        const uint64_t hash = entryHash(components[2], components[3]);
        const size_t mask = slots.size() - 1;
        const EntryRef* match = nullptr;
        // The probe runs on to a free slot even after a match, since the exact spelling may sit
        // further along. index() leaves free slots, so it ends.
        for (size_t slot = static_cast<size_t>(hash) & mask; slots[slot] != 0;
             slot = (slot + 1) & mask) {
            const EntryRef& ref = entryRefs[slots[slot] - 1];
            if (ref.hash != hash)
                continue;
            const std::string& folderName = musicFolders[ref.folder].name;
            const std::string_view entryName = nameOf(musicFolders[ref.folder].entries[ref.entry]);
            if (!equalFolded(folderName, components[2]) || !equalFolded(entryName, components[3]))
                continue;
            if (folderName == components[2] && entryName == components[3]) {
                match = &ref;
                break;
            }
            // Slots follow the hashes, not the listing, so the lowest folder and entry are picked
            // here to make the result the first listed.
            if (!match || ref.folder < match->folder ||
                (ref.folder == match->folder && ref.entry < match->entry))
                match = &ref;
        }
        if (match) {
            place.state = Place::State::Listed;
            place.folder = static_cast<int>(match->folder);
            place.entry = static_cast<int>(match->entry);
            return place;
        }
    }

    const int folder = findFolded(musicFolders, components[2]);
    if (folder < 0) {
        // Not a folder of the music folder: either nothing by that name is there, or something
        // that was left unlisted (a link), which the listing cannot speak for.
        const std::string path = music + "/" + std::string(components[2]);
        const std::string folded = fold(path);
        for (const LeftAloneEntry& entry : skipped) {
            if (fold(entry.path) == folded)
                return place;
        }
        // Here folder and entry are both -1: no such folder, hence no such file. This place must
        // not be passed on to pathOf() or describe().
        place.state = Place::State::Listed;
        return place;
    }
    const Folder& found = musicFolders[static_cast<size_t>(folder)];
    if (!found.listed)
        return place;
    place.state = Place::State::Listed;
    place.folder = folder;
    place.entry = -1;
    return place;
}

std::string MusicFolders::pathOf(int folder, int entry) const
{
    // folder must be a valid index. A negative entry gives the folder's own path, such as
    // "iPod_Control/Music/F03".
    const Folder& found = musicFolders[static_cast<size_t>(folder)];
    std::string path = music + "/" + found.name;
    if (entry >= 0)
        path.append("/").append(nameOf(found.entries[static_cast<size_t>(entry)]));
    return path;
}

std::vector<std::optional<UnlistedFile>>
MusicFolders::describe(const std::vector<std::pair<int, int>>& entries) const
{
    std::vector<std::optional<UnlistedFile>> described(entries.size());
    if (entries.empty())
        return described;
    const FileDescriptor musicFd(openMusicFolder(root, control));
    int openFolder = -1;
    FileDescriptor folder;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto [folderIndex, entryIndex] = entries[i];
        // The last folder stays open while its index repeats, so entries in folder order cost one
        // open per folder; another order gives the same results with more opens. Where a folder
        // cannot be opened, its entries keep an empty result at their position.
        if (folderIndex != openFolder) {
            openFolder = folderIndex;
            const std::string& name = musicFolders[static_cast<size_t>(folderIndex)].name;
            folder.reset(musicFd.get() < 0 ? -1
                                           : ::openat(musicFd.get(), name.c_str(), folderFlags));
        }
        if (folder.get() < 0)
            continue;
        const Entry& entry =
            musicFolders[static_cast<size_t>(folderIndex)].entries[static_cast<size_t>(entryIndex)];
        struct stat info {};
        // Each name in the text is ended by a 0 byte.
        const char* name = names.c_str() + entry.offset;
        // Asked anew, as the file may have gone or been swapped since list() read its name. A link
        // now in its place is not followed and fails the test.
        if (::fstatat(folder.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        described[i] =
            UnlistedFile{pathOf(folderIndex, entryIndex), static_cast<uint64_t>(info.st_size),
                         static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    }
    return described;
}

} // namespace sorrel
