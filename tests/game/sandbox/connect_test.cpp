// Drawing connectors between items and to the world, and their two undo steps.

#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

class ConnectTest : public SandboxTest {
protected:
    void PlaceTwoWalls() {
        Choose(CategoryItemType::Material, ObjectID::Wall);
        Tap({-1.5f, 0});
        a = Last();
        Tap({1.5f, 0});
        b = Last();
        host->RunSeconds(2.0);
        Choose(CategoryItemType::Tool, ObjectID::Rope);
    }
    void Draw(ry::Vec2 from, ry::Vec2 to) {
        in().DragWorld(from, to, 6);
        host->RunFrames(9);
    }
    ry::DistanceJoint* RopeOn(ry::GameObject* item) {
        return item ? item->GetComponentInChildren<ry::DistanceJoint>() : nullptr;
    }
    ry::Ref<ry::GameObject> a, b;
};

TEST_F(ConnectTest, RopeBetweenTwoItemsTakesTwoUndoStepsAndKeepsTheItems) {
    PlaceTwoWalls();
    Draw(a->position(), b->position());
    ASSERT_EQ(gm->allObjects().size(), 4u);
    ry::DistanceJoint* rope = RopeOn(a.Get());
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->connectedBody(), b->GetComponent<ry::RigidBody>());
    EXPECT_TRUE(rope->maxDistanceOnly());
    EXPECT_EQ(rope->breakForce(), 60000);
    EXPECT_TRUE(rope->enableCollision());
    // The joint's carrier under the first wall is listed but is not a third wall
    // (the tutorial's "three materials" prompt counts these).
    EXPECT_EQ(gm->CountObjectInMap(ObjectID::Wall), 2);
    EXPECT_EQ(gm->CountObjectInmapOfCategory(CategoryItemType::Material), 2);

    gm->Undo();  // the rope, which takes its joint along
    host->RunFrames(1);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(RopeOn(a.Get()), nullptr);
    gm->Undo();  // the joint's carrier, not the first wall
    host->RunFrames(1);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(RopeOn(a.Get()), nullptr);
    EXPECT_EQ(LiveEntries(), 2);
}

TEST_F(ConnectTest, RopeToEmptySpaceHangsFromTheWorld) {
    PlaceTwoWalls();
    const ry::Vec2 hook{a->position().x, 4.0f};
    Draw(a->position(), hook);
    ry::DistanceJoint* rope = RopeOn(a.Get());
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->connectedBody(), nullptr);
    EXPECT_NEAR(rope->connectedAnchor().y, hook.y, 0.05f);
}

TEST_F(ConnectTest, ShortOrSelfConnectionsMakeNothing) {
    PlaceTwoWalls();
    Draw(a->position(), a->position() + ry::Vec2{0, 0.05f});  // too short
    Draw(a->position() + ry::Vec2{0, -0.5f}, a->position() + ry::Vec2{0, 0.5f});  // back onto itself
    EXPECT_EQ(gm->allObjects().size(), 2u);
    EXPECT_EQ(RopeOn(a.Get()), nullptr);
    EXPECT_EQ(RefusalReason(), "same item");
}

}  // namespace
}  // namespace game::testing
