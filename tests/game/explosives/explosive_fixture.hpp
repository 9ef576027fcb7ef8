#pragma once
// Explosives from their shipped templates among targets that record the
// damage they take; gravity off unless a test wants it, so that a target's
// velocity after one physics step is the blast's push (force x step / mass).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/core/simple_pool.hpp"
#include "game/explosives/base_explosive_object.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_damage.hpp"
#include "tests/game/objects/item_physics_fixture.hpp"

namespace game::testing {

class DamageLog : public BaseObjectController, public IDamage {
public:
    void TakeDamage(float d, ry::Vec2 at, SourceTakeDamage s) override {
        damage.push_back(d);
        points.push_back(at);
        sources.push_back(s);
    }
    float Total() const {
        float sum = 0;
        for (float d : damage) sum += d;
        return sum;
    }
    std::vector<float> damage;
    std::vector<ry::Vec2> points;
    std::vector<SourceTakeDamage> sources;
};

class ExplosiveTest : public ItemPhysicsTest {
protected:
    template <class T = BaseExplosiveObject>
    T* Explosive(const std::string& path, ry::Vec2 at = {0, 0}, float rotation = 0) {
        ry::GameObject* go = world.Spawn(path, at, rotation);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A small round target on the selectable layer; heavy by default so that
    // no push reaches the throw limit.
    DamageLog* Target(ry::Vec2 at, float mass = 1000, float radius = 0.1f) {
        ry::GameObject* go = world.scene().CreateObject("target", nullptr, false);
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        auto* body = go->AddComponent<ry::RigidBody>();
        go->AddComponent<ry::CircleCollider>()->SetRadius(radius);
        auto* log = go->AddComponent<DamageLog>();
        log->SetObjectID(ObjectID::Wood);  // any item with a data row
        go->SetActive(true);
        body->SetMass(mass);  // after the data row's mass
        return log;
    }

    // A living thing the sandbox's search can find: a root with a body part
    // (a child collider on the human layer) that an explosive touches. Kept in
    // `living`, which a test's search stand-in looks through.
    ry::GameObject* Quarry(ry::Vec2 at) {
        ry::GameObject* root = world.scene().CreateObject("quarry");
        root->SetPosition(at);
        ry::GameObject* part = world.scene().CreateObject("part", root);
        part->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Human));
        part->AddComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
        part->AddComponent<ry::BoxCollider>()->SetSize({0.4f, 1.6f});
        living.emplace_back(root);
        return root;
    }

    static ry::Vec2 Velocity(DamageLog& t) { return t.gameObject().GetComponent<ry::RigidBody>()->velocity(); }
    static bool Gone(const ry::Ref<ry::GameObject>& o) { return !o || o->IsBeingDestroyed() || !o->activeInHierarchy(); }

    std::vector<ry::Ref<ry::GameObject>> living;
};

}  // namespace game::testing
