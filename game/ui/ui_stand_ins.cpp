/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "game/ui/ui_stand_ins.hpp"

namespace game {

UIStandIns& UIStandIns::Get() {
    static UIStandIns hooks;
    return hooks;
}

}  // namespace game
