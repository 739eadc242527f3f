// What a deletion's report says in full, as the window's Details lists it: the tracks deleted
// and the files that stayed, each with its reason in plain words.
#pragma once

#include "library/DeletionReport.h"
#include "library/TrackMap.h"

#include <string>
#include <vector>

namespace sorrel {

class DeletionDetails {
public:
    struct DeletedTrack {
        std::string title;
        std::string artist;
        std::string album;
        // The file's size as the deletion freed it; "" when its file was not removed.
        std::string size;
    };
    struct StayedFile {
        // The file's location, or the track's title when it had none.
        std::string file;
        std::string reason;
    };

    // The records are those the deletion was asked for, to name the deleted tracks; a pid
    // without a record is named by its pid, a removed file that belonged to no track by its
    // path.
    static DeletionDetails of(const DeletionReport& report, const TrackMap* records);

    // "had no file" for a lost track's missing file; the report's phrase otherwise, with what
    // the file system said.
    static std::string reasonText(const KeptFile& file);

    const std::vector<DeletedTrack>& deleted() const { return deletedTracks; }
    const std::vector<StayedFile>& stayed() const { return stayedFiles; }
    // Both lists as tab-separated lines under their headings, for the clipboard.
    std::string text() const;

private:
    std::vector<DeletedTrack> deletedTracks;
    std::vector<StayedFile> stayedFiles;
};

} // namespace sorrel
