// Transform, colour, integer and path tweens; speed-based and relative ends.

#include <cmath>
#include <vector>

#include "engine/tween/catmull_rom_path.hpp"
#include "tween_fixture.hpp"

namespace ry::test {
namespace {

using TransformTween = TweenTest;

void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// The child starts with its parent at world (1, 0), so halfway to (5, 5) is (3, 2.5). The parent
// is also turned by 90 degrees, so a target written as a local position would miss both points.
TEST_F(TransformTween, MoveReachesTheWorldPointUnderAMovedParent) {
    GameObject* parent = scene.CreateObject("parent");
    parent->SetPosition({1, 0});
    parent->SetRotation(90);
    GameObject* child = scene.CreateObject("child", parent);
    tweens.Move(child, {5, 5}, 1).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(child->position(), {3, 2.5f});
    Frames(5);
    ExpectNear(child->position(), {5, 5});
}

TEST_F(TransformTween, LocalTweensChangeOnlyWhatTheyName) {
    GameObject* o = scene.CreateObject("o");
    o->SetLocalPosition({2, 3});
    o->SetLocalScale({1, 0});
    tweens.LocalMoveAxis(o, TweenAxis::Y, 7, 0.5f);
    tweens.ScaleAxis(o, TweenAxis::Y, 1, 0.1f);  // a flash growing from nothing
    Frames(5);
    EXPECT_EQ(o->localPosition(), Vec2(2, 7));
    EXPECT_EQ(o->localScale(), Vec2(1, 1));

    // SetRelative makes {-1, 0} an offset from the starting value: (2, 7) + (-1, 0) = (1, 7).
    // Without it the object would end at (-1, 0).
    tweens.LocalMove(o, {-1, 0}, 0.5f).SetRelative();
    tweens.Scale(o, {0, 0}, 0.5f);
    Frames(5);
    ExpectNear(o->localPosition(), {1, 7});
    EXPECT_EQ(o->localScale(), Vec2(0, 0));
}

TEST_F(TransformTween, RotationsTakeTheShortWayRound) {
    GameObject* o = scene.CreateObject("icon");
    o->SetLocalRotation(170);
    tweens.LocalRotate(o, -170, 1).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(o->localRotation(), 180, 1e-3f);  // through 180, not back through 0
    Frames(5);
    // Going the short way adds 20 degrees to 170 and gives 190, the same direction as -170.
    // WrapAngle makes the two comparable.
    EXPECT_NEAR(WrapAngle(o->localRotation()), -170, 1e-3f);

    GameObject* parent = scene.CreateObject("arm");
    parent->SetRotation(30);
    GameObject* hand = scene.CreateObject("hand", parent);
    // Rotate aims at a world angle, so under an arm at 30 degrees a world 60 leaves a local 30.
    tweens.Rotate(hand, 60, 0.5f);
    Frames(5);
    EXPECT_NEAR(hand->rotation(), 60, 1e-3f);
    EXPECT_NEAR(hand->localRotation(), 30, 1e-3f);
}

TEST_F(TransformTween, SpeedBasedDurationComesFromTheDistanceAtStart) {
    GameObject* bullet = scene.CreateObject("bullet");
    bool done = false;
    tweens.Move(bullet, {10, 0}, 5)  // 5 units per second
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnComplete([&] { done = true; });
    bullet->SetPosition({-10, 0});  // moved before it starts: 20 units to go, 4 s
    // Five frames use up the 0.5 s delay and twenty more give 2 s of travel: 10 units, from -10 to
    // 0. The end falls on frame 45, so 19 further frames must leave the tween running and one more
    // must finish it.
    Frames(5 + 20);
    ExpectNear(bullet->position(), {0, 0});
    Frames(19);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    ExpectNear(bullet->position(), {10, 0});
}

TEST_F(TransformTween, SpeedBasedRotationAndZeroDistance) {
    GameObject* o = scene.CreateObject("o");
    tweens.LocalRotate(o, 90, 180).SetSpeedBased().SetEase(Ease::Linear);  // 180 deg/s: 0.5 s
    bool done = false;
    // No distance means no duration, whatever the speed. The tween must still complete, at its
    // first tick.
    tweens.Move(o, {0, 0}, 3).SetSpeedBased().OnComplete([&] { done = true; });  // already there
    Frames(1);
    EXPECT_TRUE(done);
    Frames(4);
    EXPECT_NEAR(o->localRotation(), 90, 1e-3f);
}

TEST_F(TransformTween, ColourIntAndVec2ValueTweens) {
    Color tint = Color::White();
    GameObject* sprite = scene.CreateObject("sprite");
    tweens.TweenColor(
              sprite, [&] { return tint; }, [&](Color c) { tint = c; }, Color::FromBytes(255, 255, 255, 150), 0.6f)
        .SetEase(Ease::Linear);
    std::vector<int> seen;
    tweens.TweenInt(
              nullptr, [] { return 1; }, [&](int v) { seen.push_back(v); }, 10, 0.5f)
        .SetEase(Ease::Linear);
    Vec2 anchored{0, -100};
    tweens.TweenVec2(
        nullptr, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, {0, 0}, 0.3f);
    Frames(3);
    // Three frames are 0.3 s of 0.6 s, so alpha is the average of its two ends, 1 and 150 / 255.
    // Red is 255 at both ends and must stay at 1.
    EXPECT_NEAR(tint.a, (1 + 150 / 255.0f) / 2, 1e-4f);
    EXPECT_FLOAT_EQ(tint.r, 1);
    Frames(3);
    EXPECT_NEAR(tint.a, 150 / 255.0f, 1e-6f);
    // The raw values are 2.8, 4.6, 6.4, 8.2 and 10, one for each of the five ticks in 0.5 s.
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 6, 8, 10}));  // rounded at each tick
    EXPECT_EQ(anchored, Vec2(0, 0));
}

