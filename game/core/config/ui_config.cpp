/*
 * Holds the fixed table from screen or popup to template path and looks entries up in it.
 */
#include "game/core/config/ui_config.hpp"

#include "game/core/config/table_lookup.hpp"

namespace game {

const std::map<UIName, std::string>& UIConfig::UIPrefabPath() {
    // Built on the first call and kept until exit, so pointers from PathOf stay valid.
    static const std::map<UIName, std::string> table = {
        {UIName::UIGameplay, "UI/UIGameplay"},
        {UIName::UIHome, "UI/UIHome"},
        {UIName::PopupSettingGameplay, "UI/PopupSettingGameplay"},
        {UIName::UITutorial, "UI/UITutorial"},
        {UIName::PopupRate, "UI/PopupRate"},
    };
    return table;
}

const std::string* UIConfig::PathOf(UIName ui) { return FindEntry(UIPrefabPath(), ui); }

}  // namespace game
