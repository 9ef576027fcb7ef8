#pragma once
// The in-game settings popup ("UI/PopupSettingGameplay", opened from the
// toolbar or with Escape): everything stops while it is open.
// - "bt_continue" closes it and the game goes on as it was before it opened:
//   still paused if it was paused, still slowed if slow motion was on.
// - "bt_quit" offers the rate popup when the rate rule allows it, goes home
//   (at normal speed), closes the popup and asks for an interstitial.

#include "game/ui/base_ui.hpp"

namespace game {

class PopupSettingGameplay : public BaseUI {
public:
    PopupSettingGameplay() = default;

    void OnClickContinue();
    void OnClickQuit();
    // Whether the rule offers the rate popup now; an offer is counted (this
    // run, and in all) and the caller shows PopupRate on CanvasPopupHome.
    static bool TryOfferRate();

protected:
    void OnEnable() override;
    void SetUIEvents() override;

private:
    void Despawn();
};

}  // namespace game
