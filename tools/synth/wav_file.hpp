#pragma once
// Writes 16-bit mono PCM WAV files (the format the game's mixer loads fastest).

#include <string>
#include <vector>

namespace synth {

// Samples in -1..1 are rounded to 16 bits (values outside are clamped, never
// wrapped). Written to "<path>.tmp" and renamed, so a failed run leaves no
// half-written clip behind. Returns an error message, or "" on success.
std::string WriteWav16Mono(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace synth
