#pragma once
// How an item finds its row of the item data: the "objectID" field of its
// template, and the item data the row is looked up in (the hub's, or for
// scenes without the hub, tests and tools, the one handed over through the
// item stand-ins).
//
//   static void ReadFields(ry::FieldReader& f, MyItem& c) { ReadObjectID(f, c.objectID); }

#include "game/core/enums/object_id.hpp"

namespace ry {
class FieldReader;
}

namespace game {

class GameDataMgr;

// The item data in use, or null when none is loaded.
const GameDataMgr* CurrentItemData();

// Reads the required "objectID" field; a missing or unknown id is reported on
// the field and leaves `objectID` as it was.
void ReadObjectID(ry::FieldReader& f, ObjectID& objectID);

}  // namespace game
