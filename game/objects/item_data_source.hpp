#pragma once
// Where an item finds the game's item data, and how an item's template names
// the item it is.
//
//   const GameDataMgr* data = ItemDataSource();  // null before the data is loaded

#include "game/core/enums/object_id.hpp"

namespace ry {
class FieldReader;
}

namespace game {

class GameDataMgr;

// The hub's item data; scenes that run items without the hub (tests, tools)
// hand theirs over through the stand-ins. Null when neither has any.
const GameDataMgr* ItemDataSource();

// The template's required "objectID" field into `id`; a missing or unknown
// name is reported at the field and leaves `id` as it was.
void ReadObjectIDField(ry::FieldReader& f, ObjectID& id);

}  // namespace game
