// A track's location as plain components below the player's root, for code that puts files
// back: only places strictly inside iPod_Control/Music qualify.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class PlayerLocation {
public:
    // The components of the location below the volume's root ("iPod_Control", "Music", "F01",
    // "AB.mp3"). The location is relative to the root or a full path under mountPath. Absent
    // when it does not name a file strictly inside iPod_Control/Music, or has an empty, "."
    // or ".." component or a control character.
    static std::optional<std::vector<std::string>> components(const std::string& location,
                                                              const std::string& mountPath);
    // The same components joined with "/".
    static std::optional<std::string> relativePath(const std::string& location,
                                                   const std::string& mountPath);
};

} // namespace sorrel
