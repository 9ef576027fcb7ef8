#pragma once
// One row of the item table: every spawnable item kind has one (humans,
// materials, tools and vehicles too, since every item reads its row when created).

#include <span>
#include <string>

#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/data/csv_serializer.hpp"

namespace game {

struct DataWeapon {
    ObjectID id = ObjectID::Knife;
    std::string name;  // display name in the item menu
    float mass = 0.0f;
    float damage = 0.0f;
    CategoryItemType groupType = CategoryItemType::Living;  // menu category
    // Menu icon: a sprite path, or "sheet,sprite". Empty: no menu button.
    std::string spriteUIPath;
    std::string prefabPath;       // the item's object template
    float rotationSpawnZ = 0.0f;  // degrees, given to a newly spawned item
    bool isHideItem = false;      // the menu button exists but stays hidden
    // Item-specific parameters, parsed by the item's own component.
    std::string para1;
    std::string para2;
    std::string para3;
    std::string para4;
    std::string para5;

    static std::span<const CsvField<DataWeapon>> CsvFields();
};

}  // namespace game
