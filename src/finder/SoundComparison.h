// Comparing two copies' fingerprints: the share of equal bits once the two are aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sorrel {

// The similarity from which two copies count as the same recording, chosen from the fixture's
// cases (tests/sound/ExcerptPrintTest): the same audio through MP3 and AAC at 64 to 320 kbit/s
// scores 0.95 (white noise) to 1.0 (melodies, chords); different audio of the same length
// scores 0.42 to 0.64 for melodies and up to 0.81 (two chords) and 0.84 (two white noises of
// other seeds), signals that never change and so differ in few bits. The threshold sits in the
// middle of the gap between 0.84 and 0.95.
inline constexpr double soundMatchThreshold = 0.90;

// Sub-fingerprints that must overlap for a comparison to count (about 2 seconds of audio).
inline constexpr size_t minimumSoundOverlap = 16;

// The share of equal bits, from 0 to 1, at the best alignment of the two prints within a few
// steps of each other (encoders add a little silence in front). Absent when they overlap by
// fewer than minimumSoundOverlap steps.
std::optional<double> soundSimilarity(const std::vector<uint32_t>& a,
                                      const std::vector<uint32_t>& b);

inline bool soundsSame(const std::optional<double>& similarity)
{
    return similarity && *similarity >= soundMatchThreshold;
}

} // namespace sorrel
