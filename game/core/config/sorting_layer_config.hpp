#pragma once
// Render sorting layers the game puts its sprites on. The layers themselves
// (their order) belong to the data, assets/data/sorting_layers.json; the
// engine looks a name up there.

#include <array>
#include <string_view>
#include <vector>

namespace game {

struct SortingLayerConfig {
    static constexpr std::string_view Layer_Default = "Default";
    static constexpr std::string_view Layer_Human = "Human";
    static constexpr std::string_view Layer_Object = "Object";
    static constexpr std::string_view Layer_Effect = "Effect";

    static constexpr std::array<std::string_view, 4> AllLayerNames = {Layer_Default, Layer_Human, Layer_Object,
                                                                      Layer_Effect};

    // The index of one of the layers above. The hub checks at start-up that the
    // data defines them all (MissingLayers), so a name it lacks is a programming
    // error: an assertion, then layer 0.
    static int LayerOf(std::string_view name);
    // The names above that the sorting layer data does not define.
    static std::vector<std::string_view> MissingLayers();
};

}  // namespace game
