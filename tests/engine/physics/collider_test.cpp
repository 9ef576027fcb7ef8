/*
 * Checks how collider outlines become Box2D fixtures and how later edits reach them. An outline is
 * cut into convex pieces first, and an outline that cannot be cut leaves its collider without
 * fixtures and with a readable error. The other tests change scale, place, size, offset, material
 * or the enabled flag and then ask the world what lies at chosen points, often without a sync in
 * between, so the queries must see the edit. The last test counts the calls the world makes to a
 * debug drawer.
 */
#include "engine/physics/convex_pieces.hpp"
#include "engine/physics/debug_draw.hpp"
#include "physics_fixture.hpp"

namespace ry::test {
namespace {

using ColliderTest = PhysicsTest;

TEST(ConvexPiecesTest, SplitsConcaveOutlinesAndRefusesBrokenOnes) {
    std::vector<std::vector<Vec2>> pieces;
    // An L shape (concave), clockwise as a mirrored outline would be.
    std::vector<Vec2> l{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    ASSERT_TRUE(SplitIntoConvexPieces(l, pieces, nullptr));
    EXPECT_EQ(pieces.size(), 2u);
    float area = 0;
    for (auto& p : pieces) {
        EXPECT_TRUE(IsUsableConvexPiece(p));
        // The signed area of each piece, positive when its corners run counterclockwise. The total
        // must be +3, a 2 by 2 square less its 1 by 1 notch, although the outline was given
        // clockwise, so the pieces must have been turned round.
        for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]) * 0.5f;
    }
    EXPECT_NEAR(area, 3.0f, 1e-4f);

    // A convex 12-gon needs more than one Box2D polygon.
    std::vector<Vec2> round;
    // Box2D takes at most 8 corners in a polygon. Cutting 12 corners along one line shares two of
    // them, for example 8 and 6, so two pieces are enough.
    for (int i = 0; i < 12; ++i) round.push_back(Rotate({1, 0}, 30.0f * static_cast<float>(i)));
    pieces.clear();
    ASSERT_TRUE(SplitIntoConvexPieces(round, pieces, nullptr));
    EXPECT_EQ(pieces.size(), 2u);

