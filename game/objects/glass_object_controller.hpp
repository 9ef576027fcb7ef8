#pragma once
// The glass pane: blades and fire leave it alone, but one bullet, a blast or a
// contact harder than kBreakImpulse shatters it into a shower of shards (the
// pooled effect "Effects/GlassBreakEffect") and it is gone.

#include "game/objects/base_material_object.hpp"
#include "game/objects/i_damage.hpp"

namespace ry {
struct Collision;
}

namespace game {

class GlassObjectController : public BaseMaterialObject, public IDamage {
public:
    // Total contact impulse above which the pane shatters.
    static constexpr float kBreakImpulse = 110.0f;

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    // Shatters on a bullet or a blast; a blade (Trigger) does nothing.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void OnCollisionEnter(const ry::Collision& collision) override;

    // Template fields: the material fields.
    static void ReadFields(ry::FieldReader& f, GlassObjectController& c);

    bool IsBroken() const { return isBroken_; }

protected:
    // Warms what shattering needs (one set of shards waiting in the pool, the
    // sound's source), so that a pane breaking in a fight allocates nothing.
    void Awake() override;
    void OnEnable() override { isBroken_ = false; }

private:
    // Once: the shards where the pane was, at its size and angle, and the pane goes.
    void Break();

    bool isBroken_ = false;
};

}  // namespace game
