#pragma once
// A loaded sound (WAV or Ogg), found by resource path: "Sounds/WallHit" is the
// file sounds/WallHit.wav (or .ogg) in an asset root; the WAVs are synthesised
// from assets/sounds/<name>.json at build time. Clips are cached by path and
// shared; their length is always known, even in no-audio mode.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace ry {

class AudioClip {
public:
    // Cached load by resource path. nullptr (with `error` naming the path and the
    // problem, when given) when no file exists or it cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath, std::string* error = nullptr);
    // Uncached load of a file on disk; `name` is what the clip reports as its name.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string name,
                                               std::string* error = nullptr);
    static void ClearCache();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    // Seconds of sound in the file.
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Decoded samples for the mixer; null in no-audio mode.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip() = default;

    std::string name_;
    std::string file_;
    float length_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

// File of a sound resource path in the asset roots: "Sounds/X" and "X" both look
// for sounds/X.wav, then sounds/X.ogg; a path that ends in .wav/.ogg is used as is.
std::optional<std::string> FindSoundFile(std::string_view resourcePath);

}  // namespace ry
