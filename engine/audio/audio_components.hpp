#pragma once
// Template component types of the audio module:
//
//   "AudioSource": { "clip": "Sounds/WallHit", "loop": false, "volume": 1.0,
//                    "playOnAwake": false, "group": "Sound" }
//
// A clip that does not exist, a volume outside 0..1 or an unknown group is an
// error of the template, reported with the field's place.

namespace ry {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace ry
