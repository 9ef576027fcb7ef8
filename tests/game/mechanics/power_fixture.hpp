#pragma once
// Powers from their shipped templates among targets that record what is done
// to them: damage, burning of items and of flesh. Gravity is off unless a test
// wants it, so that a target's velocity after one physics step is the push it
// got (force x step / mass).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_live_object.hpp"
#include "tests/game/objects/item_physics_fixture.hpp"

namespace game::testing {

// An item that counts the times it was set burning.
class BurnLog : public BaseObjectController {
public:
    void StartBurn() override { ++burns; }
    int burns = 0;
};

// An item that also takes damage.
class DamageBurnLog : public BurnLog, public IDamage {
public:
    void TakeDamage(float d, ry::Vec2, SourceTakeDamage s) override {
        damage.push_back(d);
        sources.push_back(s);
    }
    std::vector<float> damage;
    std::vector<SourceTakeDamage> sources;
};

// Flesh: what a body part answers for fire.
class FleshLog : public ry::Component, public IEffectHuman {
public:
    void BleedingEffect(ry::Vec2, int, float) override {}
    void StartBurn(BaseBodyPartController* source) override {
        ++burns;
        fromSource = fromSource || source != nullptr;
    }
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(ry::Vec2) override {}
    void InjectDead(ry::Vec2) override {}
    void InjectZombie(ry::Vec2) override {}
    void InjectRevive(ry::Vec2) override {}
    int burns = 0;
    bool fromSource = false;
};

// The living root a set of limbs hangs from.
class LivingRoot : public ry::Component, public ILiveObject {
public:
    bool IsDied() override { return false; }
    TeamLivingType GetTeamType() override { return TeamLivingType::None; }
    void EndDrag() override {}
    void SetInitLayer(int) override {}
    ry::Vec2 GetRandomPosBody() override { return gameObject().position(); }
};

class PowerTest : public ItemPhysicsTest {
protected:
    // A power spawned from its template's pool at `at`, as the sandbox does.
    template <class T>
    T* Power(const std::string& id, ry::Vec2 at, float rotation = 0) {
        ry::GameObject* go = SimplePool::Spawn(ry::LoadTemplate("Items/" + id), at, rotation);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A small round body on the selectable layer; heavy by default so that no
    // push reaches the throw limit.
    template <class T = DamageBurnLog>
    T* Target(ry::Vec2 at, float mass = 1000, float radius = 0.1f) {
        ry::GameObject* go = Body("target", at, mass, radius);
        auto* log = go->AddComponent<T>();
        log->SetObjectID(ObjectID::Wood);  // any item with a data row
        go->SetActive(true);
        go->GetComponent<ry::RigidBody>()->SetMass(mass);  // after the data row's mass
        return log;
    }

    // A body, inactive until the caller has added its parts.
    ry::GameObject* Body(const char* name, ry::Vec2 at, float mass, float radius = 0.1f,
                         ry::GameObject* parent = nullptr) {
        ry::GameObject* go = world.scene().CreateObject(name, parent, false);
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        go->AddComponent<ry::RigidBody>()->SetMass(mass);
        go->AddComponent<ry::CircleCollider>()->SetRadius(radius);
        return go;
    }

    static ry::RigidBody& RigidOf(ry::Component& c) { return *c.gameObject().GetComponent<ry::RigidBody>(); }
    static ry::Vec2 Velocity(ry::Component& c) { return RigidOf(c).velocity(); }
};

}  // namespace game::testing
