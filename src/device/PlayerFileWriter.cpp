// Writing onto the player relative to folders opened without following links.
#include "device/PlayerFileWriter.h"

#include "device/PlayerLocation.h"
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"

#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorrel {

namespace {

// openParent() ends its error with these words when a folder is missing, and inspect() and
// restore() search for them to tell an absent place from an unsafe one. Every one of them has to
// use this same constant.
constexpr const char* notOnThePlayer = " is not on the player";

std::string systemError()
{
    // Call this right after the failing system call, because a later call may overwrite errno.
    return DurableFile::systemError(errno);
}

// The path's components below the root; the path is relative or full beneath mountPath.
std::vector<std::string> split(const std::string& path, const std::string& mountPath)
{
    std::string rest = path;
    // The slash test keeps a sibling from matching: with the root "/media/ipod", "/media/ipod2/a"
    // is not cut and splits into an empty first part, which validComponents() refuses.
    if (rest.size() > mountPath.size() && rest.compare(0, mountPath.size(), mountPath) == 0 &&
        rest[mountPath.size()] == '/')
        rest.erase(0, mountPath.size() + 1);
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes the end of the text, so "a/" gives "a" and an empty part. Empty parts are
    // kept here for validComponents() to reject.
    while (start <= rest.size()) {
        const size_t slash = rest.find('/', start);
        const std::string part =
            rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

bool validComponents(const std::vector<std::string>& parts)
{
    if (parts.empty())
        return false;
    for (const std::string& part : parts) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

// The SHA-256 of the regular file name in folder; "" when it is none or unreadable.
std::string hashAt(int folder, const std::string& name)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO. The type is then checked on the open
    // descriptor, so the file that was checked is the one that is hashed.
    FileDescriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::string ignored;
    return DurableFile::sha256(file.get(), ignored).value_or(std::string());
}

} // namespace

PlayerFileWriter::PlayerFileWriter(const std::string& mountPath)
    : root(mountPath)
{
    // split() compares paths with the root followed by one slash, so "/media/ipod//" becomes
    // "/media/ipod" here. A lone "/" stays.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // The mount path itself may lead through a link; links are refused only in the steps below
    // this descriptor.
    rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        problem = "cannot open the player at " + root + ": " + systemError();
}

PlayerFileWriter::~PlayerFileWriter()
{
    if (rootFd >= 0)
        ::close(rootFd);
}

// Walks down one component at a time, opening each folder relative to the one before, so a link at
// any level stops the walk. The last component is never opened: it names the file, and callers
// that want a folder itself append a dummy one. The caller owns the descriptor returned.
int PlayerFileWriter::openParent(const std::vector<std::string>& components, bool create,
                                 std::string& error) const
{
    if (rootFd < 0) {
        error = problem;
        return -1;
    }
    // A duplicate is walked, so that closing it on the way down leaves rootFd open for other
    // calls.
    FileDescriptor folder(::dup(rootFd));
    std::string walked;
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        const std::string& name = components[i];
        walked += (walked.empty() ? "" : "/") + name;
        int next =
            ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // For iPod_Control/Music/F03/AB.mp3 the indexes 0 and 1 are iPod_Control and Music, which
        // must exist already; F03 at index 2 may be made.
        if (next < 0 && errno == ENOENT && create && i >= 2) {
            // EEXIST is no failure: another thread's restore may have made the same folder in
            // between. The open that follows still refuses a link or a file standing there.
            if (::mkdirat(folder.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
                error = "cannot make the folder " + walked + " on the player: " + systemError();
                return -1;
            }
            std::string ignored;
            DurableFile::syncFolder(folder.get(), ignored);
            next = ::openat(folder.get(), name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            error = errno == ENOENT ? walked + notOnThePlayer
                    : errno == ELOOP || errno == ENOTDIR
                        ? walked + " on the player is not a folder"
                        : "cannot open " + walked + " on the player: " + systemError();
            return -1;
        }
        // Closes the parent, so only one folder is held open however deep the path is.
        folder.reset(next);
    }
    return folder.release();
}

PlayerFileWriter::Found PlayerFileWriter::inspect(const std::string& location,
                                                  const std::string& sha256,
                                                  std::string* detail) const
{
    const auto parts = PlayerLocation::components(location, root);
    if (!parts) {
        if (detail)
            *detail = "not inside the player's music folder";
        return Found::Unsafe;
    }
    std::string error;
    FileDescriptor folder(openParent(*parts, false, error));
    if (folder.get() < 0) {
        // When a folder on the way is missing, nothing can stand at the location, so this counts
        // as Absent. Any other failure to open leaves the place unknown and counts as Unsafe.
        if (error.find(notOnThePlayer) != std::string::npos)
            return Found::Absent;
        if (detail)
            *detail = error;
        return Found::Unsafe;
    }
    return examine(folder.get(), parts->back(), sha256, detail);
}

PlayerFileWriter::Found PlayerFileWriter::examine(int folder, const std::string& name,
                                                  const std::string& sha256, std::string* detail)
{
    struct stat status {};
    // The entry itself is looked at, not what a link points to, so even a dangling link occupies
    // the place.
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return Found::Absent;
        if (detail)
            *detail = systemError();
        return Found::Unsafe;
    }
    if (!S_ISREG(status.st_mode)) {
        if (detail)
            *detail = S_ISLNK(status.st_mode)   ? "a link"
                      : S_ISDIR(status.st_mode) ? "a folder"
                                                : "not a regular file";
        return Found::Unsafe;
    }
    // A regular file that cannot be read yields an empty hash and so is reported as Different,
    // which keeps restore() from writing there.
    if (hashAt(folder, name) == sha256)
        return Found::Same;
    if (detail)
        *detail = "a different file";
    return Found::Different;
}

bool PlayerFileWriter::writeTemporary(int folder, const std::string& prefix,
                                      const std::string& source, const std::string& sha256,
                                      std::string& temporary, std::string& error,
                                      DurableFile::Flush flush)
{
    temporary = prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".tmp";
    // A FIFO or device in the backup must neither block the open nor be read.
    std::string why;
    // The source is opened before the temporary file is made, so an unreadable source leaves
    // nothing on the player.
    FileDescriptor in(DurableFile::openRegular(source, why));
    if (in.get() < 0) {
        error = "cannot read the backup's copy: " + why;
        return false;
    }
    FileDescriptor out(::openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        error = "cannot write on the player: " + systemError();
        return false;
    }
    std::string copied;
    const bool done = DurableFile::copy(in.get(), out.get(), copied, why, {}, flush);
    // The close is checked as well, since a write error may be reported only then. The copy counts
    // only when its hash matches too.
    const bool closed = out.close();
    if (!done || !closed || copied != sha256) {
        error = !done     ? "cannot write on the player: " + why
                : !closed ? "cannot write on the player: " + systemError()
                          : "the backup's copy " + source + " is damaged";
        // The temporary file is this writer's own, made a moment ago.
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    return true;
}

bool PlayerFileWriter::restore(const std::string& location, const std::string& source,
                               const std::string& sha256, std::string& error)
{
    const auto parts = PlayerLocation::components(location, root);
    if (!parts) {
        error = "\"" + location + "\" is not inside the player's music folder";
        return false;
    }
    // The folder is opened once for the check and the write; it is made only when missing.
    std::string detail;
    FileDescriptor folder(openParent(*parts, false, detail));
    Found found = Found::Absent;
    if (folder.get() >= 0)
        found = examine(folder.get(), parts->back(), sha256, &detail);
    else if (detail.find(notOnThePlayer) == std::string::npos)
        found = Found::Unsafe;
    switch (found) {
    case Found::Same:
        return true;
    case Found::Different:
    case Found::Unsafe:
        error = "\"" + location + "\" is taken on the player (" + detail + ")";
        return false;
    case Found::Absent:
        break;
    }
    // Still no folder here means that one was missing. Only now, with the place known to be free,
    // are folders made.
    if (folder.get() < 0)
        folder.reset(openParent(*parts, true, error));
    if (folder.get() < 0)
        return false;
    const std::string& name = parts->back();
    std::string temporary;
    if (!writeTemporary(folder.get(), ".sorrel-restore-", source, sha256, temporary, error,
                        deferred ? DurableFile::Flush::Later : DurableFile::Flush::Now))
        return false;
    // Never over anything: what appeared at the place since the check stays.
    int renamed =
        ::renameat2(folder.get(), temporary.c_str(), folder.get(), name.c_str(), RENAME_NOREPLACE);
    // The kernel or the file system may not know RENAME_NOREPLACE. The place is then looked at
    // once more, and a plain rename follows only on ENOENT; any other answer is turned into EEXIST
    // and handled below as a taken place.
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
        struct stat status {};
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT)
            renamed = ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str());
        else
            errno = EEXIST;
    }
    if (renamed != 0) {
        // Kept before unlinkat() can change errno.
        const int why = errno;
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        // If the same file appeared at the place meanwhile, the wanted result is there and the
        // restore succeeds.
        if (why == EEXIST && inspect(location, sha256) == Found::Same)
            return true;
        error = why == EEXIST ? "\"" + location + "\" is taken on the player"
                              : "cannot put back \"" + location +
                                    "\" on the player: " + DurableFile::systemError(why);
        return false;
    }
    if (deferred) {
        const std::lock_guard<std::mutex> guard(unflushedLock);
        // The file name is dropped, leaving for example iPod_Control, Music, F03. The set holds
        // each folder once, so a hundred files restored to F03 cost one folder flush.
        unflushedFolders.emplace(parts->begin(), parts->end() - 1);
        return true;
    }
    return DurableFile::syncFolder(folder.get(), error);
}

