#pragma once
// The arrow: a sword-family blade that flies. Launched, it becomes a free body
// moving along its up axis (gravity bends its path) and pierces what it strikes
// as a blade does; then it stays in the map, skewering, until the map is
// cleared. A loose one (the CrossbowArrow item) is the same blade, picked up,
// thrown and stuck by hand. Wooden, and never in a human's hand.
//
// Template fields: those of the sword, plus "speed" (units per second at scale 1).

#include <vector>

#include "game/objects/i_bullet.hpp"
#include "game/weapons/bullet_reset_hook.hpp"
#include "game/weapons/sword_controller.hpp"

namespace game {

class ArrowController final : public SwordController, public IBullet {
public:
    // Takes the excluded layer (or "Weapon") so it flies through its shooter's
    // team; the excluded objects do not matter to a body that collides.
    void StartMove(float _damage, float _scale, int _excludeLayer,
                   const std::vector<ry::GameObject*>& excludeGameobjects) override;
    // Destroys the arrow's object (the sandbox's reset).
    void DestroyThis();

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    bool IsHumanCanHold() override { return false; }

    static void ReadFields(ry::FieldReader& f, ArrowController& c);

    float speed = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void CreateMainHighlightObject() override {}

private:
    BulletResetHook resetHook_;
};

}  // namespace game
