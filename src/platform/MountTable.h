// The lines of a Linux mount table (/proc/<pid>/mountinfo) as fields, with escapes decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

struct MountEntry {
    int mountId = 0;
    int parentId = 0;
    std::string device;     // "major:minor" of the mounted file system
    std::string root;       // the folder of the file system that is mounted ("/" unless a bind)
    std::string mountPoint; // where it is mounted
    std::string fileSystemType;
    std::string source; // e.g. "/dev/sdb1"; "none" or a name for virtual file systems
};

class MountTable {
public:
    // Every well-formed line of a mountinfo text, in order; malformed lines are left out.
    static std::vector<MountEntry> parse(std::string_view text);
    // Undoes the table's octal escapes ("\040" for a space, "\134" for a backslash ...).
    static std::string decodeField(std::string_view field);
};

} // namespace sorrel
