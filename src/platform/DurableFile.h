// Copies and hashes of files that are on the disk, not in a cache, once the call returns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sorrel {

class DurableFile {
public:
    // Called after each chunk with the bytes copied so far; false stops the copy.
    using Progress = std::function<bool(uint64_t copied)>;
    // Whether a copy flushes its file itself, or leaves that to one syncFileSystem() after
    // many copies: one flush of the file system instead of one a file.
    enum class Flush { Now, Later };

    // Copies the regular file at source (a final link is not followed) into a new file at
    // destination, which must not exist, and flushes it (or leaves that to the caller, as
    // flush says). sha256 receives the hex SHA-256 of the bytes copied. On failure or stop the
    // new file is removed and error says why.
    static bool copy(const std::string& source, const std::string& destination, std::string& sha256,
                     std::string& error, const Progress& progress = {}, Flush flush = Flush::Now);
    // The same, with the source and the new file given as open descriptors; neither is closed.
    static bool copy(int sourceFd, int destinationFd, std::string& sha256, std::string& error,
                     const Progress& progress = {}, Flush flush = Flush::Now);
    // The hex SHA-256 of the regular file at path; absent (error set) when it cannot be read.
    static std::optional<std::string> sha256(const std::string& path, std::string& error);
    // The same of an open file, read from its current offset.
    static std::optional<std::string> sha256(int fd, std::string& error);
    // Flushes a folder's entries, so that files made or renamed in it survive a power cut.
    static bool syncFolder(const std::string& folder, std::string& error);
    static bool syncFolder(int folderFd, std::string& error);
    // Flushes everything written to the file system that holds the path or descriptor (data,
    // files and folders alike), for the copies made with Flush::Later.
    static bool syncFileSystem(const std::string& path, std::string& error);
    static bool syncFileSystem(int fd, std::string& error);
    // Writes the text to a temporary file beside path, flushes it and renames it over path.
    static bool replace(const std::string& path, const std::string& contents, std::string& error);
    // Opens the regular file at path for reading: a final link is not followed and a FIFO or
    // device never blocks the open; anything but a regular file is refused before any read.
    // -1 with error set on failure; the caller owns the descriptor.
    static int openRegular(const std::string& path, std::string& error);
    // The same for a relative path strictly below folder, every component reached without
    // following a link ("files/iPod_Control/Music/F01/AB.mp3").
    static int openRegularBelow(const std::string& folder, const std::string& relative,
                                std::string& error);
    // The whole regular file at path, when it has at most limit bytes.
    static std::optional<std::string> readSmall(const std::string& path, uint64_t limit,
                                                std::string& error);
    // What the system says about errno now ("No space left on device").
    static std::string systemError(int error);
};

} // namespace sorrel