TEST_F(TransformTween, CatmullRomPathPassesThroughItsPoints) {
    const Vec2 points[] = {{0, 0}, {1, 2}, {3, 1}, {4, 4}};
    CatmullRomPath path;
    path.Build(points);
    // Walk the polyline finely: every point must be on it.
    for (Vec2 p : points) {
        float closest = 1e9f;
        // A waypoint can fall between two of the 3001 samples, so the nearest one is only required
        // to be close, not equal.
        for (int i = 0; i <= 3000; ++i) closest = std::min(closest, Distance(path.Evaluate(i / 3000.0f).position, p));
        EXPECT_LT(closest, 2e-3f);
    }
    ExpectNear(path.Evaluate(0).position, points[0]);
    ExpectNear(path.Evaluate(1).position, points[3]);
    EXPECT_GT(path.Length(), Distance(points[0], points[3]));
    // On evenly spaced points along a line the curve stays on that line, and its middle is halfway
    // between the second and third points.
    EXPECT_NEAR(CatmullRomPath::CurvePoint({-1, 0}, {0, 0}, {1, 0}, {2, 0}, 0.5f).x, 0.5f, 1e-6f);
}

TEST_F(TransformTween, PathMoveDrivesASetterThroughEveryWaypoint) {
    // The optic beam's body: its position is written through a setter, like a rigid body's.
    Vec2 bodyPosition{0, 0};
    float bodyRotation = 0;
    std::vector<Vec2> trail;
    GameObject* body = scene.CreateObject("body");
    // The waypoints leave out the start, which the getter supplies. The legs are 2 units each, so
    // the 65 frames of the tween cover a little over 0.09 units apiece, and the trail can miss a
    // waypoint by no more than that.
    const std::vector<Vec2> waypoints = {{2, 0}, {2, 2}, {0, 2}};
    tweens.PathMove(
              body, [&] { return bodyPosition; },
              [&](Vec2 p) {
                  bodyPosition = p;
                  trail.push_back(p);
              },
              waypoints, 0.65f, [&](float a) { bodyRotation = a; })
        .SetEase(Ease::Linear);
    // One frame of 0.01 s here and 64 below add up to the 0.65 s duration. This first one catches
    // the heading before the path has begun to turn much.
    scene.Frame(0.01);
    EXPECT_NEAR(DeltaAngle(bodyRotation, 0), 0, 15);  // heading along +x first
    Frames(64, 0.01);
    ExpectNear(bodyPosition, waypoints.back());
    // DeltaAngle compares directions, so a heading of -180 passes as well as 180.
    EXPECT_NEAR(DeltaAngle(bodyRotation, 180), 0, 15);  // heading back along -x at the end
    for (Vec2 w : waypoints) {
        float closest = 1e9f;
        for (Vec2 p : trail) closest = std::min(closest, Distance(p, w));
        EXPECT_LT(closest, 0.1f);  // within one frame's travel
    }
}

TEST_F(TransformTween, PathMoveOnAnObjectStartsWhereItIsAndCanOrient) {
    GameObject* o = scene.CreateObject("drone");
    o->SetPosition({-1, 0});
    // A single waypoint is enough, because the object's own position is the first point of the
    // path. Halfway from (-1, 0) to (1, 0) is the origin.
    const Vec2 waypoints[] = {{1, 0}};
    tweens.PathMove(o, waypoints, 1, true).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(o->position(), {0, 0}, 1e-3f);
    EXPECT_NEAR(o->rotation(), 0, 1e-3f);
    Frames(5);
    ExpectNear(o->position(), {1, 0});

    GameObject* lift = scene.CreateObject("lift");
    const Vec2 up[] = {{0, 1}, {0, 3}};
    tweens.PathMove(lift, up, 1, true).SetSpeedBased().SetEase(Ease::Linear);  // 3 units at 1 u/s
    // 1.5 s at 1 unit per second is 1.5 units, although the legs are 1 and 2 units long. Speed is
    // held along the whole path, not set per leg, and a heading along +y is 90 degrees.
    Frames(15);
    ExpectNear(lift->position(), {0, 1.5f}, 1e-2f);
    EXPECT_NEAR(lift->rotation(), 90, 1e-2f);
    Frames(15);
    ExpectNear(lift->position(), {0, 3});
}

}  // namespace
}  // namespace ry::test
