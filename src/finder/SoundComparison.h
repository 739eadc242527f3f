// Comparing two copies' fingerprints: the share of equal bits once the two are aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sorrel {

// The similarity from which two copies count as the same recording. Chosen from the fixture's
// cases (tests/sound): the same audio encoded as MP3 and as AAC at different bit rates scores
// 0.84 to 0.99, different tones, chords and noise of the same length score 0.47 to 0.66. The
// threshold sits in the gap, nearer the different ones, so that a lossy re-encode still matches.
inline constexpr double soundMatchThreshold = 0.75;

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
