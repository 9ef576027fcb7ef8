/*
 * Plays, loops and stops sounds by id, and sets the music and sound levels on the main mixer. An
 * id has at most one current source, built from its template and kept in audioSources_, and
 * overlapping plays use pooled copies that this map does not track. Requests to play go through
 * FindOrCreate, so a source that has gone is rebuilt on demand. Volume and on/off calls write the
 * same mixer parameters, so the latest call wins.
 */
#include "game/core/audio_mgr.hpp"

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/delay_action.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/audio_config.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

AudioMgr::AudioMgr(GameMgr* gameMgrIn) : gameMgr(gameMgrIn), mainMixed(&ry::AudioMixer::Main()) {
    // Without a running scene (tools, some tests) the sources are made on first use.
    if (!ry::Scene::Current()) return;
    // A sound that fails here is only logged: the loop goes on, and a later request for that id
    // tries again.
    for (const auto& [soundId, path] : AudioConfig::dictAudioPaths()) CreateSource(soundId);
}

// Returns null on failure and stores the source only at the very end, so a failed id leaves no new
// entry behind.
ry::AudioSource* AudioMgr::CreateSource(SoundID soundId) {
    const std::string* path = AudioConfig::PathOf(soundId);
    if (!path) {
        ry::LogError("AudioMgr: " + DescribeEnum(soundId) + " has no sound template in AudioConfig");
        return nullptr;
    }
    ry::Scene* scene = ry::Scene::Current();
    const ry::Template* prefab = ry::LoadTemplate(*path);
    if (!scene || !prefab) {
        ry::LogError("AudioMgr: cannot create the sound object of " + DescribeEnum(soundId) + " from '" + *path +
                     "'" + (scene ? " (no usable template)" : " (no running scene)"));
        return nullptr;
    }
    ry::GameObject* obj = ry::Instantiate(*prefab, *scene, {}, 0);
    if (!obj) return nullptr;
    obj->SetPersistent(true);
    obj->SetActive(true);
    ry::AudioSource* source = obj->GetComponent<ry::AudioSource>();
    if (!source) {
        ry::LogError("AudioMgr: template '" + *path + "' has no AudioSource component");
        // The object is already persistent, and nothing would refer to it after this return.
        obj->Destroy();
        return nullptr;
    }
    audioSources_[soundId] = source;
    return source;
}

ry::AudioSource* AudioMgr::FindOrCreate(SoundID soundId) {
    auto it = audioSources_.find(soundId);
    // An entry can outlive its source; an empty handle falls through to CreateSource, which
    // overwrites it.
    if (it != audioSources_.end())
        if (ry::AudioSource* source = it->second.Get()) return source;
    return CreateSource(soundId);
}

// With ignoreDuplicate the sound's own source plays; without it, each call spawns a copy that goes
// back to the pool after the clip's length.
void AudioMgr::PlaySound(SoundID soundId, bool ignoreDuplicate) {
    ry::AudioSource* own = FindOrCreate(soundId);
    if (!own) return;
    if (ignoreDuplicate) {
        own->gameObject().SetActive(true);
        own->Play();
        return;
    }
    // Overlapping copies come from the pool of the sound's template (its own
    // source exists, so the path does too).
    const ry::Template* prefab = ry::LoadTemplate(*AudioConfig::PathOf(soundId));
    ry::GameObject* copy = SimplePool::Spawn(prefab, {0, 0}, 0);
    if (!copy) return;
    auto* source = copy->GetComponent<ry::AudioSource>();
    if (!source) return;
    source->Play();
    // The callback runs later, when a raw pointer to the copy might dangle.
    ry::Ref<ry::GameObject> handle(copy);
    ry::Tweens::Of(copy->scene()).DelayedCall(
        source->ClipLength(), [handle] { SimplePool::Despawn(handle.Get()); }, copy);
}

void AudioMgr::PlaySoundLoop(SoundID soundId, float timePlay) {
    ry::AudioSource* own = FindOrCreate(soundId);
    if (!own) return;
    own->gameObject().SetActive(true);
    own->Play();
    ry::Ref<ry::AudioSource> handle(own);
    ry::DelayAction(timePlay, [handle] {
        if (ry::AudioSource* s = handle.Get()) s->Stop();
    });
}

// Looks up without creating, so stopping an unused sound builds nothing; pooled copies play on.
void AudioMgr::StopSound(SoundID soundId) {
    auto it = audioSources_.find(soundId);
    if (it == audioSources_.end()) return;
    if (ry::AudioSource* source = it->second.Get()) source->Stop();
}

ry::AudioSource* AudioMgr::GetAudioSource(SoundID soundId) { return FindOrCreate(soundId); }

namespace {
// The minimum itself counts as off: with a minimum of -20, -20 gives VOLUME_OFF while -19 passes
// unchanged.
float VolumeLevel(float db, float minimum) { return db <= minimum ? AudioConfig::VOLUME_OFF : db; }
}  // namespace

void AudioMgr::SetMusicVolume(float db) {
    mainMixed->SetFloat(IDMixer_music, VolumeLevel(db, AudioConfig::MIN_MUSIC_VOLUME));
}

void AudioMgr::SetSoundVolume(float db) {
    mainMixed->SetFloat(IDMixer_sound, VolumeLevel(db, AudioConfig::MIN_SFX_VOLUME));
}

// Switching on writes 0 dB, not the previous level, so a custom volume has to be set again
// afterwards.
void AudioMgr::SetMusicOn(bool on) { mainMixed->SetFloat(IDMixer_music, on ? 0.0f : AudioConfig::VOLUME_OFF); }

void AudioMgr::SetSoundOn(bool on) { mainMixed->SetFloat(IDMixer_sound, on ? 0.0f : AudioConfig::VOLUME_OFF); }

}  // namespace game
