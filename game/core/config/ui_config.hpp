#pragma once
// Template paths of the screens and popups.

#include <map>
#include <string>

#include "game/core/enums/ui_name.hpp"

namespace game {

struct UIConfig {
    static const std::map<UIName, std::string>& UIPrefabPath();
    // The screen's template path, or null for a screen without one.
    static const std::string* PathOf(UIName ui);
};

}  // namespace game
