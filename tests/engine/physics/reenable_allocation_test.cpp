// Bodies and colliders switched on again in the middle of play do not touch
// the heap: a breaking wall sets its hidden pieces loose in the frame of a
// blast. The pieces wake once beforehand (switched on and off), as the game's
// walls do. Counts every operator new while the window is open.

#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.hpp"
#include "tests/support/counting_allocator.hpp"

namespace ry::test {
namespace {

class ReenableAllocationTest : public PhysicsTest {
protected:
    // A wall with a hidden container of pieces: boxes and a round one.
    GameObject* Wall(float x) {
        GameObject* wall = Box("wall", {x, 1.2f}, {0.4f, 2.4f});
        GameObject* container = scene.CreateObject("containPartBreak", wall);
        for (int i = 0; i < 6; ++i) Box("piece", {x, 0.2f + 0.4f * static_cast<float>(i)}, {0.3f, 0.3f}, container);
        GameObject* round = scene.CreateObject("round", container);
        round->SetPosition({x + 0.1f, 1.0f});
        round->AddComponent<CircleCollider>()->SetRadius(0.15f);
        round->AddComponent<RigidBody>();
        container->SetActive(false);
        container->SetActive(true);  // the pieces wake once
        container->SetActive(false);
        return container;
    }
    // Sets every piece loose at the scene root, last first.
    static void SetLoose(GameObject& container) {
        container.SetActive(true);
        for (int i = container.childCount() - 1; i >= 0; --i) {
            GameObject* piece = container.child(i);
            piece->SetParent(nullptr);
            piece->GetComponent<RigidBody>()->AddImpulse({0.5f, 1.0f});
        }
    }
};

TEST_F(ReenableAllocationTest, PiecesSetLooseAfterTheFirstWallAllocateNothing) {
    Ground();
    GameObject* first = Wall(-3);
    GameObject* second = Wall(3);
    Frames(10);
    SetLoose(*first);  // the first break fills the lists the others reuse
    Frames(30);
    const size_t before = counting_allocator::Count();
    SetLoose(*second);
    Frames(30);
    EXPECT_EQ(counting_allocator::Count() - before, 0u);
    EXPECT_EQ(second->childCount(), 0);
    EXPECT_GT(world.bodyCount(), 14u);
}

}  // namespace
}  // namespace ry::test
