#pragma once
// Whether the art a menu icon names is there. A button naming missing art is
// still built (the item or action stays usable); the fault is reported.

#include <string>

#include "engine/resources/asset_paths.hpp"

namespace game {

inline bool IconArtExists(const std::string& spritePath) {
    if (!ry::IsSafeResourcePath(spritePath)) return false;
    return ry::FindAssetFile("art/" + spritePath + ".png") || ry::FindAssetFile("art/" + spritePath + ".svg");
}

}  // namespace game
