#pragma once
// One entry of the action menu: a row of the action table.

#include <span>
#include <string>

#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/category_action.hpp"
#include "game/data/csv_serializer.hpp"

namespace game {

struct DataAction {
    ActionObjectType actionId = ActionObjectType::Active;
    std::string name;        // label in the action menu
    std::string spritePath;  // button icon: a sprite path or "sheet,sprite"
    CategoryAction category = CategoryAction::None;  // Tool or Anim: how the menu groups it
    bool isTwoState = false;  // the button toggles between on and off

    static std::span<const CsvField<DataAction>> CsvFields();
};

}  // namespace game
