// The camera following items: most of the way to the average of the items
// still there each frame, and no longer once none is left.

#include "engine/render/camera.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/sandbox/camera_follow.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

TEST(CameraFollowStep, CoversNinetyPercentOfTheWayEachFrame) {
    // Nine tenths of the offset on each axis: 0.9 * 10 = 9 and 0.9 * -20 = -18.
    const ry::Vec2 step = camera_follow::Step({0, 0}, {10, -20});
    EXPECT_FLOAT_EQ(step.x, 9);
    EXPECT_FLOAT_EQ(step.y, -18);
    EXPECT_FALSE(camera_follow::AverageOfLive({}).has_value());
}

TEST_F(SandboxTest, FollowingKeepsToTheItemsStillThereAndStopsWhenNoneIs) {
    Choose(CategoryItemType::Material, ObjectID::Wall);
    std::vector<ry::Ref<ry::GameObject>> walls;
    for (float x : {-3.0f, 3.0f}) {
        Tap({x, 1});
        host->RunSeconds(0.6);
        walls.emplace_back(Last());
    }
    // Gives the walls time to land before they are pinned; a wall still moving would shift the
    // average that the expected position is worked out from.
    host->RunSeconds(2);
    for (auto& w : walls) w->GetComponent<IBaseActionObject>()->Pin(true);  // they stay where they landed
    ry::Camera& cam = *hub->mainCamera;
    cam.SetPosition({0, 4});

    ItemRegistry::Entries targets(walls.begin(), walls.end());
    gm->MakeCameraFollow(targets);
    EXPECT_TRUE(gm->isCamFollowingObject());
    const ry::Vec2 middle = (walls[0]->position() + walls[1]->position()) * 0.5f;
    const ry::Vec2 before = cam.position();
    host->RunFrames(1);
    // One frame leaves a tenth of the distance: from y 4 towards a middle at y -3, the camera
    // would reach 4 - 6.3 = -2.3.
    const ry::Vec2 expected = before + (middle - before) * 0.9f;
    EXPECT_NEAR(cam.position().x, expected.x, 1e-3f);
    EXPECT_NEAR(cam.position().y, expected.y, 1e-3f);

    const ry::Vec2 last = walls[1]->position();
    ry::Destroy(walls[0].Get());
    // Each frame leaves a tenth of the gap, so after ten a gap of 3 units is about 3e-10, far
    // below the tolerance.
    host->RunFrames(10);
    EXPECT_NEAR(cam.position().x, last.x, 1e-3f);
    EXPECT_NEAR(cam.position().y, last.y, 1e-3f);
    EXPECT_TRUE(gm->isCamFollowingObject());

    ry::Destroy(walls[1].Get());
    host->RunFrames(2);
    EXPECT_FALSE(gm->isCamFollowingObject());
    // Sampled once following is off, so the position must then stay exactly equal, with no
    // tolerance.
    const ry::Vec2 stopped = cam.position();
    host->RunFrames(5);
    EXPECT_EQ(cam.position(), stopped);

    gm->MakeCameraFollow({});  // nothing to follow: off at once
    host->RunFrames(1);
    EXPECT_FALSE(gm->isCamFollowingObject());
}

}  // namespace
}  // namespace game::testing
