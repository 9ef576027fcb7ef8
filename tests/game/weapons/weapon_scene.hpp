#pragma once
// A headless scene for weapon tests: the shipped templates and item data, no
// gravity by default (so a shot's path is a straight line), targets that record
// every hit through the item interfaces, and the bullets in flight.

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/weapons/base_bullet_controller.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "tests/game/objects/object_test_scene.hpp"

namespace game::testing {

// A target as a body part looks to a projectile: it takes damage, bleeds and
// reports a material. Floats without gravity so pushes show in its velocity.
class HitRecorder : public BaseObjectController, public IDamage, public IEffectHuman {
public:
    struct Hit {
        float damage;
        ry::Vec2 point;
        SourceTakeDamage source;
    };

    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override {
        hits.push_back({_damage, _posTrigger, sourceTakeDamage});
    }
    void BleedingEffect(ry::Vec2, int radiusEffect, float hardness) override {
        bleeds.push_back({static_cast<float>(radiusEffect), hardness});
    }
    void StartBurn(BaseBodyPartController*) override {}
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(ry::Vec2) override {}
    void InjectDead(ry::Vec2) override {}
    void InjectZombie(ry::Vec2) override {}
    void InjectRevive(ry::Vec2) override {}
    MaterialType GetMaterialObject() override { return material; }
    bool IsCanPierce() override { return pierceable; }
    // The interfaces share these names; the item's own meaning is the one asked.
    void StartBurn() override {}
    void Freeze() override {}

    float TotalDamage() const {
        float sum = 0;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }

    MaterialType material = MaterialType::Meat;
    bool pierceable = false;
    std::vector<Hit> hits;
    std::vector<ry::Vec2> bleeds;  // (radius, hardness)
};

class WeaponScene : public ObjectScene {
public:
    WeaponScene() {
        if (auto* world = ry::PhysicsWorld::Of(scene())) world->SetGravity({0, 0});
    }
    ~WeaponScene() { SimplePool::Clear(); }

    // A gun from its shipped template, resting in the air, past its first cooldown.
    template <class Gun = PistolGunController>
    Gun* SpawnGun(const std::string& path, ry::Vec2 at = {0, 0}, bool pastCooldown = true) {
        ry::GameObject* go = Spawn(path, at);
        if (!go) return nullptr;
        if (pastCooldown) host.RunSeconds(2.1);
        return go->GetComponent<Gun>();
    }

    // A w x h box target with its own body, on `layer` (the weapons' layer by default).
    HitRecorder* Target(ry::Vec2 at, ry::Vec2 size = {0.3f, 1.0f}, int layer = -1) {
        ry::GameObject* go = scene().CreateObject("target", nullptr, false);
        go->SetLayer(layer >= 0 ? layer : LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        auto* body = go->AddComponent<ry::RigidBody>();
        body->SetGravityScale(0);
        go->AddComponent<ry::BoxCollider>()->SetSize(size);
        auto* t = go->AddComponent<HitRecorder>();
        t->SetObjectID(ObjectID::Steel);
        go->SetActive(true);
        body->SetMass(1);
        return t;
    }

    // Every bullet flying now.
    std::vector<BaseBulletController*> FlyingBullets() {
        std::vector<BaseBulletController*> out;
        for (int i = 0; i < scene().rootCount(); ++i)
            for (auto* b : scene().root(i)->GetComponentsInChildren<BaseBulletController>())
                if (b->gameObject().activeInHierarchy() && b->IsFlying()) out.push_back(b);
        return out;
    }
};

}  // namespace game::testing
