// What the review table tells beside its cells: each row's group, why its keeper was kept,
// which groups would lose every copy, and the counts of the summary line.
#include "session/ReviewRows.h"

#include "device/iMobileDevice.h"
#include "finder/KeeperChoice.h"
#include "library/AudioFormat.h"
#include "library/TrackFields.h"
#include "util/CellText.h"
#include "util/Translate.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace sorrel {

namespace {

// The keeper's reason in English (for the companion's JSON) or in the user's language.
struct Wording {
    // When false the source text is used as it stands, without a look-up.
    bool translated = false;

    std::string operator()(const char* source,
                           std::initializer_list<std::string_view> values = {}) const
    {
        // The values go in after the translation, so a language may place %1 and %2 in its own
        // order.
        return fill(translated ? translate("ReviewRows", source) : std::string(source), values);
    }
};

// Translated plurals take an int, so a larger count stops at INT_MAX instead of turning negative.
int clampedCount(size_t n)
{
    return static_cast<int>(std::min<size_t>(n, INT_MAX));
}

// Keeps the reason readable when a record has no quality to show: the brackets in it are never
// empty.
std::string qualityOrUnknown(const TrackRecord& record, const Wording& say)
{
    std::string text = AudioFormat::qualityText(record);
    return text.empty() ? say(QT_TRANSLATE_NOOP("ReviewRows", "unknown quality")) : text;
}

// The store keeps 20 per star.
std::string ratingText(int32_t rating, const Wording& say)
{
    // A rating of 80 gives 4 stars and 20 gives "1 star"; 70 is no whole number of stars and is
    // told as "70 of 100". The translated form leaves singular and plural to the translation.
    const int stars = rating / 20;
    if (rating % 20 == 0) {
        if (say.translated)
            return translate("ReviewRows", "%n stars", nullptr, stars);
        return std::to_string(stars) + (stars == 1 ? " star" : " stars");
    }
    return say(QT_TRANSLATE_NOOP("ReviewRows", "%1 of 100"), {std::to_string(rating)});
}

} // namespace

// Works in two passes: the groups first, with a map from each pid to its group, then one row per
// listed track that looks itself up in that map. The tracks must end with the lost songs, because
// the split between the two parts is taken from the sizes.
void ReviewRows::rebuild(const std::vector<std::string>& tracks, const TrackMap& records,
                         const DuplicateGroups& groups, const std::vector<std::string>& lostSongs,
                         const iMobileDevice* player)
{
    clear();
    const LostPids lostPids(lostSongs.begin(), lostSongs.end());
    const KeeperRule rule = groups.criteria().keepBy;
    // Which listed group each duplicate belongs to, by pid.
    std::unordered_map<std::string_view, int> groupOfPid;
    for (const size_t position : groups.listedOrder()) {
        const DuplicateGroups::Group group = groups.groupAt(position);
        Group listed;
        listed.keeperReason = keeperReason(group, rule, &lostPids, true);
        // A plain pointer is enough, since the group's members share ownership of the same record.
        // It serves to recognise the keeper's row below.
        listed.keeper = group.empty() ? nullptr : keeperOf(group, &lostPids, rule).get();
        // The position the group will get once it is added below; rows refer to their group by it.
        const int ordinal = static_cast<int>(listedGroups.size());
        for (const TrackRecordPtr& member : group) {
            listed.members.push_back(member);
            // The keys are views of the pids in the records, which the members just stored keep
            // alive.
            groupOfPid.emplace(member->pid(), ordinal);
        }
        listedGroups.push_back(std::move(listed));
    }
    const std::unordered_map<std::string_view, bool> lost = [&] {
        std::unordered_map<std::string_view, bool> found;
        for (const std::string& pid : lostSongs)
            found.emplace(pid, true);
        return found;
    }();

    rows.reserve(tracks.size());
    std::vector<bool> groupSeen(listedGroups.size(), false);
    for (const std::string& pid : tracks) {
        Row row;
        row.record = records.find(pid);
        // With 10 tracks of which 3 are lost, indices 0 to 6 are the groups' rows and 7 to 9 the
        // lost part.
        const int index = static_cast<int>(rows.size());
        // The lost tracks follow the groups; a lost copy of a group is listed twice, and only
        // its row among the groups belongs to the group.
        const bool inLostPart = index >= static_cast<int>(tracks.size() - lostSongs.size());
        // Set in both parts, so a lost copy is marked among its group too, while the group's
        // number is given only in the first part.
        row.lost = lost.count(pid) > 0;
        if (const auto found = groupOfPid.find(pid); found != groupOfPid.end() && !inLostPart) {
            row.group = found->second;
            Group& group = listedGroups[static_cast<size_t>(row.group)];
            // The first row is fixed once and the last moves on with every member, so the two
            // bound the group as long as its rows stand next to each other.
            if (!groupSeen[static_cast<size_t>(row.group)]) {
                groupSeen[static_cast<size_t>(row.group)] = true;
                group.firstRow = index;
            }
            group.lastRow = index;
            row.keeper = row.record && row.record.get() == group.keeper;
        }
        // With a player the size is asked of the file itself, and a record without a location
        // counts 0. Without one the record's own size is used, with an unknown or negative size
        // taken as 0, since the field is unsigned.
        if (row.record && player) {
            const auto location = row.record->text(TrackKey::location);
            row.size = location && !location->empty()
                           ? player->getSizeOfItemAtPath(std::string(*location))
                           : 0;
        } else if (row.record) {
            row.size = static_cast<uint64_t>(
                std::max<int64_t>(0, TrackFields::sizeBytes(*row.record).value_or(0)));
        }
        rows.push_back(std::move(row));
    }
    // The counts are not made here; recount makes them when they are first asked for.
    stale = true;
}

