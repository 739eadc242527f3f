// Reading a player's database without writing to the player: only regular files, and a private
// copy where SQLite would have to recover the file in place.
#include "library/LibraryFile.h"

#include "device/iMobileDevice.h"
#include "platform/FileDescriptor.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace sorrel {

namespace {

// The bytes that SQLite's locking protocol locks in a database file, and the lock of a WAL
// index that every connection using it holds shared.
constexpr off_t pendingByte = 0x40000000;
constexpr off_t reservedByte = pendingByte + 1;
constexpr off_t sharedFirst = pendingByte + 2;
constexpr off_t sharedSize = 510;
constexpr off_t walIndexInUseByte = 128;

// Open-file-description locks: they belong to this descriptor alone, so closing it cannot drop
// a lock that a SQLite connection of this process holds on the same file.
bool lockRange(int fd, short type, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool lockedByOther(int fd, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Opens an entry for reading without following a final link and without blocking on a FIFO.
int openForReading(const std::string& path, bool followLink)
{
    return ::open(path.c_str(),
                  O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
}

// A journal or WAL file beside a database.
struct SideFile {
    std::string path;
    bool present = false;
    bool regular = false;
    off_t size = 0;
    unsigned char first = 0; // SQLite zeroes a journal's header rather than delete it at times

    explicit SideFile(std::string sidePath)
        : path(std::move(sidePath))
    {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return;
        present = true;
        if (!S_ISREG(status.st_mode))
            return;
        const FileDescriptor file(openForReading(path, false));
        struct stat opened {};
        if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            return;
        regular = true;
        size = opened.st_size;
        if (size > 0 && ::pread(file.get(), &first, 1, 0) != 1)
            first = 0;
    }
};

// Whether a program has the WAL index open (it holds its in-use lock).
bool walIndexInUse(const std::string& path)
{
    const FileDescriptor index(openForReading(path, false));
    struct stat status {};
    if (index.get() < 0 || ::fstat(index.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return lockedByOther(index.get(), walIndexInUseByte, 1);
}

bool copyBytes(int from, const std::string& to)
{
    const FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return false;
    std::vector<char> buffer(1 << 20);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return ::fsync(out.get()) == 0 || errno == EINVAL;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put =
                ::write(out.get(), buffer.data() + written, static_cast<size_t>(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            written += put;
        }
        offset += got;
    }
}

std::string errorText(int error)
{
    return std::strerror(error);
}

} // namespace

LibraryFile::LibraryFile(const iMobileDevice* device, std::string path,
                         const db::WaitPolicy& policy, bool forceCopy)
    : original(std::move(path))
    , source(original)
{
    prepare(device, policy, forceCopy);
}

LibraryFile::~LibraryFile() = default;
LibraryFile::LibraryFile(LibraryFile&&) noexcept = default;
LibraryFile& LibraryFile::operator=(LibraryFile&&) noexcept = default;

bool LibraryFile::needsRecovery(int code)
{
    return code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY ||
           code == SQLITE_READONLY_CANTINIT || code == SQLITE_READONLY_CANTLOCK ||
           (code & 0xff) == SQLITE_CANTOPEN;
}

void LibraryFile::prepare(const iMobileDevice* device, const db::WaitPolicy& policy, bool forceCopy)
{
    struct stat entry {};
    if (::lstat(original.c_str(), &entry) != 0) {
        fileState = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
        return;
    }
    if (device && !device->isInsideVolume(original)) {
        fileState = State::Refused;
        why = original + " leads outside the player";
        return;
    }
    const bool link = S_ISLNK(entry.st_mode);
    struct stat target {};
    if (::stat(original.c_str(), &target) != 0) {
        fileState = errno == ENOENT ? State::Missing : State::Unreadable;
        return;
    }
    if (!S_ISREG(target.st_mode)) {
        fileState = State::Refused;
        why = original + " is not a regular file";
        return;
    }
    // Opened without blocking, and checked to be the file just looked at: a FIFO put in its
    // place meanwhile cannot hold the load up.
    const FileDescriptor database(openForReading(original, link));
    if (database.get() < 0) {
        const int error = errno;
        fileState = error == EACCES || error == EPERM ? State::Unreadable : State::Refused;
        why = original + ": " + errorText(error);
        return;
    }
    struct stat opened {};
    if (::fstat(database.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != target.st_dev || opened.st_ino != target.st_ino) {
        fileState = State::Refused;
        why = original + " is not a regular file";
        return;
    }

    unsigned char header[100] = {};
    const ssize_t headerBytes = ::pread(database.get(), header, sizeof header, 0);
    const bool walMode = headerBytes >= 20 && std::memcmp(header, "SQLite format 3", 16) == 0 &&
                         (header[18] == 2 || header[19] == 2);

    const auto sideFiles = [&](bool& hotJournal, bool& walFile, bool& walFrames) {
        const SideFile journal(original + "-journal");
        const SideFile wal(original + "-wal");
        for (const SideFile* side : {&journal, &wal}) {
            if (side->present && !side->regular) {
                fileState = State::Refused;
                why = side->path + " is not a regular file";
                return false;
            }
        }
        hotJournal = journal.present && journal.size > 0 && journal.first != 0;
        walFile = wal.present && wal.size > 0;
        walFrames = wal.present && wal.size > 32; // more than the WAL header
        return true;
    };
    bool hotJournal = false;
    bool walFile = false;
    bool walFrames = false;
    if (!sideFiles(hotJournal, walFile, walFrames))
        return;
    if (!forceCopy && !hotJournal && !walFile && !walMode) {
        fileState = State::Ready;
        return;
    }

    // Copied under a shared lock, taken as SQLite takes it: no writer can roll the journal back
    // or change the file meanwhile. A journal whose writer still holds its reserved lock is a
    // write in progress, not an interrupted one, and a WAL index in use means a program has the
    // database open: both are waited out like any other lock.
    db::BusyWait wait(&policy);
    for (;;) {
        bool shared = false;
        if (lockRange(database.get(), F_RDLCK, pendingByte, 1)) {
            shared = lockRange(database.get(), F_RDLCK, sharedFirst, sharedSize);
            lockRange(database.get(), F_UNLCK, pendingByte, 1);
        }
        if (shared) {
            if (!lockedByOther(database.get(), reservedByte, 1) &&
                !walIndexInUse(original + "-shm"))
                break;
            lockRange(database.get(), F_UNLCK, sharedFirst, sharedSize);
        }
        const int waited = wait.pause();
        if (waited == SQLITE_INTERRUPT) {
            fileState = State::Canceled;
            return;
        }
        if (waited != SQLITE_OK) {
            fileState = State::InUse;
            return;
        }
    }
    if (!sideFiles(hotJournal, walFile, walFrames))
        return;
    interrupted = hotJournal || walFrames;
    if (!makeCopy(database.get(), hotJournal ? "-journal" : walFile ? "-wal" : "")) {
        const int error = errno;
        copy.reset();
        fileState = State::CopyFailed;
        why = "cannot copy " + original + " to read it: " + errorText(error);
        return;
    }
    fileState = State::Ready;
}

bool LibraryFile::makeCopy(int databaseFd, const std::string& sideFile)
{
    copy = std::make_unique<QTemporaryDir>();
    if (!copy->isValid())
        return false;
    const std::string name = std::filesystem::path(original).filename().string();
    const std::string copied = copy->path().toStdString() + "/" + name;
    if (!copyBytes(databaseFd, copied))
        return false;
    if (!sideFile.empty()) {
        const FileDescriptor side(openForReading(original + sideFile, false));
        struct stat status {};
        if (side.get() < 0 || ::fstat(side.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            !copyBytes(side.get(), copied + sideFile))
            return false;
    }
    source = copied;
    return true;
}

} // namespace sorrel
