/*
 * Gives physics tests a fresh scene with a physics world attached, helpers that place ground and
 * boxes in it, and a component that records callbacks. A test builds its objects, calls Frames to
 * run the simulation, then checks positions or the recorded lists.
 */
#pragma once
// Small scene builders shared by the physics tests.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry::test {

class PhysicsTest : public ::testing::Test {
protected:
    // The clock is static, so it is reset for every test; a derived fixture that overrides SetUp
    // must call this one first.
    void SetUp() override { Time::Reset(); }

    // Steps with a fixed 0.02 s, so results do not depend on the machine's speed: Frames(50) is
    // one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(0.02);
    }

    // The ground is a line without thickness, 40 units wide by default, and has no RigidBody. A
    // layer name that is not in the table gives -1, which is raised to layer 0.
    GameObject* Ground(float y = 0, float halfWidth = 20, std::string_view layer = "Ground") {
        GameObject* g = scene.CreateObject("ground");
        g->SetLocalPosition({0, y});
        g->SetLayer(std::max(0, Layers::NameToLayer(layer)));
        g->AddComponent<EdgeCollider>()->SetPoints({{-halfWidth, 0}, {halfWidth, 0}});
        return g;
    }

    GameObject* Box(std::string name, Vec2 at, Vec2 size = {1, 1}, GameObject* parent = nullptr,
                    BodyType type = BodyType::Dynamic) {
        GameObject* o = scene.CreateObject(std::move(name), parent);
        o->SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize(size);
        o->AddComponent<RigidBody>()->SetBodyType(type);
        return o;
    }

    Scene scene;
    // Declared after scene because it is built from it; members are destroyed in reverse order, so
    // the world goes before the scene.
    PhysicsWorld world{scene};
};

// Records every physics callback its object receives, in order.
class ContactLog : public Component {
public:
    // One line per collision enter or exit, such as "enter box ground", with the own object first.
    // Trigger and joint callbacks fill their own lists only.
    std::vector<std::string> events;
    std::vector<Collision> entered;
    std::vector<Collision> exited;
    std::vector<Collider*> triggersEntered;
    std::vector<Collider*> triggersExited;
    std::vector<Joint*> jointsBroken;

    void OnCollisionEnter(const Collision& c) override {
        entered.push_back(c);
        events.push_back("enter " + c.collider->gameObject().name() + " " + c.otherCollider->gameObject().name());
    }
    void OnCollisionExit(const Collision& c) override {
        exited.push_back(c);
        // On exit the other collider can be null, so its name is replaced by "?" instead of being
        // read through the pointer.
        events.push_back("exit " + c.collider->gameObject().name() + " " +
                         (c.otherCollider ? c.otherCollider->gameObject().name() : "?"));
    }
    void OnTriggerEnter(Collider& other) override { triggersEntered.push_back(&other); }
    void OnTriggerExit(Collider& other) override { triggersExited.push_back(&other); }
    void OnJointBreak(Joint& j) override { jointsBroken.push_back(&j); }
};

}  // namespace ry::test
