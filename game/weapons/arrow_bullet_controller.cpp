#include "game/weapons/arrow_bullet_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/layermask_config.hpp"

namespace game {

void ArrowController::ReadFields(ry::FieldReader& f, ArrowController& c) {
    SwordController::ReadFields(f, c);
    c.speed = f.RequireFloat("speed");
    if (c.speed <= 0) f.Error("speed", "must be above 0");
}

void ArrowController::Awake() {
    SwordController::Awake();
    resetHook_.Subscribe(*this);
}

void ArrowController::OnDestroy() {
    resetHook_.Unsubscribe();
    SwordController::OnDestroy();
}

void ArrowController::DestroyThis() { gameObject().Destroy(); }

void ArrowController::StartMove(float _damage, float _scale, int _excludeLayer, const std::vector<ry::GameObject*>&) {
    gameObject().SetLayerRecursive(_excludeLayer >= 0 ? _excludeLayer
                                                      : LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
    gameObject().SetLocalScale({_scale, _scale});
    // The blade's hit already grows with its size (damage x |scale y|); scaling
    // here as well would make a double-sized arrow hit four times as hard.
    damage = _damage;
    if (mRigidbody2D) {
        mRigidbody2D->SetVelocity(gameObject().up() * (speed * _scale));
        mRigidbody2D->SetAngularVelocity(0);
    }
}

}  // namespace game
