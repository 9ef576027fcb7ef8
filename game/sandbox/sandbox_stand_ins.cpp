#include "game/sandbox/sandbox_stand_ins.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

SandboxStandIns& SandboxStandIns::Get() {
    static SandboxStandIns hooks;
    return hooks;
}

void SandboxStandIns::ShowMenuAction(CategoryItemType category) {
    if (Get().showMenuAction) {
        Get().showMenuAction(category);
        return;
    }
    ry::LogInfo(std::string("sandbox: action menu for ") + EnumToString(category));
}

bool SandboxStandIns::IsShowingMenuAction() { return Get().isShowingMenuAction && Get().isShowingMenuAction(); }

void SandboxStandIns::HideMenus() {
    if (Get().hideMenus) Get().hideMenus();
}

void SandboxStandIns::ShowTutorial(TutorialType step) {
    if (Get().showTutorial) {
        Get().showTutorial(step);
        return;
    }
    ry::LogInfo(std::string("sandbox: tutorial step ") + EnumToString(step));
}

void SandboxStandIns::HideMenuMiniAction() {
    if (ItemStandIns::Get().hideMenuMiniAction) ItemStandIns::Get().hideMenuMiniAction();
}

}  // namespace game
