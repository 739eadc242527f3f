// What the quality of a copy reads as, and what counts as lossless.
#include "library/AudioFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sorrel {
namespace {

struct QualityCase {
    const char* ext;
    std::optional<int32_t> format; // none: no avformat_info row
    int32_t bitRate;
    int32_t sampleRate;
    const char* name;
    bool lossless;
    const char* text;
};

// The extension wins over the format code for WAV and AIFF: "aiff" with the AAC code still reads
// as AIFF. Lossless rows show the sample rate, the others the bit rate. With an unknown code on an
// m4a the name is empty and only "900 kbps" is left.
const QualityCase qualityCases[] = {
    {"m4a", AudioFormat::aacCode, 256, 44100, "AAC", false, "256 kbps AAC"},
    {"mp3", AudioFormat::mp3Code, 128, 44100, "MP3", false, "128 kbps MP3"},
    {"wav", 0, 1411, 44100, "WAV", true, "WAV 44.1 kHz"},
    {"aif", 777, 0, 48000, "AIFF", true, "AIFF 48 kHz"},
    {"aiff", AudioFormat::aacCode, 0, 96000, "AIFF", true, "AIFF 96 kHz"},
    {"m4a", 777, 900, 44100, "", false, "900 kbps"},
    {"mp3", AudioFormat::mp3Code, 0, 0, "MP3", false, "MP3"},
    {"mp3", std::nullopt, 0, 0, "MP3", false, ""},
    {"m4a", std::nullopt, 0, 0, "", false, ""},
};

TEST(AudioFormat, NamesTheFormatAndShowsTheQuality)
{
    for (const QualityCase& c : qualityCases) {
        SCOPED_TRACE(std::string(c.ext) + " " + c.text);
        TrackRecord record;
        record.setText(TrackKey::ext, c.ext);
        // Without a format the rates are not set either, as all three stand for the same absent
        // row.
        if (c.format) {
            record.setInt32(TrackKey::audioFormat, *c.format);
            record.setInt32(TrackKey::bitRate, c.bitRate);
            record.setInt32(TrackKey::sampleRate, c.sampleRate);
        }
        const AudioQuality quality = AudioFormat::qualityOf(record);
        EXPECT_EQ(quality.known, c.format.has_value());
        // Lossless is expected only with a known format; the extension alone is not enough.
        EXPECT_EQ(quality.lossless, c.format && c.lossless);
        if (c.format) {
            EXPECT_EQ(AudioFormat::nameOf(record), c.name);
        }
        EXPECT_EQ(AudioFormat::qualityText(record), c.text);
    }
}

} // namespace
} // namespace sorrel
