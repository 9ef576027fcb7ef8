#include "game/core/config/ui_config.hpp"

#include <stdexcept>

namespace game {

const std::map<UIName, std::string>& UIConfig::UIPrefabPath() {
    static const std::map<UIName, std::string> table = {
        {UIName::UIGameplay, "UI/UIGameplay"},
        {UIName::UIHome, "UI/UIHome"},
        {UIName::PopupSettingGameplay, "UI/PopupSettingGameplay"},
        {UIName::UITutorial, "UI/UITutorial"},
        {UIName::PopupRate, "UI/PopupRate"},
    };
    return table;
}

const std::string& UIConfig::PathOf(UIName ui) {
    auto it = UIPrefabPath().find(ui);
    if (it == UIPrefabPath().end()) throw std::out_of_range("UIConfig: no template path for " + DescribeEnum(ui));
    return it->second;
}

}  // namespace game
