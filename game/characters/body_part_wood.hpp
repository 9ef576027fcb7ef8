#pragma once
// A part of the wooden human: bumps hurt it as they hurt plastic, wounds and
// cuts splinter holes into it, and fire chars it grey and then black. Losing
// any joint while it still hangs on its hinge kills the human.

#include "engine/core/routine.hpp"
#include "game/characters/body_part_material.hpp"

namespace game {

class BodyPartWood : public BodyPartMaterial {
public:
    BodyPartWood() : BodyPartMaterial(CharacterType::WoodMan) {}

    int currentStageBurn() const { return currentStageBurn_; }

protected:
    void OnJointBreak(ry::Joint& joint) override;
    void Ignite() override;
    SoundID HitSound() const override { return SoundID::WoodKnock; }

private:
    ry::Routine CharRoutine();

    int currentStageBurn_ = 0;
};

}  // namespace game