void ReviewRows::clear()
{
    rows.clear();
    listedGroups.clear();
    counts = {};
    // Zero counts are already right for an empty table, so nothing needs recounting.
    stale = false;
}

// A row outside the table is answered with false, so callers need not check the range.
bool ReviewRows::isKeeper(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < rows.size() &&
           rows[static_cast<size_t>(row)].keeper;
}

bool ReviewRows::isLost(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < rows.size() &&
           rows[static_cast<size_t>(row)].lost;
}

// Gives -1 both for a row outside the table and for one without a group, such as those of the lost
// part; the methods below rely on that single test.
int ReviewRows::groupOf(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return -1;
    return rows[static_cast<size_t>(row)].group;
}

// A row without a group is its own range, so the caller can treat the result as a span of rows in
// either case.
std::pair<int, int> ReviewRows::groupRows(int row) const
{
    const int group = groupOf(row);
    if (group < 0)
        return {row, row};
    const Group& listed = listedGroups[static_cast<size_t>(group)];
    return {listed.firstRow, listed.lastRow};
}

bool ReviewRows::losesEveryCopy(int row) const
{
    const int group = groupOf(row);
    if (group < 0)
        return false;
    // The group's flag is set only in recount, so it has to run before the flag is read.
    recount();
    return listedGroups[static_cast<size_t>(group)].losesEveryCopy;
}

// Writes the sound's part of each tooltip: the similarity if there is one, otherwise the reason
// why the reading failed. The readings may be null, and then only similarities are told.
void ReviewRows::setSound(const std::unordered_map<std::string, double>& similarity,
                          const SoundReadings* readings)
{
    for (Row& row : rows) {
        // Cleared for every row first, so that no text of an earlier comparison stays.
        row.sound.clear();
        // A lost row's tooltip says only that its file is missing, so a text on its sound would
        // never show.
        if (!row.record || row.lost)
            continue;
        const std::string pid(row.record->pid());
        if (const auto found = similarity.find(pid); found != similarity.end()) {
            // Adding 0.5 before the cut rounds to the nearest percent: 0.876 becomes 88.1 and
            // shows 88, while 0.874 becomes 87.9 and shows 87.
            row.sound = fill(translate("ReviewRows", "sounds %1% like the kept copy"),
                             {std::to_string(static_cast<int>(found->second * 100.0 + 0.5))});
        } else if (readings) {
            const auto reading = readings->find(pid);
            // A copy without a reading, or with a usable one but no similarity, gets no text.
            if (reading != readings->end() && !reading->second.usable())
                row.sound = fill(translate("ReviewRows", "sound not compared: %1"),
                                 {reading->second.problem});
        }
    }
}

// The missing file comes before all else; otherwise the keeper's reason and the sound's text are
// joined, and a row with neither gives "".
std::string ReviewRows::toolTip(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return {};
    const Row& shown = rows[static_cast<size_t>(row)];
    if (shown.lost)
        return translate("ReviewRows", "file missing");
    // A row marked as keeper always has a group, since rebuild sets both together, so the index
    // below is valid.
    std::string text;
    // The reason is the rule's; once the user checked that copy, it no longer holds.
    if (shown.keeper && !(shown.record && shown.record->isChecked()))
        text = listedGroups[static_cast<size_t>(shown.group)].keeperReason;
    // The line break is added only when a reason stands before it.
    if (!shown.sound.empty())
        text += (text.empty() ? "" : "\n") + shown.sound;
    return text;
}

ReviewRows::Summary ReviewRows::summary() const
{
    recount();
    return counts;
}

// Brings the counts and the groups' flags up to date together, and only when they are stale, so
// the const getters can call it each time at little cost.
void ReviewRows::recount() const
{
    if (!stale)
        return;
    stale = false;
    counts = {};
    counts.tracks = rows.size();
    counts.groups = listedGroups.size();
    for (const Row& row : rows) {
        if (row.record && row.record->isChecked()) {
            ++counts.checked;
            counts.bytesToFree += row.size;
        }
    }
    // The test for members is needed because all_of is true for an empty range, which would count
    // a group without copies as losing them all.
    for (Group& group : listedGroups) {
        group.losesEveryCopy =
            !group.members.empty() &&
            std::all_of(group.members.begin(), group.members.end(),
                        [](const TrackRecordPtr& member) { return member->isChecked(); });
        if (group.losesEveryCopy)
            ++counts.groupsLosingEveryCopy;
    }
}

