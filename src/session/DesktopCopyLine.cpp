// The counts and sentences about the desktop application's copy of the library.
#include "session/DesktopCopyLine.h"

#include "library/DesktopLibraryCopy.h"
#include "library/TrackMap.h"
#include "library/iPodLoader.h"

namespace sorrel {

namespace {

constexpr const char* theCopy = "The computer's copy of this library";

std::string willComeBack(int64_t listed, const char* which)
{
    const bool one = listed == 1;
    return std::string(theCopy) + " lists " + std::to_string(listed) + " of the " + which +
           (one ? " tracks; syncing will bring it back without its file."
                : " tracks; syncing will bring them back without their files.");
}

} // namespace

DesktopCopyCount DesktopCopyCount::of(const DesktopLibraryCopy& copy,
                                      const std::vector<std::string_view>& pids,
                                      const TrackMap& library)
{
    DesktopCopyCount count;
    count.found = copy.found();
    count.readable = copy.readable();
    if (!count.readable)
        return count;
    count.tracks = static_cast<int64_t>(copy.trackCount());
    for (const std::string_view pid : pids)
        count.listed += copy.lists(pid) ? 1 : 0;
    for (const int64_t id : copy.trackIDs())
        count.onlyInCopy += library.contains(std::to_string(id)) ? 0 : 1;
    return count;
}

DeletedTracksInCopy DeletedTracksInCopy::of(const iPodLoader& loader)
{
    DeletedTracksInCopy deleted;
    const DesktopLibraryCopy& copy = loader.desktopCopy();
    const TrackMap& records = *loader.allTracks();
    for (const std::string& pid : loader.lastDeletionReport().deletedIDs) {
        if (!copy.lists(pid))
            continue;
        if (TrackRecordPtr record = records.find(pid))
            deleted.tracks.push_back(std::move(record));
    }
    DesktopCopyCount count;
    count.found = copy.found();
    count.readable = copy.readable();
    count.listed = static_cast<int64_t>(deleted.tracks.size());
    deleted.sentence = DesktopCopyLine::aboutDeleted(count);
    return deleted;
}

std::string DeletedTracksInCopy::plainList() const
{
    std::string lines;
    for (const TrackRecordPtr& record : tracks) {
        const auto field = [&](TrackKey key) {
            return std::string(record->text(key).value_or(std::string_view()));
        };
        lines += field(TrackKey::title) + " \u2014 " + field(TrackKey::artist) + " \u2014 " +
                 field(TrackKey::album) + "\n";
    }
    return lines;
}

namespace DesktopCopyLine {

std::string aboutChecked(const DesktopCopyCount& count)
{
    if (count.found && !count.readable)
        return std::string(theCopy) + " could not be read.";
    std::string line;
    if (count.listed > 0)
        line = willComeBack(count.listed, "checked");
    if (count.onlyInCopy > 0) {
        if (!line.empty())
            line += " ";
        line += std::string("It lists ") + std::to_string(count.onlyInCopy) +
                (count.onlyInCopy == 1 ? " track" : " tracks") +
                " that the player's library does not have.";
        if (count.listed == 0)
            line.replace(0, 2, theCopy);
    }
    return line;
}

std::string aboutDeleted(const DesktopCopyCount& count)
{
    if (count.listed == 0)
        return {};
    return willComeBack(count.listed, "deleted") + " Delete " +
           (count.listed == 1 ? "it" : "them") + " in the desktop music application too.";
}

} // namespace DesktopCopyLine

} // namespace sorrel
