// Grouping records by match key, listing the duplicates and marking all copies but one.
#include "finder/DuplicateSearch.h"

#include "device/iMobileDevice.h"
#include "finder/SoundComparison.h"
#include "platform/ParallelWork.h"
#include "util/Translate.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <limits>
#include <optional>
#include <utility>

namespace sorrel {

namespace {

// Forwards "k of n" only when the bar would move by a visible step (and always for the last
// unit), so that a pass over 100,000 records sends a few hundred reports, not 100,000.
class ProgressPacer {
public:
    // The step is the whole quotient of units by stepsPerPass, raised to at least 1. For 1,200
    // units it is 2, so 1, 3, 5... are sent and then 1,200 as the last unit; for 300 units the
    // quotient is 0 and each unit is sent.
    ProgressPacer(ProgressSink& progress, size_t units)
        : sink(progress)
        , total(units)
        , step(std::max<size_t>(1, units / stepsPerPass))
    {
    }

    // Expects rising counts that start at 1 and end at the total; a repeated or lower count is
    // mostly dropped.
    void report(size_t current)
    {
        if (current < next && current != total)
            return;
        next = current + step;
        sink.updateProgress(clamp(current), clamp(total));
    }

private:
    static constexpr size_t stepsPerPass = 500;

    // Totals beyond the 32-bit range are scaled down; the ratio is what the bar shows.
    int32_t clamp(size_t units) const
    {
        // Both numbers go through the same scaling, so their ratio survives. With a total of
        // 4,294,967,294 (twice the limit), 2,147,483,647 units become 1,073,741,823 and the total
        // becomes the limit itself. Dividing first keeps the product within the 32-bit range as
        // long as units do not exceed the total.
        constexpr auto limit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
        if (total <= limit)
            return static_cast<int32_t>(units);
        return static_cast<int32_t>(static_cast<double>(units) / static_cast<double>(total) *
                                    static_cast<double>(limit));
    }

    ProgressSink& sink;
    size_t total;
    size_t step;
    // Zero lets the first report through, whatever the step.
    size_t next = 0;
};

bool lessIgnoringAsciiCase(const std::string& left, const std::string& right)
{
    // Going through unsigned char makes bytes above 127 sort after ASCII whether or not plain char
    // is signed, and leaves the bytes of UTF-8 text unchanged. No locale takes part, so the order
    // is the same on every machine.
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
    };
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [&](char a, char b) { return fold(a) < fold(b); });
}

// The match key of every record, in the records' order. The keys only read the records, so
// they are made in slices on a few threads: they are about half of the first pass.
std::vector<std::string> keysOf(const std::vector<TrackRecordPtr>& records,
                                const MatchCriteria& criteria)
{
    std::vector<std::string> keys(records.size());
    ParallelWork::inSlices(records.size(), 8192, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            if (records[k])
                keys[k] = keyForTrack(*records[k], criteria);
        }
    });
    return keys;
}

// First pass. clearChecks false leaves the records untouched, for a caller that removed their
// "checked" values before.
bool groupRecords(const std::vector<TrackRecordPtr>& records, DuplicateGroups& duplicateSongs,
                  ProgressSink& progress, bool clearChecks)
{
    const size_t n = records.size();
    // The one key of each record in this search: folding, if asked for, happens here. The
    // keys do not read the marks that the loop below clears.
    std::vector<std::string> keys = keysOf(records, duplicateSongs.criteria());
    duplicateSongs.reserve(n);
    ProgressPacer pacer(progress, n);
    for (size_t k = 0; k < n; ++k) {
        if (progress.isCanceled())
            return false;
        pacer.report(k + 1);
        const TrackRecordPtr& record = records[k];
        if (!record)
            continue;
        if (clearChecks)
            record->remove(TrackKey::checked);
        duplicateSongs.add(std::move(keys[k]), record);
    }
    if (duplicateSongs.criteria().useLength)
        duplicateSongs.splitByLength();
    return true;
}

