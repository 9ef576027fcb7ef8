#pragma once
// The cluster bomb: Active lights a rocket that climbs straight up for 4 to 5
// units and bursts there (or earlier, on a hard nose hit) into three casing
// parts and twenty bomblets that fall upright and go off where they land.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class AudioSource;
class Scene;
}  // namespace ry

namespace game {

class ClusterBombController : public BaseExplosiveObject {
public:
    ClusterBombController() : BaseExplosiveObject(PrefabName::TomahawkExplosion, SoundID::TomahawkExplosion) {}

    // No second climb while one is under way.
    void Active() override;
    // Casing parts, the blast, then the bomblets.
    void Explosion() override;

    float TargetHeightExplosion() const { return targetHeightExplosion; }

    // Template fields: objectID, goTail, headCollider, soundFly, containPartBreak,
    // pointExplosion, climbAcceleration, levelShare, climbMin, climbMax,
    // triggerImpulse, bombletCount, bombletSpread, partPush, partPushRadius,
    // partSpeedLimit.
    static void ReadFields(ry::FieldReader& f, ClusterBombController& c);

    ry::Ref<ry::GameObject> goTail;
    ry::Ref<ry::Collider> headCollider;
    ry::Ref<ry::AudioSource> soundFly;
    ry::Ref<ry::GameObject> trContainPartBreak;
    ry::Ref<ry::GameObject> pointExplosion;
    // Upward acceleration (units/s²) beyond holding its own weight.
    float climbAcceleration = 9.5f;
    // Share of the way back to level it turns each frame of the climb.
    float levelShare = 0.03f;
    float climbMin = 4.0f;
    float climbMax = 5.0f;
    float triggerImpulse = 100.0f;
    int bombletCount = 20;
    // Radius (at scale 1) of the disc the bomblets start in.
    float bombletSpread = 0.3f;
    // The burst's push on the casing parts: largest impulse and its reach.
    float partPush = 500.0f;
    float partPushRadius = 5.0f;
    // Fastest a casing part flies off (units/s), never above a blast's limit.
    float partSpeedLimit = kMaxThrowSpeed;

protected:
    void OnEnable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    void Climb();
    void BreakCasing(ry::Vec2 centre);
    void ReleaseBomblets(ry::Scene& scene, ry::Vec2 centre, float scale);

    float targetHeightExplosion = 0.0f;
};

}  // namespace game
