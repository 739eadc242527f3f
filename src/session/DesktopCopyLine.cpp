// The counts and sentences about the desktop application's copy of the library.
#include "session/DesktopCopyLine.h"

#include "library/DesktopLibraryCopy.h"
#include "library/TrackMap.h"
#include "library/iPodLoader.h"
#include "util/Translate.h"

#include <algorithm>
#include <climits>

namespace sorrel {

namespace {

// Narrows a count to the int that translate takes for its plural forms: a negative count becomes
// 0, and 3000000000 becomes INT_MAX (2147483647) instead of wrapping.
int clamped(int64_t n)
{
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT_MAX));
}

} // namespace

// Asks two questions in opposite directions: which of the given pids the copy lists, and which of
// the copy's tracks the library lacks. A pid given twice is counted twice, so the caller passes
// each one once.
DesktopCopyCount DesktopCopyCount::of(const DesktopLibraryCopy& copy,
                                      const std::vector<std::string_view>& pids,
                                      const TrackMap& library)
{
    DesktopCopyCount count;
    count.found = copy.found();
    count.readable = copy.readable();
    // An unreadable copy leaves the three numbers at 0; aboutChecked tells that case from an empty
    // copy by the two flags alone.
    if (!count.readable)
        return count;
    count.tracks = static_cast<int64_t>(copy.trackCount());
    for (const std::string_view pid : pids)
        count.listed += copy.lists(pid) ? 1 : 0;
    // The copy gives its ids as numbers while the library is looked up by text, so id 42 is sought
    // as "42".
    for (const int64_t id : copy.trackIDs())
        count.onlyInCopy += library.contains(std::to_string(id)) ? 0 : 1;
    return count;
}

// Goes through the pids of the loader's last deletion in their order and keeps those that the copy
// lists, then has the sentence made from their number.
DeletedTracksInCopy DeletedTracksInCopy::of(const iPodLoader& loader)
{
    DeletedTracksInCopy deleted;
    const DesktopLibraryCopy& copy = loader.desktopCopy();
    const TrackMap& records = *loader.allTracks();
    for (const std::string& pid : loader.lastDeletionReport().deletedIDs) {
        if (!copy.lists(pid))
            continue;
        // A pid without a record is left out, so the number in the sentence always equals the
        // length of the list.
        if (TrackRecordPtr record = records.find(pid))
            deleted.tracks.push_back(std::move(record));
    }
    // Only what is known here is filled in; tracks and onlyInCopy stay 0, which is harmless
    // because aboutDeleted reads nothing but listed.
    DesktopCopyCount count;
    count.found = copy.found();
    count.readable = copy.readable();
    count.listed = static_cast<int64_t>(deleted.tracks.size());
    deleted.sentence = DesktopCopyLine::aboutDeleted(count);
    return deleted;
}

// An absent field becomes empty text and its dashes stay, so each line keeps the same three
// places. Every line, the last one too, ends with a newline.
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

// The unreadable copy is told first and alone, since its counts are all 0. A copy that was not
// found also has zero counts and ends as "".
std::string aboutChecked(const DesktopCopyCount& count)
{
    if (count.found && !count.readable)
        return translate("DesktopCopyLine",
                         "The computer's copy of this library could not be read.");
    std::string line;
    if (count.listed > 0)
        line = translate("DesktopCopyLine",
                         "The computer's copy of this library lists %Ln of the checked tracks; "
                         "syncing will bring them back without their files.",
                         nullptr, clamped(count.listed));
    // The second sentence depends on the first: with 3 listed and 2 only in the copy it follows
    // after a space and begins with "It", while with 0 listed it stands alone and must name the
    // copy itself.
    if (count.onlyInCopy > 0) {
        const int onlyInCopy = clamped(count.onlyInCopy);
        line += count.listed == 0
                    ? translate("DesktopCopyLine",
                                "The computer's copy of this library lists %Ln tracks that the "
                                "player's library does not have.",
                                nullptr, onlyInCopy)
                    : " " + translate("DesktopCopyLine",
                                      "It lists %Ln tracks that the player's library does not "
                                      "have.",
                                      nullptr, onlyInCopy);
    }
    return line;
}

// Makes one sentence from listed alone; the flags are not looked at, since an absent or unreadable
// copy has nothing listed.
std::string aboutDeleted(const DesktopCopyCount& count)
{
    if (count.listed == 0)
        return {};
    return translate("DesktopCopyLine",
                     "The computer's copy of this library lists %Ln of the deleted tracks; "
                     "syncing will bring them back without their files. Delete them in the "
                     "desktop music application too.",
                     nullptr, clamped(count.listed));
}

} // namespace DesktopCopyLine

} // namespace sorrel
