// The companion's command line: which command, which folder, which criteria for this run.
#pragma once

#include "finder/MatchKey.h"

#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class CommandLine {
public:
    enum class Command { Scan, Clean, Eject, Backups, Undo, Help, Version, Invalid };

    // Reads the arguments that follow the program name. A command line that cannot be used
    // gives Invalid with the reason in error().
    static CommandLine parse(const std::vector<std::string>& arguments);

    // The short synopsis printed after a usage error, and the full help.
    static std::string synopsis();
    static std::string help();

    Command command() const { return chosen; }
    const std::string& folder() const { return path; }
    bool json() const { return asJson; }
    bool yes() const { return confirmed; }
    // undo: go ahead although the player's library changed since the deletion.
    bool force() const { return forced; }
    // undo: the backup to use; "" for the newest one not undone yet.
    const std::string& backupId() const { return backup; }
    // clean: whether the backup keeps a copy of each removed file (--no-keep-files: no).
    bool keepFiles() const { return keepingFiles; }
    // clean: the unlisted files rather than the checked tracks.
    bool unlisted() const { return unlistedFiles; }
    const std::string& error() const { return reason; }

    // The criteria of this run: the given ones with the flags of the command line applied.
    MatchCriteria criteria(MatchCriteria stored) const;
    // Whether any criteria flag was given.
    bool overridesCriteria() const
    {
        return useArtist || useAlbum || useExtension || looseMatch || useLength || keepBy ||
               useSound || soundOnly;
    }

private:
    static CommandLine invalid(std::string why);

    Command chosen = Command::Invalid;
    std::string path;
    bool asJson = false;
    bool confirmed = false;
    bool forced = false;
    std::string backup;
    bool keepingFiles = true;
    bool unlistedFiles = false;
    std::optional<bool> useArtist;
    std::optional<bool> useAlbum;
    std::optional<bool> useExtension;
    std::optional<bool> looseMatch;
    std::optional<bool> useLength;
    std::optional<KeeperRule> keepBy;
    std::optional<bool> useSound;
    std::optional<bool> soundOnly;
    std::string reason;
};

} // namespace sorrel
