// A path tween on an object with a kinematic body moves it through the body's
// sweeping moves, so it pushes what is on its path instead of jumping over it.

#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tween_fixture.hpp"

namespace ry::test {
namespace {

class PathTweenBody : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        world.SetGravity({0, 0});
    }

    GameObject* Body(const char* name, Vec2 at, Vec2 size, BodyType type) {
        GameObject* o = scene.CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize(size);
        o->AddComponent<RigidBody>()->SetBodyType(type);
        return o;
    }

    PhysicsWorld world{scene};
};

TEST_F(PathTweenBody, KinematicBodyOnAPathPushesWhatIsInItsWay) {
    GameObject* arrow = Body("arrow", {0, 0}, {0.6f, 0.2f}, BodyType::Kinematic);
    GameObject* crate = Body("crate", {3.5f, 0}, {0.5f, 0.5f}, BodyType::Dynamic);
    // Eight units in a tenth of a second: more than a crate's width per physics step.
    const Vec2 path[] = {{4, 0}, {8, 0}};
    tweens.PathMove(arrow, path, 0.1f, true).SetEase(Ease::Linear);
    Frames(8, 0.02);
    EXPECT_NEAR(arrow->position().x, 8.0f, 1e-3f) << "at the end after the step that follows the tween";
    EXPECT_NEAR(arrow->rotation(), 0.0f, 1e-3f);
    EXPECT_GT(crate->position().x, arrow->position().x) << "pushed ahead of the arrow, not jumped over";
    EXPECT_EQ(arrow->GetComponent<RigidBody>()->velocity(), Vec2{});
}

TEST_F(PathTweenBody, OrientationAlongThePathTurnsTheBody) {
    GameObject* drone = Body("drone", {0, 0}, {0.5f, 0.2f}, BodyType::Kinematic);
    const Vec2 up[] = {{0, 1}, {0, 2}};
    tweens.PathMove(drone, up, 1, true).SetEase(Ease::Linear);
    Frames(25, 0.02);
    // 0.48 s of travel asked for by the last frame's tween, reached in this frame's step.
    EXPECT_NEAR(drone->position().y, 0.96f, 1e-3f);
    EXPECT_NEAR(drone->rotation(), 90.0f, 1e-2f);
    EXPECT_NEAR(drone->GetComponent<RigidBody>()->rotation(), 90.0f, 1e-2f);
}

}  // namespace
}  // namespace ry::test
