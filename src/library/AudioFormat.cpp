// The player's audio_format codes and the file types that hold uncompressed sound.
#include "library/AudioFormat.h"

#include <optional>

namespace sorrel {

namespace {

// WAV and AIFF files hold linear PCM, whatever code the library gives them.
std::string_view losslessContainer(const TrackRecord& record)
{
    // A record without an extension reads as "", which matches none of the names below and so
    // counts as no lossless container.
    const std::string_view ext = record.text(TrackKey::ext).value_or(std::string_view());
    if (ext == "wav")
        return "WAV";
    if (ext == "aif" || ext == "aiff")
        return "AIFF";
    return {};
}

// Keeps one decimal and cuts off the rest: 44100 leaves 100 after the whole thousands, and 100 /
// 100 adds ".1".
std::string kilohertz(int32_t hertz)
{
    // 44100 gives "44.1", 48000 "48".
    std::string text = std::to_string(hertz / 1000);
    if (const int32_t tenths = (hertz % 1000) / 100; tenths != 0)
        text += "." + std::to_string(tenths);
    return text;
}

} // namespace

AudioQuality AudioFormat::qualityOf(const TrackRecord& record)
{
    AudioQuality quality;
    const std::optional<int32_t> code = record.int32(TrackKey::audioFormat);
    // Without a code the result keeps known at false, which makes qualityText answer "".
    if (!code)
        return quality;
    quality.known = true;
    // A code not placed here counts by its bit rate alone.
    quality.lossless = !losslessContainer(record).empty();
    quality.bitRate = record.int32(TrackKey::bitRate).value_or(0);
    quality.sampleRate = record.int32(TrackKey::sampleRate).value_or(0);
    return quality;
}

std::string_view AudioFormat::nameOf(const TrackRecord& record)
{
    // The container goes before the code, so a "wav" file is called "WAV" even when its code is
    // 301.
    if (const std::string_view container = losslessContainer(record); !container.empty())
        return container;
    switch (record.int32(TrackKey::audioFormat).value_or(0)) {
    case mp3Code:
        return "MP3";
    case aacCode:
        return "AAC";
    default:
        return {};
    }
}

std::string AudioFormat::qualityText(const TrackRecord& record)
{
    const AudioQuality quality = qualityOf(record);
    if (!quality.known)
        return {};
    const std::string name(nameOf(record));
    std::string text;
    // The name can't be empty here: lossless is set only when losslessContainer gives a name, and
    // nameOf returns that same name.
    if (quality.lossless) {
        text = name;
        if (quality.sampleRate > 0)
            text += " " + kilohertz(quality.sampleRate) + " kHz";
        return text;
    }
    if (quality.bitRate > 0)
        text = std::to_string(quality.bitRate) + " kbps";
    // The space goes in only after a bit rate: 256 with code 502 gives "256 kbps AAC", a bit rate
    // of 0 gives "AAC".
    if (!name.empty())
        text += text.empty() ? name : " " + name;
    return text;
}

} // namespace sorrel
