// PrefabsMgr::Init reads the item rows through the hub; kept apart so the
// registry itself builds and tests without the hub.

#include <stdexcept>

#include "game/core/game_mgr.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/data/game_data_mgr.hpp"

namespace game {

void PrefabsMgr::Init() {
    if (!gameMgr || !gameMgr->gameDataMgr)
        throw std::logic_error("PrefabsMgr::Init: the item data must be loaded first (GameDataMgr missing)");
    Init(gameMgr->gameDataMgr->dataWeapons);
}

}  // namespace game
