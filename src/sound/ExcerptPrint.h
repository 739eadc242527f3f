// The fingerprint of the first seconds of one audio file, read through an open descriptor.
#pragma once

#include "finder/SoundSource.h"

#include <atomic>

namespace sorrel {

// How much of each file is decoded: long enough to tell recordings apart, short enough that a
// core fingerprints several tracks a second.
inline constexpr int excerptSeconds = 45;

// Decodes up to seconds of the file's first audio stream, reading only the bytes that the
// decoder asks for from the descriptor (which stays open), and fingerprints it. Stops with the
// problem "cancelled" soon after stop is set. A file that is nearly silent or too short to
// compare gets a problem instead of a print.
SoundReading excerptPrint(int fd, const std::atomic<bool>& stop, int seconds = excerptSeconds);

} // namespace sorrel