// Second pass.
bool listDuplicates(DuplicateGroups& duplicateSongs, std::vector<std::string>& duplicates,
                    ProgressSink& progress)
{
    const size_t m = duplicateSongs.size();
    ProgressPacer pacer(progress, m);
    std::vector<size_t> listed;
    size_t listedRecords = 0;
    for (size_t k = 0; k < m; ++k) {
        if (progress.isCanceled())
            return false;
        pacer.report(k + 1);
        const size_t size = duplicateSongs.groupAt(k).size();
        if (size > 1) {
            listed.push_back(k);
            listedRecords += size;
        }
    }
    // Stable: groups whose keys differ only in case keep the order in which they appeared.
    std::stable_sort(listed.begin(), listed.end(), [&](size_t a, size_t b) {
        return lessIgnoringAsciiCase(duplicateSongs.keyAt(a), duplicateSongs.keyAt(b));
    });
    // The pids are appended, so whatever the caller's list already holds is counted in and kept.
    duplicates.reserve(duplicates.size() + listedRecords);
    // The pids go out group by group in the order stored below; ListingCursor relies on both
    // orders being the same. Records are never null here, since the first pass skips null ones.
    for (const size_t position : listed) {
        for (const TrackRecordPtr& record : duplicateSongs.groupAt(position))
            duplicates.emplace_back(record->pid());
    }
    // Handed over last, because the loop above still reads it. A cancelled pass returns earlier
    // and leaves the previous listing in place.
    duplicateSongs.setListedOrder(std::move(listed));
    return true;
}

// The slower way to a mark, for identifiers that the listing cursor does not meet. It shares
// keptSongs with the direct way, so both agree on the keeper of a group.
bool markFor(const TrackRecord& record, const DuplicateGroups& duplicateSongs, const LostPids& lost,
             KeptSongs& keptSongs)
{
    if (lost.count(record.pid()) > 0)
        return true;
    const std::string key =
        duplicateSongs.groupKeyOf(record, keyForTrack(record, duplicateSongs.criteria()));
    // This test must come before isKeeper, which answers false for a group of one: without it the
    // only copy of a song would be marked.
    if (duplicateSongs.find(key).size() < 2)
        return false;
    return !isKeeper(record, key, duplicateSongs, keptSongs, &lost);
}

// Walks the records of the listed groups in listing order. The marking's identifiers follow
// that order (the duplicates come first in the table), so each one is met here without a
// look-up by pid or by key.
class ListingCursor {
public:
    explicit ListingCursor(const DuplicateGroups& groups)
        : duplicateSongs(groups)
    {
        enterGroup();
    }

    // Whether the identifier is the record under the cursor.
    bool at(const std::string& id) const { return member != group.end() && (*member)->pid() == id; }
    // Valid only after at() has answered true; past the last group there is no record to refer to.
    const TrackRecordPtr& record() const { return *member; }
    const std::string& key() const
    {
        // enterGroup has already moved next past the current group, hence the 1 taken off. A group
        // must have been entered, or the subtraction would wrap round.
        return duplicateSongs.keyAt(duplicateSongs.listedOrder()[next - 1]);
    }
    const DuplicateGroups::Group& currentGroup() const { return group; }

    // Call only while a record is under the cursor. With groups of two and three, the second call
    // enters the second group and the fifth leaves the cursor at the end.
    void advance()
    {
        if (++member == group.end())
            enterGroup();
    }

private:
    void enterGroup()
    {
        const auto& order = duplicateSongs.listedOrder();
        if (next < order.size()) {
            group = duplicateSongs.groupAt(order[next++]);
            member = group.begin();
        } else {
            // Group and member are reset together, since at() compares member with the end of this
            // very group; from here on it answers false for every identifier.
            group = DuplicateGroups::Group();
            member = group.end();
        }
    }

    const DuplicateGroups& duplicateSongs;
    size_t next = 0;
    DuplicateGroups::Group group;
    DuplicateGroups::Group::iterator member;
};

} // namespace

namespace {

// The search stage after its first pass.
bool searchGroups(DuplicateGroups& duplicateSongs, std::vector<std::string>& duplicates,
                  ProgressSink& progress, SoundSource* sound, FinderResults* soundResults)
{
    const MatchCriteria& criteria = duplicateSongs.criteria();
    if (sound && soundResults && (criteria.useSound || criteria.soundOnly)) {
        soundStage(duplicateSongs, *sound, *soundResults, progress);
        SoundCancelTaken rest(progress, *soundResults);
        progress.startTask(sortingMessage, false);
        return listDuplicates(duplicateSongs, duplicates, rest);
    }
    progress.startTask(sortingMessage, false);
    return listDuplicates(duplicateSongs, duplicates, progress);
}

} // namespace

bool searchStage(const std::vector<TrackRecordPtr>& records, DuplicateGroups& duplicateSongs,
                 std::vector<std::string>& duplicates, ProgressSink& progress, SoundSource* sound,
                 FinderResults* soundResults)
{
    progress.startTask(findingMessage, false);
    if (!groupRecords(records, duplicateSongs, progress, true) || progress.isCanceled())
        return false;
    return searchGroups(duplicateSongs, duplicates, progress, sound, soundResults);
}

