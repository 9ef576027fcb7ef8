#pragma once
// The ice sword: its blade hurts and freezes whatever flesh it touches,
// pierceable or not, and skewers only what can be pierced, on the blade's axis.
// Active only records the switch (the blade is always cold).

#include "game/weapons/skewering_blade.hpp"

namespace game {

class IceSwordController : public SkeweringBlade {
public:
    void Active() override { isActive = true; }
    void Deactive() override { isActive = false; }
    bool IsActive() const { return isActive; }

    static void ReadFields(ry::FieldReader& f, IceSwordController& c) { SkeweringBlade::ReadFields(f, c); }

protected:
    void OnCollisionEnter(const ry::Collision& collision) override;

    bool isBreaked = false;
    bool isActive = false;
};

}  // namespace game
