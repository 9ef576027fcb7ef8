#pragma once
// The trident: an ice sword held with both hands; the second hand grips at the
// child "pointHandHold2".

#include "game/objects/i_two_hand_hold_weapon.hpp"
#include "game/weapons/ice_sword_controller.hpp"

namespace game {

class TridentController : public IceSwordController, public ITwoHandHoldWeapon {
public:
    // The grip's local position, mirrored on each axis the trident is mirrored on.
    ry::Vec2 GetOffsetPoint2Connected() override;

    static void ReadFields(ry::FieldReader& f, TridentController& c) { IceSwordController::ReadFields(f, c); }
};

}  // namespace game
