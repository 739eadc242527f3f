// The search and marking work as plain functions over records and a progress sink; the
// protocol-driven finder, the command-line companion and the benchmarks all run these.
#pragma once

#include <QtGlobal>

#include "finder/DuplicateGroups.h"
#include "finder/FinderResults.h"
#include "finder/KeeperChoice.h"
#include "finder/MatchKey.h"
#include "finder/SoundSource.h"
#include "library/TrackMap.h"
#include "library/TrackRecord.h"
#include "progress/TaskProtocol.h"

#include <string>
#include <vector>

namespace sorrel {

class iMobileDevice;

inline constexpr const char* findingMessage =
    QT_TRANSLATE_NOOP("Progress", "Finding duplicates and losts...");
inline constexpr const char* sortingMessage =
    QT_TRANSLATE_NOOP("Progress", "Sorting duplicates...");
inline constexpr const char* checkingMessage =
    QT_TRANSLATE_NOOP("Progress", "Checking tracks should be deleted....");
inline constexpr const char* searchStartStatus =
    QT_TRANSLATE_NOOP("Progress", "  Finding duplicated and lost tracks...");

// The search stage. First pass: removes every record's "checked" value and files it under its
// key in duplicateSongs (which keeps its criteria), then cuts its groups by length when the
// criteria ask for it. Second pass: lists the pid of every record
// of a group of two or more in duplicates, the groups ordered by key without regard to ASCII
// case (ties in order of first appearance), each group's records in load order. Answers false
// when cancelled; the containers are then partly filled.
// With a sound source and the criteria asking for it, the copies are compared by sound between
// the two passes (see soundStage).
bool searchStage(const std::vector<TrackRecordPtr>& records, DuplicateGroups& duplicateSongs,
                 std::vector<std::string>& duplicates, ProgressSink& progress,
                 SoundSource* sound = nullptr, FinderResults* soundResults = nullptr);

// Reads the sound of the copies of every group of two or more (every record with a file when
// the search is by sound alone) and splits the groups by it. A cancel leaves the groups as
// they were and sets soundCanceled; the search goes on without the sound.
void soundStage(DuplicateGroups& duplicateSongs, SoundSource& sound, FinderResults& results,
                ProgressSink& progress);

// After the marking: each listed copy's similarity to its group's kept copy.
void soundEvidence(FinderResults& results);

// The file check that opens the search stage: lists the player's music folders once, fills
// lostSongs with the tracks whose file is gone and files with the unlisted files. Does nothing
// without a device. Answers false when cancelled.
// listed, when given, is a listing of the device's music folders made just before.
bool fileStage(const std::vector<TrackRecordPtr>& records, const iMobileDevice* device,
               FinderResults& results, ProgressSink& progress,
               const MusicFolders* listed = nullptr);

// The marking stage: gives every listed record its "checked" value, true for lost tracks and
// for every copy but the keeper of its group. duplicateSongs must have been made from the
// records of allTracks: identifiers that follow its listing are reached through it, others are
// found in allTracks. Answers false when cancelled; records after the cancel keep whatever
// they had.
bool markingStage(const std::vector<std::string>& ids, const TrackMap& allTracks,
                  const DuplicateGroups& duplicateSongs, const std::vector<std::string>& lostSongs,
                  KeptSongs& keptSongs, ProgressSink& progress);

// The rows of the table: the duplicates followed by the lost tracks.
std::vector<std::string> listedTracks(const std::vector<std::string>& duplicates,
                                      const std::vector<std::string>& lostSongs);

// The status line after a stage: the counts while tracks are listed, else "".
std::string statusText(const std::vector<std::string>& tracks,
                       const std::vector<std::string>& duplicates,
                       const std::vector<std::string>& lostSongs);

// Membership questions against the results of a search; keys are built with the criteria
// of the groups, so the answers match the grouping even if the settings changed since.
bool isDuplicatedTrack(const TrackRecord& record, const DuplicateGroups& duplicateSongs);
bool isLostTrack(const TrackRecord& record, const std::vector<std::string>& lostSongs);

// Search and marking in one go, without any window or worker: both stages, with the same
// messages and cancel points as behind the progress sheet. With a device, the search also
// checks the player's files, from listed when a listing was made just before.
FinderResults findAndMark(const TrackMap& allTracks, const MatchCriteria& criteria,
                          ProgressSink& progress, const iMobileDevice* device = nullptr,
                          SoundSource* sound = nullptr, const MusicFolders* listed = nullptr);

// Passes the sink on, but after a cancel that the comparison of sound has taken answers
// "not cancelled": the rest of the search is short and its name-based result is kept.
class SoundCancelTaken final : public ProgressSink {
public:
    SoundCancelTaken(ProgressSink& sink, const FinderResults& results)
        : inner(sink)
        , found(results)
    {
    }
    void startTask(const std::string& message, bool indeterminate) override
    {
        inner.startTask(message, indeterminate);
    }
    void updateProgress(int32_t current, int32_t total) override
    {
        inner.updateProgress(current, total);
    }
    bool isCanceled() const override { return !found.soundCanceled && inner.isCanceled(); }
    void setCancellable(bool cancellable) override { inner.setCancellable(cancellable); }

private:
    ProgressSink& inner;
    const FinderResults& found;
};

} // namespace sorrel
