// What makes a folder a player's, decided in one place for every front end, and the one
// spelling of its path.
#pragma once

#include <QtGlobal>

#include <string>

namespace sorrel {

class PlayerFolder {
public:
    // What a folder holds, from the first thing that is missing.
    enum class Verdict {
        Player,
        Missing,
        NotAFolder,
        NoControlFolder,
        NoLibrary,
        // An older player: only the desktop application's iTunesDB, no SQLite library.
        DesktopLibraryOnly,
    };

    // Looks at the folder; reads nothing in it but the names of its entries.
    static PlayerFolder examine(const std::string& folder);

    // The folder as a mount point is spelt: absolute, links resolved, without "." or ".."
    // components or a trailing slash. A folder whose links cannot be resolved (it is missing,
    // say) is made absolute and normal by its spelling alone.
    static std::string normalPath(const std::string& folder);

    // The library database that a supported player has, below its folder.
    static constexpr const char* libraryDatabase =
        "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb";
    // The one library of the players that have no SQLite library.
    static constexpr const char* desktopLibrary = "iPod_Control/iTunes/iTunesDB";
    static constexpr const char* desktopLibraryOnlyRefusal = QT_TRANSLATE_NOOP(
        "PlayerFolder",
        "This player keeps its library only in iTunesDB, which Sorrel does not edit.");

    // How a refusal is worded: a sentence for an alert, a clause for a one-line error.
    enum class Wording { Sentence, Clause };
    // Why the folder, named as it was given, is no player; "" for a player.
    static std::string refusal(Verdict verdict, const std::string& folder, Wording wording);
    std::string refusal(const std::string& folder, Wording wording) const
    {
        return refusal(found, folder, wording);
    }

    Verdict verdict() const { return found; }
    bool isPlayer() const { return found == Verdict::Player; }
    // normalPath() of the folder examined.
    const std::string& path() const { return normal; }

private:
    PlayerFolder(std::string path, Verdict verdict);

    std::string normal;
    Verdict found;
};

} // namespace sorrel
