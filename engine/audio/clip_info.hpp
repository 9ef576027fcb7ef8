#pragma once
// Reads what a sound file holds (format, rate, length) from its headers alone,
// so clip lengths are known even when no audio device could be opened.
// Understands RIFF WAV (PCM or with a "fact" sample count) and Ogg Vorbis/Opus.

#include <string>

namespace ry {

struct ClipInfo {
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0;
};

// False with `error` set ("not a WAV or Ogg file", "truncated WAV header", ...)
// when the file cannot be read or understood.
bool ReadClipInfo(const std::string& file, ClipInfo& out, std::string& error);

}  // namespace ry
