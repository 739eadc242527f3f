// Ejects a player's volume: writes out what is still cached for it, then has UDisks2 unmount
// the file system and power off the drive, so that the player can be unplugged safely.
#pragma once

#include <functional>
#include <string>

namespace sorrel {

class UDisks2;

class VolumeEject {
public:
    enum class Outcome {
        Ejected,      // unmounted and powered off
        Unmounted,    // unmounted; the drive could not be powered off, but may be unplugged
        NotEjectable, // not a volume that can be ejected from here; see command
        Failed,       // the volume is still mounted
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string message; // what the user is told, one or two sentences
        std::string command; // a command that would unmount it, when Sorrel cannot
        // For an alert: one plain sentence (empty: the message is one), and the system's own
        // words, which the message quotes.
        std::string headline;
        std::string details;
        bool ok() const { return outcome == Outcome::Ejected || outcome == Outcome::Unmounted; }
    };

    // Ejects the volume of the player at folder (its mount point) through the system bus.
    // The caller closes its own files and databases on the player first.
    // canceled is polled while the bus is waited for (Ctrl-C, SIGTERM).
    static Result eject(const std::string& folder, const std::function<bool()>& canceled = {});
    // The mount table tells a volume of its own from a folder inside another one.
    static Result eject(const std::string& folder, const UDisks2& udisks,
                        const std::string& mountInfoPath = "/proc/self/mountinfo");

    // "sudo umount PATH", the path quoted for a shell where it needs to be.
    static std::string unmountCommand(const std::string& mountPoint);
};

} // namespace sorrel
