/*
 * Supplies the configuration that needs code at run time: the store link, the action lists and
 * menu ranks of item categories, the tutorial hints and the ID membership tests. The tables are
 * function-local statics, built once and handed out as a span or const references, so callers
 * share them without copying. The link is instead requested from the settings on each call.
 */
#include "game/core/config/game_config.hpp"

#include <algorithm>

#include "game/core/game_settings.hpp"

namespace game {

std::string GameConfig::LINK_RATE_ANDROID() {
    return GameSettings::GetString(kLinkRateAndroidSetting, kDefaultLinkRateAndroid);
}

std::span<const CategoryActionLists> GameConfig::ActionListsByCategory() {
    using C = CategoryItemType;
    // Static because the returned span only points at this array; a plain local would leave
    // callers with a dangling view.
    static const CategoryActionLists lists[] = {
        {C::Living, actionLiving, miniActionLiving},
        {C::Stabbing, actionStabbing, miniActionStabbing},
        {C::FireArm, actionFireArm, miniActionFireArm},
        {C::Explosive, actionExplosive, miniActionExplosive},
        {C::Material, actionMaterial, miniActionMaterial},
        {C::Chemical, actionChemical, miniActionChemical},
        {C::Vehicle, actionVehicle, miniActionVehicle},
        {C::Clothes, actionClothes, miniActionClothes},
        {C::Mechanics, actionMechanics, miniActionMechanics},
    };
    return lists;
}

const std::map<CategoryItemType, int>& GameConfig::PriorityMenuActionCategory() {
    using C = CategoryItemType;
    // The map is ordered by category, not by rank, so picking a winner means comparing values:
    // Clothes (1) against FireArm (7) gives FireArm. No two categories share a rank, so there are
    // no ties.
    static const std::map<CategoryItemType, int> ranks = {
        {C::Material, 0}, {C::Clothes, 1},   {C::Vehicle, 2},  {C::Mechanics, 3}, {C::Chemical, 4},
        {C::Explosive, 5}, {C::Stabbing, 6}, {C::FireArm, 7},  {C::Living, 8},
    };
    return ranks;
}

const std::map<TutorialType, std::string>& GameConfig::DescriptionTutorials() {
    // The line break that starts the ShowMenuAction text is part of what the player sees.
    static const std::map<TutorialType, std::string> hints = {
        {TutorialType::DropItem, "选择项目，点击屏幕放下"},
        {TutorialType::HoldAndUseMiniBar, "按着项目，并点击小动作按钮"},
        {TutorialType::ShowMenuAction, "\n双击屏幕打开动作菜单"},
        {TutorialType::HumanHoldWeapon, "双击屏幕并点击“激活”"},
        {TutorialType::MultilSelect, "按住屏幕0.5秒后拖动手指，可以选择多个项目"},
        {TutorialType::HumanAutoAttack, "双击屏幕并点击“自动攻击”"},
        {TutorialType::UseConnectTool, "两个项目间用连线连接起来"},
        {TutorialType::ResizeObject, "双击屏幕并点击“调整大小”"},
        {TutorialType::UsePower, "选择“忍术”并在地图中使用"},
        {TutorialType::ActiveSyringe, "将注射器移动到番茄人旁边，点击小动作按钮自动飞向目标"},
        {TutorialType::WearClothes, "把衣服装备移动到目标附近自动穿上"},
        {TutorialType::UseYonduArrow, "人形项目可以激活并自动攻击其他人形项目"},
    };
    return hints;
}

// Separate from the human test: AlienBug passes here but fails IsHuman, and adding an ID to
// humansId does not make it living.
bool GameConfig::IsLivingItem(ObjectID id) {
    return std::find(itemsLiving.begin(), itemsLiving.end(), id) != itemsLiving.end();
}

bool GameConfig::IsHuman(ObjectID id) {
    return std::find(humansId.begin(), humansId.end(), id) != humansId.end();
}

}  // namespace game
