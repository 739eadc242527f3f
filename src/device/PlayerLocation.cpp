// Splitting and checking a location before a file is put back at it.
#include "device/PlayerLocation.h"

#include <string_view>

namespace sorrel {

namespace {

// Only A to Z are folded, whatever the locale: 'M' (77) plus 32 is 'm' (109). Other bytes, such as
// those of UTF-8 letters, must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<std::string>> PlayerLocation::components(const std::string& location,
                                                                   const std::string& mountPath)
{
    // A view into location that is shortened from the front; the parts are copied out of it, so
    // the result does not depend on the caller's string.
    std::string_view rest = location;
    std::string root = mountPath;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // The byte after the root must be a slash, or "/media/ipod2/a" would pass as lying under
    // "/media/ipod". The size test comes first so that this byte exists.
    if (!root.empty() && rest.size() > root.size() && rest.substr(0, root.size()) == root &&
        rest[root.size()] == '/')
        rest.remove_prefix(root.size() + 1);
    else if (!rest.empty() && rest.front() == '/')
        return std::nullopt; // a full path somewhere else
    std::vector<std::string> parts;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        // Without a further slash, find() gives npos and substr() takes all that is left.
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        for (const char c : part) {
            // char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
            // be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return std::nullopt;
        }
        parts.emplace_back(part);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
        // Without this test the loop would simply end and "iPod_Control/Music/F01/" would pass as
        // a file named F01.
        if (rest.empty())
            return std::nullopt; // a trailing slash names a folder
    }
    // The player's volume does not tell cases apart, so neither does the prefix.
    if (parts.size() < 3 || !equalsIgnoringAsciiCase(parts[0], "iPod_Control") ||
        !equalsIgnoringAsciiCase(parts[1], "Music"))
        return std::nullopt;
    // The parts keep the spelling they came with: "IPOD_CONTROL/music/F01/AB.mp3" is accepted but
    // not rewritten.
    return parts;
}

std::optional<std::string> PlayerLocation::relativePath(const std::string& location,
                                                        const std::string& mountPath)
{
    // All checking is left to components(), so both methods accept the same locations;
    // "/media/ipod/iPod_Control/Music/F01/AB.mp3" under "/media/ipod" gives
    // "iPod_Control/Music/F01/AB.mp3".
    const auto parts = components(location, mountPath);
    if (!parts)
        return std::nullopt;
    std::string joined;
    for (const std::string& part : *parts) {
        // No part is empty, so an empty string here means the first part, which gets no slash
        // before it.
        if (!joined.empty())
            joined += '/';
        joined += part;
    }
    return joined;
}

} // namespace sorrel
