// Chunked copies with SHA-256 on the way, fsync of files and folders, and atomic replacement.
#include "platform/DurableFile.h"

#include "platform/FileDescriptor.h"
#include "platform/Sha256.h"

#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace sorrel {

namespace {

// Moves file contents through plain POSIX descriptors and reports failure by return value plus an
// error text. Sources are opened by openRegular() or openRegularBelow(), which both finish in
// regularOrClose(), so the path-based copy, hash and small read get a descriptor already known to
// be a regular file. The path-based overloads open, call their descriptor-based twin and add the
// path to its message. Data is flushed before its name counts as durable: replace() syncs the
// file, renames it, then syncs the folder, while copies made with Flush::Later need a later
// syncFileSystem().
constexpr size_t chunkSize = 1 << 20;

// A chunk buffer without the cost of zeroing a megabyte for every small file.
std::unique_ptr<char[]> chunkBuffer()
{
    // The contents are indeterminate, so callers may use only the bytes that a read has just
    // filled in.
    return std::make_unique_for_overwrite<char[]>(chunkSize);
}

// Returns false with errno still set by the failed write, which callers turn into their message;
// nothing may run between the two that could change errno.
bool writeAll(int fd, const char* data, size_t length)
{
    // A write may take only part of the data: if 1,048,576 bytes are asked for and 400,000
    // accepted, the next round sends the remaining 648,576 from the advanced pointer. Zero length
    // succeeds without a system call.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// Checks the open file is a regular one and makes its reads blocking again, as for any file.
int regularOrClose(int fd, const std::string& path, std::string& error)
{
    // Takes ownership at once, so each early return closes the descriptor; only release() at the
    // end hands it back to the caller.
    FileDescriptor file(fd);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = path + " is not a regular file";
        return -1;
    }
    // O_NONBLOCK was needed just for the open. Failing to clear it is not treated as an error.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file.release();
}

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer, O_NOFOLLOW makes a final link
// fail with ELOOP, and O_NOCTTY keeps a terminal from becoming the controlling one. The file type
// is checked afterwards on the open descriptor, so the file checked is the file read.
constexpr int readFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

} // namespace

int DurableFile::openRegular(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), readFlags);
    if (fd < 0) {
        error = errno == ELOOP ? path + " is a link, not a regular file"
                               : "cannot open " + path + ": " + systemError(errno);
        return -1;
    }
    return regularOrClose(fd, path, error);
}

int DurableFile::openRegularBelow(const std::string& folder, const std::string& relative,
                                  std::string& error)
{
    const std::string shown = (std::filesystem::path(folder) / relative).string();
    std::vector<std::string> parts;
    // Splits at every slash and keeps empty pieces: "F01/AB.mp3" gives "F01" and "AB.mp3", while
    // "/F01", "F01//AB.mp3" and "F01/" each give an empty part, which the next loop refuses. An
    // empty path gives one empty part and is refused too.
    for (size_t start = 0;;) {
        const size_t slash = relative.find('/', start);
        parts.push_back(relative.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    for (const std::string& part : parts) {
        if (part.empty() || part == "." || part == "..") {
            error = "\"" + relative + "\" is not a path inside " + folder;
            return -1;
        }
    }
    // The folder itself may be reached through links; the ban on links starts with the first
    // component below it.
    FileDescriptor current(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0) {
        error = "cannot open " + folder + ": " + systemError(errno);
        return -1;
    }
    // Walks all components but the last, each opened relative to the descriptor of its parent.
    // Resolving the joined path in one open would guard only its final component against links.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(current.get(), parts[i].c_str(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            error = errno == ELOOP || errno == ENOTDIR
                        ? shown + " is reached through something that is not a folder"
                        : "cannot open " + shown + ": " + systemError(errno);
            return -1;
        }
        // The parent is closed only now, after the child was opened from it.
        current.reset(next);
    }
    const int fd = ::openat(current.get(), parts.back().c_str(), readFlags);
    if (fd < 0) {
        error = errno == ELOOP ? shown + " is a link, not a regular file"
                               : "cannot open " + shown + ": " + systemError(errno);
        return -1;
    }
    return regularOrClose(fd, shown, error);
}

std::optional<std::string> DurableFile::readSmall(const std::string& path, uint64_t limit,
                                                  std::string& error)
{
    FileDescriptor in(openRegular(path, error));
    if (in.get() < 0)
        return std::nullopt;
    std::string text;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot read " + path + ": " + systemError(errno);
            return std::nullopt;
        }
        if (got == 0)
            return text;
        // Checked before appending, so the text never grows past the limit, even if the file grows
        // while being read. With a limit of 100,000, a first read of 65,536 is kept and a second
        // of 40,000 is refused; exactly 100,000 bytes pass.
        if (text.size() + static_cast<size_t>(got) > limit) {
            error = path + " is larger than " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        text.append(buffer.data(), static_cast<size_t>(got));
    }
}

std::string DurableFile::systemError(int error)
{
    return std::strerror(error);
}

