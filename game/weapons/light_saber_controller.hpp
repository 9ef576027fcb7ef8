#pragma once
// The light saber: its glowing blade (child "light_blade", carrying the
// "Blade" collider) grows out of the hilt when switched on and is gone when
// off. It burns what it touches and skewers, at the touching point, without a
// friction joint. Switching off, or the saber leaving, drops every skewered body.

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/weapons/skewering_blade.hpp"

namespace game {

class LightSaberController : public SkeweringBlade {
public:
    void Active() override;
    void Deactive() override;
    bool IsBladeOn() const;

    // Template fields: the blade fields, soundActive and bladeGrowSeconds.
    static void ReadFields(ry::FieldReader& f, LightSaberController& c);

    ry::Ref<ry::AudioSource> soundActive;
    float bladeGrowSeconds = 0.1f;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

    bool isBreaked = false;
    ry::Ref<ry::GameObject> trBlade;

private:
    ry::TweenHandle grow_;
};

}  // namespace game
