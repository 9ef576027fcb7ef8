// An item button tells the sandbox when it is pressed and released: the press
// may become a drag-out of that item, and the release asks whether an
// interstitial is due.

#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/ui/menu_item_press.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace game::testing {
namespace {

TEST_F(UITest, AnItemButtonReportsItsPressToTheSandboxAndItsReleaseToTheAds) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    ui.OnClickTab(CategoryItemType::Material, false);
    host->RunSeconds(0.5);
    ry::GameObject* button = ui.ButtonOf(ObjectID::Wood);
    ASSERT_NE(button, nullptr);
    auto* press = button->GetComponent<ItemUIEventController>();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->idItem, ObjectID::Wood);

    const int asked = hub->adsMgr->ShowCount(AdsType::Interstitial);
    const ry::Vec2 at = CenterOf(*button);
    host->injector().FingerDown(0, at);
    host->RunFrames(1);
    EXPECT_EQ(hub->gameplayMgr->resultPointerDown(), HandPointerDownResult::ItemUI);
    EXPECT_EQ(hub->gameplayMgr->objectID(), ObjectID::Wood);
    EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::Interstitial), asked);
    // Pulled out sideways into the scene: no click, but the release still asks.
    host->injector().FingerMove(0, at + ry::Vec2{260, 0});
    host->RunFrames(12);
    host->injector().FingerUp(0, at + ry::Vec2{260, 0});
    host->RunFrames(2);
    EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::Interstitial), asked + 1);
}

}  // namespace
}  // namespace game::testing
