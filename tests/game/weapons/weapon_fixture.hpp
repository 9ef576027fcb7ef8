#pragma once
// Melee weapons from their shipped templates against a target that records
// what a weapon does to it through the item interfaces: damage (IDamage),
// wounds, fire and ice (IEffectHuman), and fire on the item (IGeneralObject).
// A contact can be handed to a weapon directly, as the physics would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "tests/game/objects/object_test_scene.hpp"

namespace game::testing {

class RecordingTarget : public BaseObjectController, public IDamage, public IEffectHuman {
public:
    struct Hit {
        float damage;
        ry::Vec2 at;
        SourceTakeDamage source;
    };
    struct Wound {
        ry::Vec2 at;
        int radius;
        float hardness;
    };

    bool IsCanPierce() override { return pierceable; }
    void StartBurn() override { ++itemBurns; }
    void TakeDamage(float d, ry::Vec2 at, SourceTakeDamage s) override { hits.push_back({d, at, s}); }
    void BleedingEffect(ry::Vec2 at, int radius, float hardness) override { wounds.push_back({at, radius, hardness}); }
    void StartBurn(BaseBodyPartController* source) override { fleshBurns += source == nullptr; }
    void Freeze(BaseBodyPartController* source) override { freezes += source == nullptr; }
    void InjectAcid(ry::Vec2) override {}
    void InjectDead(ry::Vec2) override {}
    void InjectZombie(ry::Vec2) override {}
    void InjectRevive(ry::Vec2) override {}
    // The item side of Freeze, distinct from the flesh one above.
    void Freeze() override {}

    float TotalDamage() const {
        float sum = 0;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }

    bool pierceable = true;
    std::vector<Hit> hits;
    std::vector<Wound> wounds;
    int fleshBurns = 0, freezes = 0, itemBurns = 0;
};

class WeaponTest : public ::testing::Test {
protected:
    ry::PhysicsWorld& physics() { return *ry::PhysicsWorld::Of(world.scene()); }

    // A weapon from its template, awake, at a point and rotation.
    template <class T>
    T* Weapon(const std::string& path, ry::Vec2 at = {0, 0}, float rotation = 0) {
        ry::GameObject* go = world.Spawn(path, at, rotation);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A box that records what is done to it.
    RecordingTarget* Target(ry::Vec2 at, ry::Vec2 size = {0.3f, 0.3f}, float mass = 5, bool pierceable = true) {
        ry::GameObject* go = world.scene().CreateObject("target", nullptr, false);
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        go->AddComponent<ry::RigidBody>()->SetMass(mass);
        go->AddComponent<ry::BoxCollider>()->SetSize(size);
        auto* t = go->AddComponent<RecordingTarget>();
        t->SetObjectID(ObjectID::Wood);  // any item with a data row
        t->pierceable = pierceable;
        go->SetActive(true);
        return t;
    }

    // A contact of `weapon`'s collider `ownCollider` with `target` at `point`,
    // delivered as the physics delivers it.
    static void Touch(ry::Component& weapon, ry::GameObject& ownCollider, ry::GameObject& target, ry::Vec2 point,
                      ry::Vec2 relativeVelocity = {}, float normalImpulse = 0) {
        ry::Collision c;
        c.collider = ownCollider.GetComponent<ry::Collider>();
        c.rigidbody = weapon.gameObject().GetComponent<ry::RigidBody>();
        c.otherCollider = target.GetComponent<ry::Collider>();
        c.otherRigidbody = target.GetComponent<ry::RigidBody>();
        c.otherGameObject = &target;
        c.relativeVelocity = relativeVelocity;
        c.contactCount = 1;
        c.contacts[0].point = point;
        c.contacts[0].normal = {0, 1};
        c.contacts[0].normalImpulse = normalImpulse;
        weapon.OnCollisionEnter(c);
    }

    // Fixed physics steps of the world's step length, with frames around them.
    void Run(double seconds) { world.host.RunSeconds(seconds); }

    ObjectScene world;
};

}  // namespace game::testing
