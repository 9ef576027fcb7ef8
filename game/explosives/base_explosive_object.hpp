#pragma once
// The base of every explosive item and the one explosion every blast in the
// game uses: everything selectable within the radius is damaged with a linear
// falloff from the centre and pushed away from it (plus a constant upward
// push), a pooled effect scaled to the explosive's size plays, and the
// explosive leaves the map. The kinds differ only in how they are set off.
//
// Tuning comes from the item's data row: damage (centre damage), para1 (radius),
// para2 (largest push) and para3 (upward push), all at scale 1.

#include <functional>
#include <vector>

#include "engine/tween/tween_handle.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/core/enums/sound_id.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/explosion_blast.hpp"
#include "game/objects/i_damage.hpp"

namespace ry {
class Collider;
class Template;
}  // namespace ry

namespace game {

class BaseExplosiveObject : public BaseObjectController, public IDamage {
public:
    CategoryItemType GetCategoryItem() override { return CategoryItemType::Explosive; }

    // Runs once per setting-off: a second call (a fuse and a blast arriving
    // together, an explosive caught in its own chain) does nothing.
    virtual void Explosion();

    // Another blast sets the explosive off a moment later rather than from
    // inside that blast, so a pile of explosives goes off as a chain, one
    // explosion at a time, and never recurses.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    bool IsActived() const { return isActived; }
    bool HasExploded() const { return isExploded_; }
    float RadiusEffect() const { return radiusEffect; }
    float MaxForceExplosion() const { return maxForceExplosion; }
    float UpwardForce() const { return upwardForce; }
    float Damage() const { return damage; }

    // Seconds between being caught in a blast and going off.
    static constexpr float kChainDelay = 0.08f;
    // Fastest a blast throws anything (units/s).
    static constexpr float kMaxThrowSpeed = kMaxBlastThrowSpeed;

protected:
    BaseExplosiveObject(PrefabName effect, SoundID sound) : effect_(effect), sound_(sound) {}

    void Awake() override;
    // A pooled explosive is fresh when it comes back.
    void OnEnable() override;
    // Its fuse, LED and engine stop with it.
    void OnDisable() override;

    // Starts (or restarts) the fuse: Explosion() after `seconds` of game time,
    // with `everyFrame` called on each frame until then.
    void StartFuse(float seconds, std::function<void()> everyFrame = {});
    // Keeps `everyFrame` running until the explosive explodes or leaves.
    void StartEngine(std::function<void()> everyFrame);
    void StopFuse();
    // Explosion() after `seconds` of game time, unless one is already on its
    // way: being caught in a blast or destroyed by one goes through here, so
    // no explosion ever starts inside another.
    void ChainExplosion(float seconds);
    bool IsChainPending() const { return chain_.IsActive(); }

    float radiusEffect = 0.0f;
    float maxForceExplosion = 0.0f;
    float upwardForce = 0.0f;
    const ry::Template* explosionPrefab = nullptr;
    bool isActived = false;
    // The fuse or engine of the kinds that have one.
    ry::TweenHandle tweenDelayExplosion;

private:
    void ReadTuning();
    void Blast();
    void LeaveMap();

    PrefabName effect_;
    SoundID sound_;
    bool isExploded_ = false;
    ry::TweenHandle chain_;
};

}  // namespace game
