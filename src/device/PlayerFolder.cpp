// The folder checks and the path spelling shared by the window and the companion.
#include "device/PlayerFolder.h"

#include "device/iPodDetector.h"
#include "device/iPodDevice.h"
#include "util/Translate.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace sorrel {

namespace fs = std::filesystem;

PlayerFolder::PlayerFolder(std::string path, Verdict verdict)
    : normal(std::move(path))
    , found(verdict)
{
}

// Resolves the path in steps that each fall back on a weaker one: canonical() needs the folder to
// exist, absolute() only puts the working directory in front, and if that fails too the text is
// taken as given.
std::string PlayerFolder::normalPath(const std::string& folder)
{
    std::error_code error;
    fs::path path = fs::canonical(folder, error);
    if (error) {
        error.clear();
        path = fs::absolute(folder, error);
        if (error)
            path = folder;
        // canonical() has already removed "." and "..", so only the fallback needs this;
        // "/media/x/../ipod/" becomes "/media/ipod/" without a look at the disk.
        path = path.lexically_normal();
    }
    std::string spelt = path.string();
    // lexically_normal() keeps a trailing slash, so "/media/ipod/" is cut to "/media/ipod". The
    // size test keeps the root "/" from becoming empty.
    while (spelt.size() > 1 && spelt.back() == '/')
        spelt.pop_back();
    return spelt;
}

// The tests run from the most basic to the most specific and the first that fails decides, so each
// may rely on those before it.
PlayerFolder PlayerFolder::examine(const std::string& folder)
{
    std::string path = normalPath(folder);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A status that could not be read at all counts as not existing, so such a folder is Missing
    // as well.
    if (!fs::exists(status))
        return {std::move(path), Verdict::Missing};
    if (!fs::is_directory(status))
        return {std::move(path), Verdict::NotAFolder};
    // The detector's own tests, so that a folder opened by hand is judged as a mounted volume.
    if (!iPodDetector::IsPodDevicePath(path))
        return {std::move(path), Verdict::NoControlFolder};
    if (!iPodDetector::IsSupportedDevice(iPodDevice(path))) {
        // symlink_status() looks at the entry itself, so a link named iTunesDB counts even if its
        // target is gone. The answer is worked out before path is moved into the result.
        const bool desktopOnly =
            fs::exists(fs::symlink_status(fs::path(path) / desktopLibrary, error));
        return {std::move(path), desktopOnly ? Verdict::DesktopLibraryOnly : Verdict::NoLibrary};
    }
    return {std::move(path), Verdict::Player};
}

std::string PlayerFolder::refusal(Verdict verdict, const std::string& folder, Wording wording)
{
    const bool sentence = wording == Wording::Sentence;
    switch (verdict) {
    case Verdict::Player:
        return {};
    case Verdict::Missing:
        return fill(sentence
                        ? translate("PlayerFolder", "The folder \u201c%1\u201d does not exist.")
                        : translate("PlayerFolder", "no such folder: %1"),
                    {folder});
    case Verdict::NotAFolder:
        return fill(sentence ? translate("PlayerFolder", "\u201c%1\u201d is not a folder.")
                             : translate("PlayerFolder", "not a folder: %1"),
                    {folder});
    case Verdict::NoControlFolder:
        return fill(sentence
                        ? translate("PlayerFolder", "The folder \u201c%1\u201d does not hold a "
                                                    "player: it has no iPod_Control folder.")
                        : translate("PlayerFolder", "%1 holds no player: there is no "
                                                    "iPod_Control folder in it"),
                    {folder});
    case Verdict::DesktopLibraryOnly:
        // This text names no folder and is the same in both wordings.
        return translate("PlayerFolder", desktopLibraryOnlyRefusal);
    case Verdict::NoLibrary:
        break;
    }
    // Reached only for NoLibrary. The switch has no default, so a compiler that checks enum
    // switches can point out a verdict added later.
    return fill(sentence
                    ? translate("PlayerFolder", "The folder \u201c%1\u201d does not hold a "
                                                "supported player: it has no library "
                                                "database (%2).")
                    : translate("PlayerFolder", "%1 holds no supported player: there is no %2"),
                {folder, libraryDatabase});
}

} // namespace sorrel
