// Lost tracks and unlisted files from one listing of the music folders.
#include "finder/PlayerFileCheck.h"

#include "util/CellText.h"
#include "util/Translate.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

namespace sorrel {

namespace {

// For a location the listing cannot speak for: whether the file system says that no regular
// file stands there. A failure to ask that is not "no such file" says nothing.
bool missingOnDisk(const MusicFolders& folders, std::string_view location)
{
    std::string path(location);
    const std::string& root = folders.mountPath();
    if (path.compare(0, root.size(), root) != 0 ||
        (path.size() > root.size() && path[root.size()] != '/')) {
        const size_t start = path.find_first_not_of('/');
        path = root + "/" + (start == std::string::npos ? std::string() : path.substr(start));
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return !S_ISREG(info.st_mode);
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace

std::string unlistedSummary(size_t count, uint64_t bytes)
{
    const int n = static_cast<int>(std::min<size_t>(count, INT_MAX));
    return fill(
        translate("PlayerFileCheck", "%Ln files (%1) on the player belong to no track", nullptr, n),
        {CellText::size(bytes)});
}

PlayerFileCheck checkPlayerFiles(const std::vector<TrackRecordPtr>& records,
                                 const MusicFolders& folders)
{
    PlayerFileCheck check;
    check.listed = folders.listed();
    check.error = folders.error();
    if (!check.listed)
        return check;

    const auto& listed = folders.folders();
    std::vector<std::vector<bool>> named(listed.size());
    for (size_t i = 0; i < listed.size(); ++i)
        named[i].assign(listed[i].entries.size(), false);

    bool anyLocation = false;
    for (const TrackRecordPtr& record : records) {
        if (!record)
            continue;
        const auto location = record->text(TrackKey::location);
        if (!location)
            continue; // no location: nothing tells where its file should be
        anyLocation = true;
        const MusicFolders::Place place = folders.find(*location);
        bool lost = false;
        if (place.state == MusicFolders::Place::State::Listed) {
            if (place.entry < 0) {
                lost = true;
            } else {
                const auto folder = static_cast<size_t>(place.folder);
                const auto entry = static_cast<size_t>(place.entry);
                named[folder][entry] = true;
                lost = listed[folder].entries[entry].kind != MusicFolders::Kind::RegularFile;
            }
        } else {
            lost = missingOnDisk(folders, *location);
        }
        if (lost)
            check.lostSongs.emplace_back(record->pid());
    }

    check.leftAlone = folders.leftAlone();
    std::vector<std::pair<int, int>> candidates;
    for (size_t i = 0; i < listed.size(); ++i) {
        const MusicFolders::Folder& folder = listed[i];
        if (!folder.listed) {
            check.leftAlone.push_back(LeftAloneEntry{folders.pathOf(static_cast<int>(i), -1),
                                                     FileKeptReason::CouldNotRemove,
                                                     "could not be read: " + folder.error});
            continue;
        }
        for (size_t j = 0; j < folder.entries.size(); ++j) {
            const MusicFolders::Entry& entry = folder.entries[j];
            if (entry.kind == MusicFolders::Kind::RegularFile) {
                if (!named[i][j])
                    candidates.emplace_back(static_cast<int>(i), static_cast<int>(j));
                continue;
            }
            const char* what = entry.kind == MusicFolders::Kind::Folder ? "a folder"
                               : entry.kind == MusicFolders::Kind::Link ? "a link"
                                                                        : "not a regular file";
            check.leftAlone.push_back(
                LeftAloneEntry{folders.pathOf(static_cast<int>(i), static_cast<int>(j)),
                               FileKeptReason::NotRegularFile, what});
        }
    }
    // Tracks without a single location mean that the locations could not be read, not that
    // every file belongs to no track.
    if (!anyLocation && !records.empty())
        candidates.clear();
    // Only the unlisted files are asked for their size: a few, not one per track.
    for (auto& file : folders.describe(candidates)) {
        if (file)
            check.unlisted.push_back(std::move(*file));
    }
    return check;
}

} // namespace sorrel
