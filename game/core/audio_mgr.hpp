#pragma once
// One-shot sounds: one persistent source object per SoundID, built from the
// "Sounds/..." templates, plus the mixer's music and effects volumes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/core/enums/sound_id.hpp"

namespace ry {
class AudioSource;
class AudioClip;
class AudioMixer;
class GameObject;
}  // namespace ry

namespace game {

class GameMgr;

class AudioMgr {
public:
    explicit AudioMgr(GameMgr* gameMgr);

    // ignoreDuplicate: restart the sound's own source (no overlap). Otherwise a
    // pooled copy plays and is returned to the pool after the clip's length.
    void PlaySound(SoundID soundId, bool ignoreDuplicate = true);
    // Plays the sound's own source and stops it after `timePlay` real seconds.
    void PlaySoundLoop(SoundID soundId, float timePlay);
    void StopSound(SoundID soundId);
    // The sound's own source (created on demand); null, with the reason logged,
    // when it cannot be made (no template, no audio source in it, no running scene).
    ry::AudioSource* GetAudioSource(SoundID soundId);

    // Decibels; at or below the minimum the group is switched off (-90 dB).
    void SetMusicVolume(float db);
    void SetSoundVolume(float db);
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);

    GameMgr* gameMgr = nullptr;
    ry::AudioMixer* mainMixed = nullptr;  // "MainMixed"
    std::string IDMixer_music = "MusicVolume";
    std::string IDMixer_sound = "SoundVolume";
    std::vector<std::shared_ptr<ry::AudioClip>> musicHomes;
    std::vector<std::shared_ptr<ry::AudioClip>> musicGameplays;

private:
    ry::AudioSource* CreateSource(SoundID soundId);
    ry::AudioSource* FindOrCreate(SoundID soundId);

    std::map<SoundID, ry::Ref<ry::AudioSource>> audioSources_;
};

}  // namespace game
