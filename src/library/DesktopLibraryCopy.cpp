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

// The records after the database header, read front to back: plain from the file's bytes, or
// expanded from the zlib stream a piece at a time, so that a large copy is never held expanded
// and no more than maxBytes are ever expanded.
class RecordStream {
public:
    RecordStream(std::string_view bytes, bool compressed)
        : plain(bytes)
        , inflating(compressed)
    {
        if (!inflating)
            return;
        if (inflateInit(&stream) != Z_OK) {
            inflating = false;
            plain = {};
            why = "the decompressor could not start";
            return;
        }
        started = true;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
    }
    ~RecordStream()
    {
        if (started)
            inflateEnd(&stream);
    }
    RecordStream(const RecordStream&) = delete;
    RecordStream& operator=(const RecordStream&) = delete;

    // The next count bytes (at most the buffer's size); false, with why(), when there are fewer.
    bool read(size_t count, std::string_view& bytes)
    {
        if (!fill(count))
            return false;
        bytes = window().substr(0, count);
        taken += count;
        return true;
    }
    bool skip(uint64_t count)
    {
        while (count > 0) {
            const size_t step = static_cast<size_t>(std::min<uint64_t>(count, piece));
            if (!fill(step))
                return false;
            taken += step;
            count -= step;
        }
        return true;
    }
    // Whether the records end here; a compressed stream must end whole within the cap.
    bool atEnd()
    {
        if (!inflating)
            return taken == plain.size();
        while (window().empty() && !ended && why.empty())
            more();
        return window().empty() && ended;
    }
    // Reads the compressed stream to its end, so that its check sum and its size are proven.
    bool drain()
    {
        while (!atEnd()) {
            if (!why.empty())
                return false;
            taken = filled;
        }
        return true;
    }
    const std::string& problem() const { return why; }

private:
    static constexpr size_t piece = size_t(1) << 16;

    std::string_view window() const
    {
        return inflating ? std::string_view(buffer.data() + taken - base, filled - taken)
                         : plain.substr(std::min<uint64_t>(taken, plain.size()));
    }
    bool fill(size_t count)
    {
        if (!inflating) {
            if (plain.size() - std::min<uint64_t>(taken, plain.size()) >= count)
                return true;
            why = "its records end early";
            return false;
        }
        while (filled - taken < count) {
            if (ended || !why.empty()) {
                if (why.empty())
                    why = "its records end early";
                return false;
            }
            more();
        }
        return true;
    }
    // Moves what is left to the buffer's front and expands the next piece behind it.
    void more()
    {
        const size_t left = static_cast<size_t>(filled - taken);
        std::memmove(buffer.data(), buffer.data() + (taken - base), left);
        base = taken;
        if (filled >= DesktopLibraryCopy::maxBytes) {
            why = "it expands to more than " + std::to_string(DesktopLibraryCopy::maxBytes >> 20) +
                  " MB";
            return;
        }
        const size_t room = static_cast<size_t>(
            std::min<uint64_t>(buffer.size() - left, DesktopLibraryCopy::maxBytes - filled));
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data() + left);
        stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&stream, Z_NO_FLUSH);
        filled += room - stream.avail_out;
        if (result == Z_STREAM_END)
            ended = true;
        else if (result == Z_BUF_ERROR && stream.avail_in == 0)
            why = "its compressed records end early";
        else if (result != Z_OK && result != Z_BUF_ERROR)
            why = "its compressed records are damaged";
    }

    std::string_view plain;
    bool inflating;
    bool started = false;
    bool ended = false;
    z_stream stream{};
    std::vector<char> buffer = std::vector<char>(2 * piece);
    // Offsets in the expanded records: of the buffer's first byte, of the next byte to read,
    // and of the end of what was expanded.
    uint64_t base = 0;
    uint64_t taken = 0;
    uint64_t filled = 0;
    std::string why;
};