    struct Bad {
        std::vector<Vec2> outline;
        const char* reason;
    };
    // Three points on one straight line count as too few, because the middle one adds no corner.
    // The last outline has four good corners, but two of its sides cross.
    for (const Bad& bad : {Bad{{{0, 0}, {1, 1}}, "at least 3"}, Bad{{{0, 0}, {1, 0}, {2, 0}}, "at least 3"},
                           Bad{{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses itself"}}) {
        std::string error;
        pieces.clear();
        EXPECT_FALSE(SplitIntoConvexPieces(bad.outline, pieces, &error));
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

TEST_F(ColliderTest, ConcavePolygonCollidesWithItsWholeOutline) {
    GameObject* l = scene.CreateObject("L");
    auto* poly = l->AddComponent<PolygonCollider>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    world.SyncTransforms();
    EXPECT_EQ(poly->fixtures().size(), 2u);
    EXPECT_EQ(world.OverlapPoint({0.5f, 1.5f}).size(), 1u);
    EXPECT_TRUE(world.OverlapPoint({1.5f, 1.5f}).empty()) << "the notch is empty";
    // A crossed outline replaces a good one here. The old fixtures must go too, so the collider
    // never stands for a shape it no longer has.
    poly->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    world.SyncTransforms();
    EXPECT_FALSE(poly->HasFixtures());
    EXPECT_NE(poly->shapeError().find("crosses itself"), std::string::npos);
}

TEST_F(ColliderTest, MirroredScaleMirrorsFixtures) {
    GameObject* o = scene.CreateObject("o");
    auto* poly = o->AddComponent<PolygonCollider>();
    poly->SetPoints({{0, 0}, {2, 0}, {0, 1}});  // a wedge to the right
    EXPECT_EQ(world.OverlapPoint({0.3f, 0.3f}).size(), 1u);
    // A mirror on one axis reverses the order of the corners, which the rebuilt fixtures have to
    // cope with. The wedge now covers the same point on the left and nothing on the right.
    o->SetLocalScale({-1, 1});
    EXPECT_TRUE(world.OverlapPoint({0.3f, 0.3f}).empty());
    EXPECT_EQ(world.OverlapPoint({-0.3f, 0.3f}).size(), 1u);
    o->SetLocalScale({-2, -1});
    // Scaled by {-2, -1} the wedge reaches 4 to the left and 1 down. The point lies at 1/4 + 0.3 =
    // 0.55 of the way to the slanted side, so inside.
    EXPECT_EQ(world.OverlapPoint({-1.0f, -0.3f}).size(), 1u);
}

TEST_F(ColliderTest, MaterialChangesReachContactsAlreadyTouching) {
    Ground(0);
    GameObject* box = Box("box", {0, 0.5f});
    Frames(20);  // resting: the contact with the ground exists
    // Box2D stores the mixed friction in a contact when the contact is made. The box never leaves
    // the ground, so the new material has to be passed on to the contact that already exists.
    box->GetComponent<BoxCollider>()->SetMaterial({0, 0});
    box->GetComponent<RigidBody>()->SetVelocity({2, 0});
    Frames(50);
    EXPECT_NEAR(box->GetComponent<RigidBody>()->velocity().x, 2.0f, 0.05f) << "slides without friction";
    box->GetComponent<BoxCollider>()->SetMaterial({1, 0});
    Frames(50);
    EXPECT_NEAR(box->GetComponent<RigidBody>()->velocity().x, 0.0f, 0.01f) << "friction back: it stops";
}

TEST_F(ColliderTest, ChildCollidersFollowTheirObjectAndCapsuleEdgeShapes) {
    GameObject* body = Box("body", {0, 0});
    // A kinematic body does not fall, so the points below stay valid and only the arm's own edits
    // move the capsule.
    body->GetComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    GameObject* arm = scene.CreateObject("arm", body);
    arm->SetLocalPosition({3, 0});
    auto* cap = arm->AddComponent<CapsuleCollider>();
    cap->SetSize({0.5f, 2});
    EXPECT_EQ(cap->attachedRigidbody(), body->GetComponent<RigidBody>());
    EXPECT_EQ(world.OverlapPoint({3, 0.9f}).size(), 1u);
    // The ends have a radius of 0.25 around a centre 0.75 up. This point is about 0.31 from that
    // centre: outside the capsule, though inside a plain 0.5 by 2 box.
    EXPECT_TRUE(world.OverlapPoint({3.24f, 0.95f}).empty()) << "rounded end";
    arm->SetLocalPosition({-3, 0});  // moved on its body: rebuilt
    EXPECT_TRUE(world.OverlapPoint({3, 0.9f}).empty());
    EXPECT_EQ(world.OverlapPoint({-3, 0.9f}).size(), 1u);
    cap->SetOffset({0, 5});
    EXPECT_EQ(world.OverlapPoint({-3, 5.9f}).size(), 1u);
    cap->SetEnabled(false);
    EXPECT_TRUE(world.OverlapPoint({-3, 5.9f}).empty());
}

}  // namespace
}  // namespace ry::test

namespace ry::test {
namespace {

// Counts calls by kind and ignores what is drawn, so the test does not depend on colours or exact
// places.
class CountingDraw : public PhysicsDebugDraw {
public:
    int segments = 0, polygons = 0, circles = 0;
    void DrawSegment(Vec2, Vec2, const Color&) override { ++segments; }
    void DrawPolygon(const Vec2*, int, const Color&) override { ++polygons; }
    void DrawCircle(Vec2, float, const Color&) override { ++circles; }
};

TEST_F(ColliderTest, DebugDrawShowsCollidersAndJointsOnlyWhenOn) {
    Ground(0);
    GameObject* box = Box("box", {0, 3});
    box->AddComponent<HingeJoint>()->SetAnchor({0, 1});
    GameObject* ball = scene.CreateObject("ball");
    ball->AddComponent<CircleCollider>();
    CountingDraw draw;
    world.SetDebugDraw(&draw);
    Frames(1);
    // Handing over a drawer is not enough: drawing has a switch of its own.
    EXPECT_EQ(draw.polygons + draw.circles + draw.segments, 0) << "off by default";
    world.SetDebugDrawEnabled(true);
    Frames(1);
    // Only the box is drawn as a polygon. The other two kinds are checked as minimums, since the
    // joint may add marks of its own.
    EXPECT_EQ(draw.polygons, 1);
    EXPECT_GE(draw.circles, 1);
    EXPECT_GE(draw.segments, 2) << "the ground edge and the joint";
    // The drawer is a local and is gone before the fixture's world, so the world must not be left
    // holding its address.
    world.SetDebugDraw(nullptr);
}

}  // namespace
}  // namespace ry::test
