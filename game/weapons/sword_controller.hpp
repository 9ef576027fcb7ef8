#pragma once
// Knives, katanas, pikes (and arrows): a blade that only bites into pierceable
// things. Each new contact deals the weapon's damage times its size and a
// wound, then skewers the object on a clamped anchor and holds it with the
// blade's friction joint. A blade with something on it cannot be picked up.

#include "game/weapons/skewering_blade.hpp"

namespace game {

class SwordController : public SkeweringBlade {
public:
    bool IsHumanCanHold() override { return dictSliderJoints.Empty() && !isHumanHolding; }

    static void ReadFields(ry::FieldReader& f, SwordController& c) { SkeweringBlade::ReadFields(f, c); }

protected:
    void OnCollisionEnter(const ry::Collision& collision) override;
};

}  // namespace game
