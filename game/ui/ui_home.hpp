#pragma once
// The home screen, for now only its play button ("bt_play"): the first map is
// the chosen one whenever the screen shows, and play opens the gameplay screen.
// Map choice and the rest of the screen come with the full home screen.

#include "engine/core/component.hpp"

namespace game {

class UIHome : public ry::Component {
public:
    UIHome() = default;

    void Awake() override;
    void OnEnable() override;

    void OnClickMap(int indexMap);
    void OnClickPlay();
};

}  // namespace game
