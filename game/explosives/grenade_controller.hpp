#pragma once
// The hand grenade: Active lights a fuse; it explodes once, when the fuse ends.

#include "game/explosives/base_explosive_object.hpp"

namespace game {

class GrenadeController : public BaseExplosiveObject {
public:
    GrenadeController() : BaseExplosiveObject(PrefabName::GrenadeExplosion, SoundID::GrenadeExplosion) {}

    // A second press while the fuse burns changes nothing.
    void Active() override;

    // Template fields: objectID, fuseSeconds.
    static void ReadFields(ry::FieldReader& f, GrenadeController& c);

    float fuseSeconds = 1.2f;
};

}  // namespace game