// A record's header read from the stream: its tag and lengths, checked against room (the
// bytes its parent has left).
struct Record {
    uint32_t header = 0;
    uint32_t total = 0;
    std::string_view fields;
};

bool readRecord(RecordStream& records, const char* tag, size_t fieldBytes, uint64_t room,
                Record& found)
{
    if (room < fieldBytes || !records.read(fieldBytes, found.fields) ||
        found.fields.compare(0, 4, tag) != 0)
        return false;
    found.header = u32(found.fields, headerLengthAt);
    found.total = u32(found.fields, totalLengthAt);
    return found.header >= fieldBytes && found.header <= found.total && found.total <= room;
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
    if (bytes.size() < 12 || bytes.compare(0, 4, "mhbd") != 0)
        return failed("it does not start with a database record");
    const size_t header = u32(bytes, headerLengthAt);
    const size_t total = u32(bytes, totalLengthAt);
    if (header < databaseMinimumHeader || header > bytes.size())
        return failed("its database header is cut off");
    const uint32_t children = u32(bytes, databaseChildrenAt);

    std::string_view body = bytes.substr(header);
    const bool compressed = (header >= compressionFlagAt + 4 &&
                             (u32(bytes, compressionFlagAt) & 0xffff) == compressedFlag) ||
                            (body.size() >= 4 && body.compare(0, 4, "mhsd") != 0);
    if (!compressed) {
        if (total < header || total > bytes.size())
            return failed("its length is longer than the file");
        body = bytes.substr(header, total - header);
    }
    RecordStream records(body, compressed);
    // The expanded records of a compressed copy are bounded by the cap alone.
    uint64_t room = compressed ? maxBytes : body.size();
    const auto lied = [&](const char* what) {
        return failed(records.problem().empty() ? what : records.problem());
    };

    DesktopLibraryCopy copy;
    copy.present = true;
    bool trackList = false;
    for (uint32_t set = 0; set < children && !records.atEnd(); ++set) {
        Record dataSet;
        if (!readRecord(records, "mhsd", dataSetMinimumHeader, room, dataSet))
            return lied("a data set's lengths do not fit the file");
        room -= dataSet.total;
        uint64_t left = dataSet.total - dataSetMinimumHeader;
        if (u32(dataSet.fields, dataSetTypeAt) == trackDataSet && !trackList) {
            trackList = true;
            if (!records.skip(dataSet.header - dataSetMinimumHeader))
                return lied("a data set's lengths do not fit the file");
            left = dataSet.total - dataSet.header;
            std::string_view list;
            if (left < trackListMinimumHeader || !records.read(trackListMinimumHeader, list) ||
                list.compare(0, 4, "mhlt") != 0)
                return lied("its track list is missing");
            const size_t listHeader = u32(list, headerLengthAt);
            const size_t count = u32(list, trackCountAt);
            if (listHeader < trackListMinimumHeader || listHeader > left ||
                !records.skip(listHeader - trackListMinimumHeader))
                return lied("its track list's header does not fit the file");
            left -= listHeader;
            // A track takes at least its header's bytes: a count beyond that is a lie.
            if (count > left / trackMinimumHeader)
                return failed("it claims more tracks than it holds");
            copy.ids.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                Record track;
                if (!readRecord(records, "mhit", trackMinimumHeader, left, track))
                    return lied("a track's lengths do not fit its list");
                copy.ids.push_back(static_cast<int64_t>(u64(track.fields, trackIdAt)));
                left -= track.total;
                if (!records.skip(track.total - trackMinimumHeader))
                    return lied("a track's lengths do not fit its list");
            }
        }
        if (!records.skip(left))
            return lied("a data set's lengths do not fit the file");
    }
    if (!trackList)
        return lied("it has no track list");
    if (compressed && !records.drain())
        return lied("its compressed records are damaged");
    std::sort(copy.ids.begin(), copy.ids.end());
    copy.ids.erase(std::unique(copy.ids.begin(), copy.ids.end()), copy.ids.end());
    return copy;
}

} // namespace sorrel
