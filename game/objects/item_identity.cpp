#include "game/objects/item_identity.hpp"

#include <string>

#include "engine/resources/component_registry.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

const GameDataMgr* CurrentItemData() {
    if (GameMgr::instance && GameMgr::instance->gameDataMgr) return GameMgr::instance->gameDataMgr.get();
    return ItemStandIns::Get().gameDataMgr;
}

void ReadObjectID(ry::FieldReader& f, ObjectID& objectID) {
    const std::string id = f.RequireString("objectID");
    // Stopping here keeps a missing name from also being reported as unknown.
    if (id.empty()) return;  // already reported as missing
    if (auto v = EnumFromName<ObjectID>(id))
        objectID = *v;
    else
        f.Error("objectID", "unknown item id \"" + id + "\"");
}

}  // namespace game
