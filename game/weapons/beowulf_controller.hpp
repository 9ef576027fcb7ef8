#pragma once
// The Beowulf: a gauntlet worn on a hand that makes every contact of that
// hand an explosion around it, sparing the wearer's own layer. It arms itself
// a moment after it is put on, so the putting on does not go off; the arming
// timer belongs to the gauntlet and goes with it.

#include <vector>

#include "engine/tween/tween_handle.hpp"
#include "game/weapons/worn_weapon.hpp"

namespace ry {
class Collider;
}

namespace game {

class BeowulfController : public WornWeapon {
public:
    BodyType TargetBodyPartApply() override { return BodyType::Hand; }
    bool IsActived() const { return isActived; }

    static void ReadFields(ry::FieldReader& f, BeowulfController& c);

    // Seconds from being put on to being armed.
    static constexpr float kArmDelay = 0.05f;

    float maxForceExplosion = 0;
    float upwardForce = 0;
    float radiusEffect = 0;
    bool isActived = false;

protected:
    void Awake() override;
    void OnWorn() override;
    void OnWornContact(const ry::Collision& collision) override;

private:
    void Explode(ry::Vec2 point);

    ry::TweenHandle arming_;
    std::vector<ry::Collider*> caught_;
};

}  // namespace game
