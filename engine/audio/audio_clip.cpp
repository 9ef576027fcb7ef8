/*
 * Turns a sound resource path into a shared clip. Load looks in a path-keyed cache first, then
 * checks the path, finds the file and passes it to LoadFile, which reads the header facts before
 * any decoding. The cache shares ownership with its callers, so a chunk is freed only when the
 * last owner lets go.
 */
#include "engine/audio/audio_clip.hpp"

#include <map>

#include <SDL_mixer.h>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_info.hpp"
#include "engine/resources/asset_paths.hpp"

namespace ry {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

// The strict size test means a bare ".wav" with no stem does not count as having an extension.
bool HasExtension(std::string_view p, std::string_view ext) {
    return p.size() > ext.size() && p.substr(p.size() - ext.size()) == ext;
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

std::optional<std::string> FindSoundFile(std::string_view resourcePath) {
    std::string_view rel = resourcePath;
    // "Sounds/" is 7 characters: "Sounds/WallHit" becomes "WallHit", then "sounds/WallHit", tried
    // with .wav before .ogg.
    if (rel.substr(0, 7) == "Sounds/") rel.remove_prefix(7);
    std::string base = "sounds/" + std::string(rel);
    if (HasExtension(rel, ".wav") || HasExtension(rel, ".ogg")) return FindAssetFile(base);
    for (const char* ext : {".wav", ".ogg"})
        if (auto f = FindAssetFile(base + ext)) return f;
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath, std::string* error) {
    if (auto it = Cache().find(resourcePath); it != Cache().end()) return it->second;
    if (!IsSafeResourcePath(resourcePath)) {
        SetError(error, "sound path '" + std::string(resourcePath) + "' is not a safe relative path");
        return nullptr;
    }
    auto file = FindSoundFile(resourcePath);
    if (!file) {
        std::string rel(resourcePath.substr(0, 7) == "Sounds/" ? resourcePath.substr(7) : resourcePath);
        SetError(error, "no sound file for '" + std::string(resourcePath) + "' (looked for sounds/" + rel +
                            ".wav and .ogg in the asset folders)");
        return nullptr;
    }
    auto clip = LoadFile(*file, std::string(resourcePath), error);
    // Failures are not cached, so a later call tries the disk again. The key is the path as given:
    // "Sounds/X" and "X" get separate entries.
    if (clip) Cache().emplace(std::string(resourcePath), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string name, std::string* error) {
    ClipInfo info;
    std::string problem;
    if (!ReadClipInfo(file, info, problem)) {
        SetError(error, file + ": " + problem);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->file_ = file;
    clip->length_ = static_cast<float>(info.lengthSeconds);
    clip->sampleRate_ = info.sampleRate;
    clip->channels_ = info.channels;
    // Without an open device the clip is still returned, with its length but a null chunk.
    if (AudioDevice::EnsureOpen()) {
        clip->chunk_ = Mix_LoadWAV(file.c_str());
        if (!clip->chunk_) {
            SetError(error, file + ": cannot decode sound (" + Mix_GetError() + ")");
            return nullptr;
        }
    }
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

AudioClip::~AudioClip() {
    if (!chunk_) return;
    // Must come before the free: a sound held during a pause still points at this chunk, and
    // ResumeAll would hand it to the mixer.
    AudioDevice::Forget(chunk_);  // the mixer stops its own channels; held sounds are ours
    Mix_FreeChunk(chunk_);
}

}  // namespace ry
