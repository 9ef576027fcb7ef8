#pragma once
// The base of the fixtures that spawn items into a headless scene and step its
// physics by hand: a fresh pool for each test, gravity that a test can turn
// off, and the fixed step that turns a push into a velocity
// (force x step / mass).

#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"
#include "game/core/simple_pool.hpp"
#include "tests/game/objects/object_test_scene.hpp"

namespace game::testing {

class ItemPhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // Pools outlive scenes; each test starts with none.
    void SetUp() override { SimplePool::Clear(); }
    void TearDown() override { SimplePool::Clear(); }

    ry::PhysicsWorld& physics() { return *ry::PhysicsWorld::Of(world.scene()); }
    void NoGravity() { physics().SetGravity({0, 0}); }

    void Run(double seconds) { world.host.RunSeconds(seconds); }
    void Step() { physics().Step(kStep); }

    ObjectScene world;
};

}  // namespace game::testing
