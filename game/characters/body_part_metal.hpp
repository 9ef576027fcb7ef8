#pragma once
// A part of the metal human: only very hard bumps dent it, wounds and cuts are
// small dents, it neither burns nor freezes, and it keeps the plain rule for
// lost limbs (a hand may go).

#include "game/characters/body_part_material.hpp"

namespace game {

class BodypartMetal : public BodyPartMaterial {
public:
    BodypartMetal() : BodyPartMaterial(CharacterType::Metal) {}

protected:
    void Ignite() override {}
    SoundID HitSound() const override { return SoundID::RobotHit; }
};

}  // namespace game
