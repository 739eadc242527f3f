// What the search needs to compare copies by their audio: a fingerprint of each copy, or why
// there is none. The finder knows no decoder; whoever starts the search hands one in.
#pragma once

#include "library/TrackRecord.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel {

class ProgressSink;

// One copy's audio as a sequence of 32-bit sub-fingerprints, one for each short step of the
// excerpt, or the reason it could not be made.
struct SoundReading {
    std::vector<uint32_t> print;
    // How much audio the print covers, in milliseconds.
    int64_t milliseconds = 0;
    // Empty when the print can be compared.
    std::string problem;

    bool usable() const { return problem.empty(); }
};

// By pid.
using SoundReadings = std::unordered_map<std::string, SoundReading>;

// The sheet's message while the copies are fingerprinted; %1 is their number.
inline constexpr const char* comparingSoundMessage =
    QT_TRANSLATE_NOOP("Progress", "Comparing the sound of %1 copies…");

class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Reads the audio of every record. Reports "k of n" to the sink and stops soon after the
    // sink is cancelled, answering false; the readings are then incomplete and not to be used.
    virtual bool read(const std::vector<TrackRecordPtr>& records, SoundReadings& readings,
                      ProgressSink& progress) = 0;
};

} // namespace sorrel
