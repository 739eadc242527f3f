// What a deletion is asked to do: the tracks to delete, the copy that stays for each, and the
// backup to keep first.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel {

class DeletionBackup;

struct DeletionRequest {
    // The pid texts of the tracks to delete, in the order progress counts them.
    std::vector<std::string> ids;
    // For a deleted copy whose group keeps a copy: the kept copy's pid, which takes the
    // deleted copy's place in the playlists that do not list the kept copy yet.
    std::unordered_map<std::string, std::string> keptCopies;
    // Keeps what the deletion takes away before anything is written; may be null.
    DeletionBackup* backup = nullptr;
};

} // namespace sorrel
