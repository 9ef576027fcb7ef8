#pragma once
// Which fields name resource paths, and where each kind of path must lead.
//
// Template JSON: any field whose name ends in "sprite", "clip", "template",
// "prefab" or "path" (any case, optionally plural with a list of strings).
// CSV tables: any column whose header ends in "Path" (spritePath, spriteUIPath,
// prefabPath, ...). The kind comes from the name:
//   ...sprite / sprite...Path  -> art/<p>.svg (or .png), or, written "sheet,name" as the
//                                 sprite library reads it ("UI/flags,flags_red"), a sprite
//                                 named in the "sprites" list of the sheet art/<sheet>.json
//   ...clip / sound...Path     -> sounds/<p>.json recipe (or .wav/.ogg); a leading "Sounds/" is dropped
//   clips (an Animator's)      -> templates/<p>.anim.json clip file (an inline array of clips
//                                 is walked as clips: see WalkClips in main.cpp)
//   ...template / ...prefab... -> templates/<p>.json
//   any other ...path          -> any of the above, or data/<p>.csv
// An empty string means "none" and is not checked.

#include <filesystem>
#include <string>
#include <string_view>

namespace assetcheck {

enum class ResourceKind { None, Sprite, Sound, Template, Animation, Any };

ResourceKind KindOfTemplateField(std::string_view key);
ResourceKind KindOfCsvColumn(std::string_view header);
const char* KindName(ResourceKind kind);

// Empty when `path` resolves under `assets`; otherwise the problem
// ("missing sprite 'UI/gol' (no art/UI/gol.svg, .png or sheet entry)").
std::string CheckResource(const std::filesystem::path& assets, ResourceKind kind, const std::string& path);

}  // namespace assetcheck
