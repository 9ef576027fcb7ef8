/*
 * Builds an AudioSource from template fields and registers that builder under the type name; a bad
 * field is reported through the reader while building carries on, so one pass can report several
 * errors.
 */
#include "engine/audio/audio_components.hpp"

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/resources/component_registry.hpp"

namespace ry {
namespace {

Component* BuildAudioSource(FieldReader& f, GameObject& go) {
    auto* source = go.AddComponent<AudioSource>();
    // An empty or absent clip is no error; the source simply gets none here.
    if (std::string path = f.String("clip"); !path.empty()) {
        std::string error;
        if (auto clip = AudioClip::Load(path, &error))
            source->SetClip(std::move(clip));
        else
            f.Error("clip", error);
    }
    source->SetLoop(f.Bool("loop", false));
    source->SetPlayOnAwake(f.Bool("playOnAwake", false));
    float volume = f.Float("volume", 1.0f);
    if (volume < 0.0f || volume > 1.0f) f.Error("volume", "volume must be between 0 and 1");
    source->SetVolume(volume);
    // SetGroup does the lookup itself and returns false for an unknown name; the list of known
    // groups is built only for that message.
    if (std::string group = f.String("group", "Sound"); !source->SetGroup(group)) {
        std::string known;
        for (int i = 0; i < AudioMixer::Main().groupCount(); ++i)
            known += (i ? ", " : "") + AudioMixer::Main().groupName(i);
        f.Error("group", "unknown mixer group '" + group + "' (known: " + known + ")");
    }
    return source;
}

}  // namespace

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register("AudioSource", BuildAudioSource); }

}  // namespace ry
