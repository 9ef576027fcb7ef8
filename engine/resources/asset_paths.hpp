#pragma once
// Where asset files live. A resource path ("Bullets/bulletPistol", "dataItems",
// "UI/gold") is relative and has no extension; generated files (PNG from SVG art,
// WAV from recipes) are found in the build's asset folder, hand-written ones
// (data, templates) in the source tree's assets/.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ry {

// Folders searched in order: the override set by SetAssetRoots (or the
// RAGYARD_ASSETS environment variable, colon-separated), else the build's
// generated-asset folder, then the source tree's assets/.
const std::vector<std::string>& AssetRoots();
void SetAssetRoots(std::vector<std::string> roots);

// Full path of an existing file `relative` (e.g. "templates/UI/PopupText.json")
// in the first root that has it.
std::optional<std::string> FindAssetFile(std::string_view relative);

// True when a resource path is safe to join under an asset root: relative, no
// "..", no backslashes or NUL.
bool IsSafeResourcePath(std::string_view path);

}  // namespace ry