void soundStage(DuplicateGroups& duplicateSongs, SoundSource& sound, FinderResults& results,
                ProgressSink& progress)
{
    // Lost tracks have no file to read, so they are kept out of the copies; the file check must
    // therefore have filled lostSongs before this runs.
    const LostPids lost(results.lostSongs.begin(), results.lostSongs.end());
    std::vector<TrackRecordPtr> copies;
    for (size_t k = 0; k < duplicateSongs.size(); ++k) {
        const DuplicateGroups::Group group = duplicateSongs.groupAt(k);
        if (group.size() < 2)
            continue;
        for (const TrackRecordPtr& record : group) {
            if (lost.count(record->pid()) == 0)
                copies.push_back(record);
        }
    }
    auto readings = std::make_shared<SoundReadings>();
    // Returning before the split keeps the groups whole, and results.sound stays unset, which
    // soundEvidence takes as "no comparison".
    if (!sound.read(copies, *readings, progress)) {
        results.soundCanceled = true;
        return;
    }
    const bool soundOnly = duplicateSongs.criteria().soundOnly;
    // In a search by sound alone, a copy without a usable reading has nothing else to match on and
    // gets its own group, and lengths limit what is compared. Otherwise such a copy stays with the
    // group its key gave it.
    duplicateSongs.splitBySound(*readings, soundOnly, soundOnly);
    results.sound = std::move(readings);
}

void soundEvidence(FinderResults& results)
{
    // Cleared before the early return, so that values from an earlier run do not outlive a search
    // without sound.
    results.similarity.clear();
    if (!results.sound)
        return;
    const DuplicateGroups& groups = *results.duplicateSongs;
    const SoundReadings& readings = *results.sound;
    const auto readingOf = [&readings](const TrackRecord& record) -> const SoundReading* {
        const auto found = readings.find(std::string(record.pid()));
        return found != readings.end() && found->second.usable() ? &found->second : nullptr;
    };
    for (const size_t position : groups.listedOrder()) {
        // A group whose copies are all lost has no entry here, because keeperFor stores nothing
        // when it finds no keeper.
        const auto kept = results.keptSongs.find(groups.keyAt(position));
        if (kept == results.keptSongs.end() || !kept->second)
            continue;
        const SoundReading* keeper = readingOf(*kept->second);
        if (!keeper)
            continue;
        for (const TrackRecordPtr& copy : groups.groupAt(position)) {
            // The kept copy is recognised by pointer and skipped; a copy without a usable reading
            // simply gets no entry.
            const SoundReading* reading = copy == kept->second ? nullptr : readingOf(*copy);
            if (!reading)
                continue;
            if (const auto similarity = soundSimilarity(keeper->print, reading->print))
                results.similarity.emplace(std::string(copy->pid()), *similarity);
        }
    }
}

bool markingStage(const std::vector<std::string>& ids, const TrackMap& allTracks,
                  const DuplicateGroups& duplicateSongs, const std::vector<std::string>& lostSongs,
                  KeptSongs& keptSongs, ProgressSink& progress)
{
    if (!progress.isCanceled())
        progress.startTask(checkingMessage, false);
    const size_t n = ids.size();
    ProgressPacer pacer(progress, n);
    ListingCursor listing(duplicateSongs);
    const LostPids lost(lostSongs.begin(), lostSongs.end());
    for (size_t k = 0; k < n; ++k) {
        // The cursor's record is the one allTracks holds under the identifier: the groups
        // were made from that map's records.
        const bool listed = listing.at(ids[k]);
        // An identifier that is not under the cursor leaves the cursor where it is, waiting for
        // its record, and is looked up in the map. One that the map does not know gives null and
        // is passed over, though it still counts as progress.
        const TrackRecordPtr record = listed ? listing.record() : allTracks.find(ids[k]);
        if (progress.isCanceled())
            return false;
        pacer.report(k + 1);
        if (listed) {
            // A lost copy is marked without choosing a keeper. For the others keeperFor ranks the
            // group once and then answers from keptSongs, so exactly one copy with its file stays
            // unmarked.
            const bool mark = lost.count(record->pid()) > 0 ||
                              record != keeperFor(listing.key(), listing.currentGroup(), keptSongs,
                                                  &lost, duplicateSongs.criteria().keepBy);
            record->setBoolean(TrackKey::checked, mark);
            listing.advance();
        } else if (record) {
            record->setBoolean(TrackKey::checked,
                               markFor(*record, duplicateSongs, lost, keptSongs));
        }
    }
    return true;
}

std::vector<std::string> listedTracks(const std::vector<std::string>& duplicates,
                                      const std::vector<std::string>& lostSongs)
{
    std::vector<std::string> tracks;
    tracks.reserve(duplicates.size() + lostSongs.size());
    // The duplicates must come first and in their own order, or the marking loses its direct way
    // through the listing and falls back to look-ups.
    tracks.insert(tracks.end(), duplicates.begin(), duplicates.end());
    tracks.insert(tracks.end(), lostSongs.begin(), lostSongs.end());
    return tracks;
}

