/*
 * Keeps one shared set of hooks, built on first use.
 */
#include "game/objects/item_stand_ins.hpp"

namespace game {

ItemStandIns& ItemStandIns::Get() {
    static ItemStandIns links;
    return links;
}

}  // namespace game
