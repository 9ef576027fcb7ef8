#pragma once
// The home screen: the map buttons (children of "containMap", in map order, each
// with a chosen marker "active") and the play button "bt_play", which opens the
// gameplay screen on the chosen map. The first map is the chosen one whenever
// the screen shows.

#include "engine/core/ref.hpp"
#include "game/ui/base_ui.hpp"

namespace ry {
class GameObject;
}

namespace game {

class UIHome : public BaseUI {
public:
    UIHome() = default;

    void OnClickMap(int indexMap);
    void OnClickPlay();

    ry::Ref<ry::GameObject> trContainMap;

protected:
    void Start() override;
    void OnEnable() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace game