std::string statusText(const std::vector<std::string>& tracks,
                       const std::vector<std::string>& duplicates,
                       const std::vector<std::string>& lostSongs)
{
    if (tracks.empty())
        return {};
    // The first number counts all copies, kept ones included: one group of three and two lost
    // tracks give "3 duplicates, 2 losts found." before translation.
    return "  " + fill(translate("DuplicateSearch", "%1 duplicates, %2 losts found."),
                       {std::to_string(duplicates.size()), std::to_string(lostSongs.size())});
}

bool isDuplicatedTrack(const TrackRecord& record, const DuplicateGroups& duplicateSongs)
{
    const std::string key = keyForTrack(record, duplicateSongs.criteria());
    // groupKeyOf turns the match key into the key of the part that holds the record after a split.
    // An unknown key finds an empty group, so the answer is false.
    return duplicateSongs.find(duplicateSongs.groupKeyOf(record, key)).size() > 1;
}

bool isLostTrack(const TrackRecord& record, const std::vector<std::string>& lostSongs)
{
    // Walks the whole list for each question; the stages above build a LostPids set instead,
    // because they ask once per record.
    return std::find(lostSongs.begin(), lostSongs.end(), record.pid()) != lostSongs.end();
}

namespace {

// The file stage up to its check: the listing, made here unless given, and the cancel point
// after it. Null when cancelled.
const MusicFolders* listForFileStage(const iMobileDevice& device, ProgressSink& progress,
                                     const MusicFolders* listed,
                                     std::optional<MusicFolders>& listing)
{
    progress.startTask(findingMessage, true);
    if (!listed)
        listed = &listing.emplace(
            MusicFolders::list(device.fullPath(std::string()), device.iTunesControlPath()));
    return progress.isCanceled() ? nullptr : listed;
}

void takeFileCheck(FinderResults& results, PlayerFileCheck check)
{
    results.files = std::move(check);
    results.lostSongs = results.files.lostSongs;
}

} // namespace

bool fileStage(const std::vector<TrackRecordPtr>& records, const iMobileDevice* device,
               FinderResults& results, ProgressSink& progress, const MusicFolders* listed)
{
    if (!device)
        return true;
    std::optional<MusicFolders> listing;
    listed = listForFileStage(*device, progress, listed, listing);
    if (!listed)
        return false;
    takeFileCheck(results, checkPlayerFiles(records, *listed));
    return true;
}

FinderResults findAndMark(const TrackMap& allTracks, const MatchCriteria& criteria,
                          ProgressSink& progress, const iMobileDevice* device, SoundSource* sound,
                          const MusicFolders* listed)
{
    FinderResults results;
    results.duplicateSongs = std::make_shared<DuplicateGroups>(criteria);
    const std::vector<TrackRecordPtr>& records = allTracks.records();
    // The same cancel points as behind the sheet: each stage's own, then one where each
    // stage hands over.
    std::optional<MusicFolders> listing;
    if (device) {
        listed = listForFileStage(*device, progress, listed, listing);
        if (!listed) {
            results.canceled = true;
            return results;
        }
    }
    // The file check reads only the records' pids and locations, so it runs beside the first
    // pass once nothing writes to the records any more; the sound comparison and the listing
    // of the groups wait for its lost tracks.
    for (const TrackRecordPtr& record : records) {
        if (record)
            record->remove(TrackKey::checked);
    }
    std::future<PlayerFileCheck> fileCheck;
    if (device)
        fileCheck = std::async(std::launch::async,
                               [&records, listed] { return checkPlayerFiles(records, *listed); });
    progress.startTask(findingMessage, false);
    const bool grouped = groupRecords(records, *results.duplicateSongs, progress, false);
    if (fileCheck.valid())
        takeFileCheck(results, fileCheck.get());
    if (!grouped || progress.isCanceled() ||
        !searchGroups(*results.duplicateSongs, results.duplicates, progress, sound, &results) ||
        SoundCancelTaken(progress, results).isCanceled()) {
        results.canceled = true;
        return results;
    }
    results.tracks = listedTracks(results.duplicates, results.lostSongs);
    if (results.tracks.empty())
        return results;
    SoundCancelTaken rest(progress, results);
    if (!markingStage(results.tracks, allTracks, *results.duplicateSongs, results.lostSongs,
                      results.keptSongs, rest) ||
        rest.isCanceled()) {
        results.canceled = true;
        results.tracks.clear();
        return results;
    }
    soundEvidence(results);
    return results;
}

} // namespace sorrel
