// Reading the desktop application's copy of the library: the file opened as the databases are,
// then its records walked with every length held inside its parent's.
#include "library/DesktopLibraryCopy.h"

#include "device/iMobileDevice.h"
#include "platform/FileDescriptor.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace sorrel {

namespace {

// Offsets of the documented record headers; every number is little-endian.
constexpr size_t headerLengthAt = 4;
constexpr size_t totalLengthAt = 8;
constexpr size_t databaseChildrenAt = 0x14;
constexpr size_t databaseMinimumHeader = 0x18;
// iTunesCDB keeps the database header plain and compresses everything after it with zlib; the
// header says so with 2 here (1 for a plain copy).
constexpr size_t compressionFlagAt = 0xa8;
constexpr uint32_t compressedFlag = 2;
constexpr size_t dataSetTypeAt = 12;
constexpr size_t dataSetMinimumHeader = 16;
constexpr uint32_t trackDataSet = 1;
constexpr size_t trackCountAt = 8;
constexpr size_t trackListMinimumHeader = 12;
constexpr size_t trackIdAt = 0x70;
constexpr size_t trackMinimumHeader = trackIdAt + 8;

uint32_t u32(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

uint64_t u64(std::string_view bytes, size_t at)
{
    return uint64_t(u32(bytes, at)) | (uint64_t(u32(bytes, at + 4)) << 32);
}

// A record at the start of rest: its tag, and header and total lengths inside rest.
struct Record {
    size_t header = 0;
    size_t total = 0;
};

bool record(std::string_view rest, const char* tag, size_t minimumHeader, Record& found)
{
    if (rest.size() < minimumHeader || rest.size() < 12 || rest.compare(0, 4, tag) != 0)
        return false;
    found.header = u32(rest, headerLengthAt);
    found.total = u32(rest, totalLengthAt);
    return found.header >= minimumHeader && found.header <= found.total &&
           found.total <= rest.size();
}

// The zlib stream of a compressed copy, expanded to at most maxBytes.
bool inflateBounded(std::string_view compressed, std::string& out, std::string& why)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        why = "the decompressor could not start";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    constexpr size_t chunk = size_t(1) << 20;
    int result = Z_OK;
    while (result == Z_OK) {
        if (out.size() >= DesktopLibraryCopy::maxBytes) {
            why = "it expands to more than " + std::to_string(DesktopLibraryCopy::maxBytes >> 20) +
                  " MB";
            break;
        }
        const size_t before = out.size();
        const size_t room = std::min<size_t>(chunk, DesktopLibraryCopy::maxBytes - before);
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + room - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            why = "its compressed records end early";
        else if (result != Z_OK && result != Z_STREAM_END)
            why = "its compressed records are damaged";
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END && why.empty();
}

bool readAll(int fd, size_t size, std::string& bytes)
{
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

DesktopLibraryCopy DesktopLibraryCopy::failed(std::string why)
{
    DesktopLibraryCopy copy;
    copy.present = true;
    copy.problemText = std::move(why);
    return copy;
}

bool DesktopLibraryCopy::lists(int64_t pid) const
{
    return std::binary_search(ids.begin(), ids.end(), pid);
}

bool DesktopLibraryCopy::lists(std::string_view pid) const
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    return error == std::errc() && end == pid.data() + pid.size() && lists(value);
}

DesktopLibraryCopy DesktopLibraryCopy::read(const iMobileDevice& device)
{
    for (const char* name : {compressedPath, plainPath}) {
        const std::string path = device.fullPath(name);
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) == 0 || errno != ENOENT)
            return readFile(&device, path);
    }
    return {};
}

DesktopLibraryCopy DesktopLibraryCopy::readFile(const iMobileDevice* device,
                                                const std::string& path)
{
    DesktopLibraryCopy copy = [&] {
        if (device && !device->isInsideVolume(path))
            return failed("it leads outside the player");
        // Not following a link, and not blocking on a FIFO that stands in the file's place.
        const FileDescriptor file(
            ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
        if (file.get() < 0) {
            if (errno == ENOENT)
                return DesktopLibraryCopy();
            return failed(errno == ELOOP ? "it is a link" : std::strerror(errno));
        }
        struct stat status {};
        if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return failed("it is not a regular file");
        if (static_cast<uint64_t>(status.st_size) > maxBytes)
            return failed("it is larger than " + std::to_string(maxBytes >> 20) + " MB");
        std::string bytes;
        if (!readAll(file.get(), static_cast<size_t>(status.st_size), bytes))
            return failed("it could not be read to its end");
        return parse(bytes);
    }();
    copy.filePath = path;
    return copy;
}

DesktopLibraryCopy DesktopLibraryCopy::parse(std::string_view bytes)
{
    Record database;
    if (bytes.size() < 12 || bytes.compare(0, 4, "mhbd") != 0)
        return failed("it does not start with a database record");
    database.header = u32(bytes, headerLengthAt);
    database.total = u32(bytes, totalLengthAt);
    if (database.header < databaseMinimumHeader || database.header > bytes.size())
        return failed("its database header is cut off");
    const uint32_t children = u32(bytes, databaseChildrenAt);

    std::string expanded;
    std::string_view body = bytes.substr(database.header);
    const bool flaggedCompressed = database.header >= compressionFlagAt + 4 &&
                                   (u32(bytes, compressionFlagAt) & 0xffff) == compressedFlag;
    if (flaggedCompressed || (body.size() >= 4 && body.compare(0, 4, "mhsd") != 0)) {
        std::string why;
        if (!inflateBounded(body, expanded, why))
            return failed(why);
        body = expanded;
    } else {
        if (database.total < database.header || database.total > bytes.size())
            return failed("its length is longer than the file");
        body = bytes.substr(database.header, database.total - database.header);
    }
    // A data set takes at least its header's bytes: a count beyond that is a lie.
    if (children > body.size() / dataSetMinimumHeader + 1)
        return failed("it claims more data sets than it holds");

    DesktopLibraryCopy copy;
    copy.present = true;
    bool trackList = false;
    for (uint32_t set = 0; set < children && !body.empty(); ++set) {
        Record dataSet;
        if (!record(body, "mhsd", dataSetMinimumHeader, dataSet))
            return failed("a data set's lengths do not fit the file");
        if (u32(body, dataSetTypeAt) == trackDataSet && !trackList) {
            trackList = true;
            std::string_view tracks = body.substr(dataSet.header, dataSet.total - dataSet.header);
            if (tracks.size() < trackListMinimumHeader || tracks.compare(0, 4, "mhlt") != 0)
                return failed("its track list is missing");
            const size_t listHeader = u32(tracks, headerLengthAt);
            const size_t count = u32(tracks, trackCountAt);
            if (listHeader < trackListMinimumHeader || listHeader > tracks.size())
                return failed("its track list's header does not fit the file");
            tracks.remove_prefix(listHeader);
            if (count > tracks.size() / trackMinimumHeader)
                return failed("it claims more tracks than it holds");
            copy.ids.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                Record track;
                if (!record(tracks, "mhit", trackMinimumHeader, track))
                    return failed("a track's lengths do not fit its list");
                copy.ids.push_back(static_cast<int64_t>(u64(tracks, trackIdAt)));
                tracks.remove_prefix(track.total);
            }
        }
        body.remove_prefix(dataSet.total);
    }
    if (!trackList)
        return failed("it has no track list");
    std::sort(copy.ids.begin(), copy.ids.end());
    copy.ids.erase(std::unique(copy.ids.begin(), copy.ids.end()), copy.ids.end());
    return copy;
}

} // namespace sorrel
