#pragma once
// The gun model the whole firearm family shares: Active fires one bullet when
// the cooldown (game clock) has run out and drops the call otherwise;
// HoldActive keeps calling Active on a real-time timer while the Active button
// is pressed or a human attacks. Each shot flashes the muzzle, sends a pooled
// bullet off with the gun's damage and size, kicks the gun back and plays the
// gun's own sound.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/weapons/base_gun_controller.hpp"

namespace ry {
class AudioSource;
}

namespace game {

class PistolGunController : public BaseGunController {
public:
    explicit PistolGunController(PrefabName bullet = PrefabName::BulletPistol) : bulletName_(bullet) {}

    void Active() override;
    void HoldActive() override;
    void StopHoldActive() override;
    // One shot, whatever the cooldown.
    virtual void SpawnBullet();

    // --- tests ---------------------------------------------------------------------
    PrefabName BulletName() const { return bulletName_; }
    ry::GameObject* LastBullet() const { return bulletSpawnTemp.Get(); }
    bool IsHoldingFire() const { return tweenHoldActive.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    // Spawns one bullet at the muzzle turned to `rotation` and starts it off.
    ry::GameObject* LaunchBullet(float rotation, int excludeLayer);
    // The layer a bullet passes through: the holder's while a human holds the gun.
    int HolderLayer() const;

    ry::TweenHandle tweenHoldActive;
    ry::Ref<ry::AudioSource> soundGunShot;
    ry::Ref<ry::GameObject> bulletSpawnTemp;

private:
    PrefabName bulletName_;
    // The one-object exclusion list each shot hands over, kept so a shot allocates nothing.
    std::vector<ry::GameObject*> excludeSelf_;
};

}  // namespace game
