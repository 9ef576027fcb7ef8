#pragma once
// The rate-the-game popup ("UI/PopupRate", over the home screen). "bt_rate"
// remembers that the game was rated (it is never offered again), marks the app
// as left for the store (no app-open ad on the way back) and opens the store
// page; the popup stays. "bt_later" closes it.

#include "game/ui/base_ui.hpp"

namespace game {

class PopupRate : public BaseUI {
public:
    PopupRate() = default;

    void OnClickRate();
    void OnClickLater();

protected:
    void OnEnable() override;
    void SetUIEvents() override;
};

}  // namespace game
