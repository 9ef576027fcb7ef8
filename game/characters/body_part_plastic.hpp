#pragma once
// A part of the plastic human: hard bumps hurt it thirty times over, wounds and
// saw cuts punch holes, and fire melts it away pixel by pixel, dripping, until
// nothing of the part is left. Losing any joint while it still hangs on its
// hinge kills the human.

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/characters/body_part_material.hpp"

namespace game {

class BodyPartPlastic : public BodyPartMaterial {
public:
    BodyPartPlastic() : BodyPartMaterial(CharacterType::Plastic) {}

    // Nothing left of the part: its art and its collider are gone.
    bool IsMeltedAway() const { return meltedAway_; }

protected:
    void Awake() override;
    void OnJointBreak(ry::Joint& joint) override;
    void Ignite() override;
    SoundID HitSound() const override { return SoundID::PlasticHit; }

private:
    ry::Routine MeltRoutine();
    void Vanish();

    ry::Ref<ry::GameObject> goPlasticSmeltEffect;
    bool meltedAway_ = false;
};

}  // namespace game
