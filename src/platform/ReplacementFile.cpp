// Buffered writing to a temporary file, fsync, rename and folder fsync.
#include "platform/ReplacementFile.h"

#include "platform/DurableFile.h"

#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace sorrel {

namespace {

constexpr size_t bufferSize = 256 * 1024;

} // namespace

ReplacementFile::ReplacementFile(std::string path)
    : target(std::move(path))
{
}

ReplacementFile::~ReplacementFile()
{
    // A descriptor of 0 or more means open() succeeded and commit() has not taken it over, so an
    // abandoned write leaves the target untouched.
    if (fd >= 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
    }
}

bool ReplacementFile::open(std::string& error)
{
    const std::filesystem::path path(target);
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    temporary = (path.parent_path() /
                 ("." + path.filename().string() + "." +
                  QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".tmp"))
                    .string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + DurableFile::systemError(errno);
        return false;
    }
    buffer.reserve(bufferSize);
    return true;
}

bool ReplacementFile::writeAll(const char* data, size_t length)
{
    // write() may accept only part of the data, so the loop advances by what was taken. EINTR
    // leaves failure at 0 and the same bytes are tried again.
    while (length > 0 && failure == 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno != EINTR)
                failure = errno;
            continue;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return failure == 0;
}

bool ReplacementFile::flushBuffer()
{
    const bool written = writeAll(buffer.data(), buffer.size());
    buffer.clear();
    return written;
}

void ReplacementFile::write(std::string_view text)
{
    if (fd < 0 || failure != 0)
        return;
    // Held text goes out first, which keeps the pieces in order. With 200,000 bytes held, a piece
    // of 100,000 would pass 262,144, so the buffer is emptied and then takes the piece.
    if (buffer.size() + text.size() > bufferSize && !flushBuffer())
        return;
    // A piece as large as the buffer goes straight to the file.
    if (text.size() >= bufferSize)
        writeAll(text.data(), text.size());
    else
        buffer.append(text);
}

bool ReplacementFile::commit(std::string& error)
{
    if (fd < 0) {
        error = "cannot write " + target + ": it was not opened";
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content. An earlier write failure makes flushBuffer() return false and
    // skips the fsync.
    if (flushBuffer() && ::fsync(fd) != 0)
        failure = errno;
    // Clearing fd first keeps the destructor from closing the descriptor a second time.
    const int descriptor = std::exchange(fd, -1);
    if (::close(descriptor) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        error = "cannot write " + temporary + ": " + DurableFile::systemError(failure);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error =
            "cannot rename " + temporary + " to " + target + ": " + DurableFile::systemError(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // A bare file name has an empty parent path, hence ".". The target is already replaced here,
    // so a false result from this step does not mean that the old content remains.
    const std::string folder = std::filesystem::path(target).parent_path().string();
    return DurableFile::syncFolder(folder.empty() ? std::string(".") : folder, error);
}

} // namespace sorrel
