// What a track's avformat_info row says about its sound: the format's name, whether it is
// lossless, and the text that shows its quality.
#pragma once

#include "library/TrackRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorrel {

struct AudioQuality {
    // False for a track without an avformat_info row: nothing is known of its sound.
    bool known = false;
    bool lossless = false;
    int32_t bitRate = 0;    // kbit/s
    int32_t sampleRate = 0; // Hz
};

class AudioFormat {
public:
    // The audio_format codes the player's library is known to use.
    static constexpr int32_t mp3Code = 301;
    static constexpr int32_t aacCode = 502;

    static AudioQuality qualityOf(const TrackRecord& record);
    // "MP3", "AAC", "WAV", "AIFF"; "" when neither the code nor the file's extension tells.
    static std::string_view nameOf(const TrackRecord& record);
    // "256 kbps AAC" for a lossy copy, "AIFF 44.1 kHz" for a lossless one; "" without an
    // avformat_info row.
    static std::string qualityText(const TrackRecord& record);
};

} // namespace sorrel