bool DurableFile::copy(int sourceFd, int destinationFd, std::string& sha256, std::string& error,
                       const Progress& progress, Flush flush)
{
    Sha256 hash;
    const std::unique_ptr<char[]> chunk = chunkBuffer();
    char* const buffer = chunk.get();
    uint64_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(sourceFd, buffer, chunkSize);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot read: " + systemError(errno);
            return false;
        }
        if (got == 0)
            break;
        // Hashes the same buffer that is written, so the digest describes the bytes copied even if
        // the source changes later.
        hash.add(buffer, static_cast<size_t>(got));
        if (!writeAll(destinationFd, buffer, static_cast<size_t>(got))) {
            error = "cannot write: " + systemError(errno);
            return false;
        }
        copied += static_cast<uint64_t>(got);
        // Runs after the write, so the count covers only bytes already handed to the destination.
        // An empty file never calls it.
        if (progress && !progress(copied)) {
            error = "stopped";
            return false;
        }
    }
    // Started now, the write-out of a copy left to syncFileSystem() goes on beside the next
    // copies, and the one flush at the end has less left to wait for.
    if (flush == Flush::Later)
        ::sync_file_range(destinationFd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (flush == Flush::Now && ::fsync(destinationFd) != 0) {
        error = "cannot flush: " + systemError(errno);
        return false;
    }
    // Set only on success; after a failure or a stop the caller's string keeps its old value.
    sha256 = hash.hexDigest();
    return true;
}

bool DurableFile::copy(const std::string& source, const std::string& destination,
                       std::string& sha256, std::string& error, const Progress& progress,
                       Flush flush)
{
    // The source is opened first, so an unreadable one leaves no new file behind.
    FileDescriptor in(openRegular(source, error));
    if (in.get() < 0)
        return false;
    FileDescriptor out(
        ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    // O_EXCL makes an existing destination fail here, before the unlink below could remove a file
    // this call did not create.
    if (out.get() < 0) {
        error = "cannot create " + destination + ": " + systemError(errno);
        return false;
    }
    std::string why;
    bool done = copy(in.get(), out.get(), sha256, why, progress, flush);
    // The close is attempted whatever the copy's result, but its error is reported only if the
    // copy had succeeded, so the first cause is kept.
    if (!out.close() && done) {
        done = false;
        why = "cannot write: " + systemError(errno);
    }
    if (!done) {
        ::unlink(destination.c_str());
        // The bare word "stopped" is passed on unchanged, which lets callers tell a stop by the
        // progress callback from a real failure.
        error =
            why == "stopped" ? why : "cannot copy " + source + " to " + destination + ": " + why;
    }
    return done;
}

std::optional<std::string> DurableFile::sha256(const std::string& path, std::string& error)
{
    FileDescriptor in(openRegular(path, error));
    if (in.get() < 0)
        return std::nullopt;
    auto result = sha256(in.get(), error);
    if (!result)
        error += " (" + path + ")";
    return result;
}

// Reads to the end and leaves the offset there, so hashing the same descriptor again without
// seeking back gives the digest of no bytes.
std::optional<std::string> DurableFile::sha256(int fd, std::string& error)
{
    Sha256 hash;
    const std::unique_ptr<char[]> chunk = chunkBuffer();
    for (;;) {
        const ssize_t got = ::read(fd, chunk.get(), chunkSize);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot read: " + systemError(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        hash.add(chunk.get(), static_cast<size_t>(got));
    }
    return hash.hexDigest();
}

bool DurableFile::syncFolder(int folderFd, std::string& error)
{
    // Some file systems cannot flush a folder on its own; their entries are then flushed with
    // the files, and EINVAL says so.
    if (::fsync(folderFd) != 0 && errno != EINVAL) {
        error = "cannot flush a folder: " + systemError(errno);
        return false;
    }
    return true;
}

bool DurableFile::syncFolder(const std::string& folder, std::string& error)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = "cannot open " + folder + ": " + systemError(errno);
        return false;
    }
    if (!syncFolder(fd.get(), error)) {
        error += " (" + folder + ")";
        return false;
    }
    return true;
}

bool DurableFile::syncFileSystem(int fd, std::string& error)
{
    if (::syncfs(fd) != 0) {
        error = "cannot flush the file system: " + systemError(errno);
        return false;
    }
    return true;
}

bool DurableFile::syncFileSystem(const std::string& path, std::string& error)
{
    // Any readable file or folder will do, since the descriptor only selects which file system to
    // flush.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = "cannot open " + path + ": " + systemError(errno);
        return false;
    }
    if (!syncFileSystem(fd.get(), error)) {
        error.append(" (").append(path).append(")");
        return false;
    }
    return true;
}

bool DurableFile::replace(const std::string& path, const std::string& contents, std::string& error)
{
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems. The random part keeps simultaneous replacements of one path from sharing a name.
    const std::string temporary =
        (target.parent_path() /
         ("." + target.filename().string() + "." +
          QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".tmp"))
            .string();
    FileDescriptor out(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        error = "cannot create " + temporary + ": " + systemError(errno);
        return false;
    }
    // The flush must come before the rename; otherwise a power cut could leave the new name on
    // incomplete contents.
    bool done = writeAll(out.get(), contents.data(), contents.size()) && ::fsync(out.get()) == 0;
    // Saved before the close, which may overwrite errno.
    const int writeError = errno;
    done = out.close() && done;
    if (!done) {
        error = "cannot write " + temporary + ": " + systemError(writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    // Readers of the path see either the old contents or the new, never a mixture.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + systemError(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // A bare file name such as "list.txt" has an empty parent path, so the current folder is
    // flushed. If this fails, the result is false although the new contents are already in place.
    return syncFolder(folder.empty() ? std::string(".") : folder, error);
}

} // namespace sorrel
