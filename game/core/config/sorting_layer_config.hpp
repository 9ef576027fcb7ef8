#pragma once
// Render sorting layers the game puts its sprites on.

#include <string_view>

namespace game {

struct SortingLayerConfig {
    static constexpr std::string_view Layer_Default = "Default";
    static constexpr std::string_view Layer_Human = "Human";
    static constexpr std::string_view Layer_Object = "Object";
    static constexpr std::string_view Layer_Effect = "Effect";
};

}  // namespace game
