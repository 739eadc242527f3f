// Phrases for the reasons a file was kept.
#include "device/FileKeptReason.h"

#include "util/Translate.h"

#include <QtGlobal>

namespace sorrel {

const char* describeKeptReason(FileKeptReason reason)
{
    // There is no default label, so a compiler that checks switches can point out a new reason
    // without a phrase. QT_TRANSLATE_NOOP only marks the literal for the translation tools and
    // returns it in English.
    switch (reason) {
    case FileKeptReason::OutsideMusicFolder:
        return QT_TRANSLATE_NOOP("FileKeptReason", "outside the music folder");
    case FileKeptReason::NotRegularFile:
        return QT_TRANSLATE_NOOP("FileKeptReason", "not a regular file");
    case FileKeptReason::SharedWithKeptTrack:
        return QT_TRANSLATE_NOOP("FileKeptReason", "shared with a track that stays");
    case FileKeptReason::Missing:
        return QT_TRANSLATE_NOOP("FileKeptReason", "missing");
    case FileKeptReason::CouldNotRemove:
        return QT_TRANSLATE_NOOP("FileKeptReason", "could not be removed");
    case FileKeptReason::TrackNotDeleted:
        return QT_TRANSLATE_NOOP("FileKeptReason", "its track was not deleted");
    }
    return QT_TRANSLATE_NOOP("FileKeptReason", "kept");
}

// The context given here must match the one the phrases are marked with, or the look-up finds no
// translation and the text stays English.
std::string keptReasonText(FileKeptReason reason)
{
    return translate("FileKeptReason", describeKeptReason(reason));
}

} // namespace sorrel