bool PlayerFileWriter::flushRestored(std::string& error)
{
    if (unflushedFolders.empty())
        return true;
    // The file system is flushed first, then each folder. A failure returns with the set intact,
    // so the call can be repeated.
    if (!DurableFile::syncFileSystem(rootFd, error))
        return false;
    for (const std::vector<std::string>& folderParts : unflushedFolders) {
        std::vector<std::string> inFolder = folderParts;
        inFolder.emplace_back(); // openParent() opens the folder of the last component
        FileDescriptor folder(openParent(inFolder, false, error));
        if (folder.get() < 0 || !DurableFile::syncFolder(folder.get(), error))
            return false;
    }
    unflushedFolders.clear();
    return true;
}

void PlayerFileWriter::removeLeftovers(const std::string& folderPath)
{
    std::vector<std::string> parts = split(folderPath, root);
    if (!validComponents(parts))
        return;
    parts.emplace_back("-"); // openParent opens all but the last component
    std::string error;
    FileDescriptor folder(openParent(parts, false, error));
    if (folder.get() < 0)
        return;
    // closedir() closes the descriptor it was given, so it gets a duplicate and the folder stays
    // open for the removals.
    DIR* listing = ::fdopendir(::dup(folder.get()));
    if (!listing)
        return;
    // Matches the names writeTemporary() builds from the two prefixes, such as
    // ".Library.itdb.sorrel-undo-" plus an identifier and ".tmp". The length test comes first, so
    // the suffix comparison starts within the name.
    const auto ours = [](const std::string& name) {
        const bool temporary = name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
        return temporary &&
               (name.rfind(".sorrel-restore-", 0) == 0 ||
                (name.front() == '.' && name.find(".sorrel-undo-") != std::string::npos));
    };
    // Names are gathered first and removed after the listing is closed, so the folder does not
    // change while it is read.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (ours(name) &&
            ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            leftovers.push_back(name);
    }
    ::closedir(listing);
    for (const std::string& name : leftovers)
        ::unlinkat(folder.get(), name.c_str(), 0);
    if (!leftovers.empty())
        DurableFile::syncFolder(folder.get(), error);
}

bool PlayerFileWriter::replace(const std::string& path, const std::string& source,
                               const std::string& sha256, std::string& error)
{
    // Unlike restore(), this accepts a path outside the music folder, since databases lie
    // elsewhere; validComponents() still refuses "..".
    const std::vector<std::string> parts = split(path, root);
    if (!validComponents(parts)) {
        error = "\"" + path + "\" is not a file on the player";
        return false;
    }
    FileDescriptor folder(openParent(parts, false, error));
    if (folder.get() < 0)
        return false;
    const std::string& name = parts.back();
    struct stat status {};
    // The target must exist already: replace() creates no new file and refuses a link.
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    std::string temporary;
    // The default flush applies here even after deferFlushes(), so the new bytes are flushed
    // before the rename gives up the old file.
    if (!writeTemporary(folder.get(), "." + name + ".sorrel-undo-", source, sha256, temporary,
                        error))
        return false;
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        error = "cannot replace " + path + ": " + systemError();
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return false;
    }
    // The rename changed the folder, so the folder is flushed as well before success is reported.
    return DurableFile::syncFolder(folder.get(), error);
}

} // namespace sorrel
