#include "game/objects/item_data_source.hpp"

#include <string>

#include "engine/resources/component_registry.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

const GameDataMgr* ItemDataSource() {
    if (GameMgr::instance && GameMgr::instance->gameDataMgr) return GameMgr::instance->gameDataMgr.get();
    return ItemStandIns::Get().gameDataMgr;
}

void ReadObjectIDField(ry::FieldReader& f, ObjectID& id) {
    const std::string name = f.RequireString("objectID");
    if (name.empty()) return;  // already reported as missing
    if (auto v = EnumFromName<ObjectID>(name))
        id = *v;
    else
        f.Error("objectID", "unknown item id \"" + name + "\"");
}

}  // namespace game