// Works from the given numbers alone; an empty table gives "" instead of a line of zeros.
std::string ReviewRows::summaryText(const Summary& summary)
{
    if (summary.tracks == 0)
        return {};
    const std::string dot = " \u00b7 ";
    // Two steps fill the first part: translate puts the total into %Ln and picks the plural by it,
    // then fill puts the checked count into %1, as in "3 of 10 tracks checked".
    std::string text =
        fill(translate("ReviewRows", "%1 of %Ln tracks checked", nullptr,
                       clampedCount(summary.tracks)),
             {CellText::count(summary.checked)}) +
        dot + fill(translate("ReviewRows", "%1 to free"), {CellText::size(summary.bytesToFree)}) +
        dot + translate("ReviewRows", "%Ln groups", nullptr, clampedCount(summary.groups));
    // The warning is added only when some group has all its copies checked.
    if (summary.groupsLosingEveryCopy > 0)
        text += dot + translate("ReviewRows", "%Ln songs would lose every copy", nullptr,
                                clampedCount(summary.groupsLosingEveryCopy));
    return text;
}

// Chooses the keeper again from the same group, lost pids and rule, then compares its rank with
// the other copies to find which step decided: the rule, the plays or the date added. An empty
// group, or one without a keeper, gives "".
std::string ReviewRows::keeperReason(const DuplicateGroups::Group& group, KeeperRule rule,
                                     const LostPids* lost, bool inUserLanguage)
{
    const Wording say{inUserLanguage};
    if (group.empty())
        return {};
    const TrackRecordPtr& keeper = keeperOf(group, lost, rule);
    if (!keeper)
        return {};
    const KeeperRank rank = keeperRank(*keeper, rule);
    // Each tie flag is raised if at least one other copy matches the keeper up to that step, so
    // the closest rival decides which reason is given.
    bool ruleTied = false;
    bool playsTied = false;
    bool allTied = false;
    bool compared = false;
    std::vector<std::string> others;
    for (const TrackRecordPtr& copy : group) {
        // Lost copies are passed over, since the keeper did not win against them by its rank.
        if (copy == keeper || (lost && lost->count(copy->pid()) > 0))
            continue;
        compared = true;
        const KeeperRank other = keeperRank(*copy, rule);
        // Each quality is named once, in the group's order: three other copies of which two share
        // a quality give two entries.
        if (std::string text = qualityOrUnknown(*copy, say);
            std::find(others.begin(), others.end(), text) == others.end())
            others.push_back(std::move(text));
        // A copy that differs here was settled by the rule, so its plays and date say nothing
        // about the choice.
        if (other.first != rank.first)
            continue;
        ruleTied = true;
        if (other.plays != rank.plays)
            continue;
        playsTied = true;
        if (other.addedBefore == rank.addedBefore)
            allTied = true;
    }
    // No other copy had its file, so no rank decided anything.
    if (!compared)
        return say(QT_TRANSLATE_NOOP("ReviewRows", "kept: the only copy with its file"));
    // A rule that could not tell the copies apart leaves the choice to the plays and dates.
    if (!ruleTied && rule == KeeperRule::BestQuality) {
        std::string list;
        for (size_t i = 0; i < others.size(); ++i)
            list += (i == 0 ? "" : ", ") + others[i];
        return say(QT_TRANSLATE_NOOP("ReviewRows", "kept: best quality (%1; the others %2)"),
                   {qualityOrUnknown(*keeper, say), list});
    }
    // Given only when no other copy shares the keeper's rank under the rule; a shared top rating
    // falls through to the plays and dates.
    if (!ruleTied && rule == KeeperRule::HighestRated)
        return say(QT_TRANSLATE_NOOP("ReviewRows", "kept: highest rated (%1)"),
                   {ratingText(keeperRating(*keeper), say)});
    // Must be asked before playsTied, which is also set whenever everything ties.
    if (allTied)
        return say(QT_TRANSLATE_NOOP("ReviewRows", "kept: first listed (tie)"));
    if (playsTied)
        return say(QT_TRANSLATE_NOOP("ReviewRows", "kept: earliest added (%1)"),
                   {CellText::day(keeperAddedDate(*keeper))});
    // What remains is a choice by plays: copies equal under the rule with 12 and 7 plays give
    // "kept: most plays (12)". A rule other than the two named above also ends here when it did
    // not tie.
    return say(QT_TRANSLATE_NOOP("ReviewRows", "kept: most plays (%1)"),
               {std::to_string(keeperPlayCount(*keeper))});
}

} // namespace sorrel
