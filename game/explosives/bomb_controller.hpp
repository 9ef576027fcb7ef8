#pragma once
// The aerial bomb: it whistles as it falls, goes quiet at the first touch and
// explodes when its nose lands hard enough, or at once when activated.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class AudioSource;
}

namespace game {

class BombController : public BaseExplosiveObject {
public:
    BombController() : BaseExplosiveObject(PrefabName::TomahawkExplosion, SoundID::BombExplosion) {}

    // Explodes at once, without a fuse.
    void Active() override;

    // Template fields: objectID, headCollider, soundFalling, triggerImpulse.
    static void ReadFields(ry::FieldReader& f, BombController& c);

    ry::Ref<ry::Collider> headCollider;
    ry::Ref<ry::AudioSource> soundFalling;
    float triggerImpulse = 150.0f;

protected:
    void OnEnable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;
};

}  // namespace game
