/*
 * Checks rays, shape casts and overlap tests against a small fixed layout whose distances can be
 * worked out by hand. Gravity is off and the tests step no frames, so the boxes stay where SetUp
 * puts them. Queries take a filter made of a layer mask and a trigger flag, and results are
 * compared by object name. Edge cases get as much room as plain hits: starts inside a collider,
 * zero lengths, NaN input and reused result buffers.
 */
#include <algorithm>
#include <cmath>

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

// Ground along y = 0; box "a" (Default) at (0, 2); box "b" (Human) at (5, 2);
// a trigger "zone" at (10, 2). All boxes are 1 x 1.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world.SetGravity({0, 0});
        Ground(0);
        a = Box("a", {0, 2});
        b = Box("b", {5, 2});
        b->SetLayer(Layers::NameToLayer("Human"));
        GameObject* zone = scene.CreateObject("zone");
        zone->SetPosition({10, 2});
        zone->AddComponent<BoxCollider>()->SetTrigger(true);
    }
    // Builds a filter for the named layers; triggers stay out unless asked for.
    static QueryFilter Only(std::initializer_list<std::string_view> names, bool triggers = false) {
        return {Layers::Mask(names), triggers};
    }
    // Joins the names in result order, each followed by a space, so the expected strings check the
    // order too and end in a space.
    static std::string Names(const std::vector<RaycastHit>& hits) {
        std::string s;
        for (auto& h : hits) s += h.collider->gameObject().name() + " ";
        return s;
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(QueryTest, RaycastFirstHitHonoursMasksTriggersAndStartsInside) {
    struct Case {
        const char* what;
        Vec2 origin, dir;
        float distance;
        QueryFilter filter;
        const char* expect;  // nullptr = no hit
        float distanceExpected;
    };
    // Expected distances follow from the half size of 0.5. From x = -5 the near face of a at -0.5
    // is 4.5 away and that of b at 4.5 is 9.5 away. Starting at 0.2 inside a masked-out a leaves
    // 4.5 - 0.2 = 4.3 to b. The zone's face at 9.5 is 1.5 from x = 8.
    const Case cases[] = {
        {"nearest", {-5, 2}, {1, 0}, 20, {}, "a", 4.5f},
        {"masked to Human", {-5, 2}, {1, 0}, 20, Only({"Human"}), "b", 9.5f},
        {"too short", {-5, 2}, {1, 0}, 4, {}, nullptr, 0},
        {"starts inside", {0.2f, 2}, {1, 0}, 20, {}, "a", 0},
        {"starts inside a masked-out collider", {0.2f, 2}, {1, 0}, 20, Only({"Human"}), "b", 4.3f},
        {"zero length inside", {5, 2}, {1, 0}, 0, {}, "b", 0},
        {"zero length in the open", {2, 2}, {1, 0}, 0, {}, nullptr, 0},
        {"triggers are skipped", {8, 2}, {1, 0}, 5, {}, nullptr, 0},
        {"unless asked for", {8, 2}, {1, 0}, 5, {Layers::kAllLayers, true}, "zone", 1.5f},
        {"down to the ground", {2, 2}, {0, -1}, 10, Only({"Ground"}), "ground", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = world.Raycast(c.origin, c.dir, c.distance, c.filter);
        // A null name means that no hit is expected; the case ends here because there is no result
        // to read.
        if (!c.expect) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.expect);
        EXPECT_NEAR(hit->distance, c.distanceExpected, 1e-3f);
        // A ray that starts inside a collider has no entry point, so the hit is placed at the
        // origin with distance 0.
        if (c.distanceExpected == 0) {
            EXPECT_NEAR(Distance(hit->point, c.origin), 0, 1e-5f) << "reported at the start";
        }
    }
    auto hit = world.Raycast({-5, 2}, {1, 0}, 20);
    EXPECT_EQ(hit->gameObject, a);
    EXPECT_EQ(hit->rigidbody, a->GetComponent<RigidBody>());
    // The ray travels along +x and meets the left face of a, so the normal points back at the
    // start.
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-4f);
}

TEST_F(QueryTest, RaycastAllListsEveryColliderOnceByDistance) {
    EXPECT_EQ(Names(world.RaycastAll({-5, 2}, {1, 0}, 20)), "a b ");
    EXPECT_EQ(Names(world.RaycastAll({-5, 2}, {1, 0}, 20, {Layers::kAllLayers, true})), "a b zone ");
    EXPECT_EQ(Names(world.RaycastAll({0, 2}, {1, 0}, 20)), "a b ") << "the one around the start comes first";
    // With length 0 the ray acts as a point test and lists what contains the start.
    EXPECT_EQ(Names(world.RaycastAll({0, 2}, {1, 0}, 0)), "a ");

    // Into a kept buffer (what projectiles use every frame): the same hits, and
    // the buffer is emptied first, also by a ray from nowhere.
    std::vector<RaycastHit> hits;
    world.RaycastAll({-5, 2}, {1, 0}, 20, {}, hits);
    EXPECT_EQ(Names(hits), "a b ");
    // Fewer hits than the call before, so a b left over in the buffer would show up here.
    world.RaycastAll({0, 2}, {1, 0}, 0, {}, hits);
    EXPECT_EQ(Names(hits), "a ");
    world.RaycastAll({std::nanf(""), 2}, {1, 0}, 20, {}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(QueryTest, RaysTooShortForBox2DOrFromNowhereAreSafePointTests) {
    // Far from the origin a tiny length is lost in rounding: both ends coincide,
    // which Box2D would abort on.
    GameObject* far = Box("far", {1e6f, 0});
    // Near 1e6 neighbouring floats are 0.0625 apart, so adding 0.001 gives the same number again.
    // The query must then answer as a point test at the start, which lies inside the box.
    auto hit = world.Raycast({1e6f, 0}, {1, 0}, 1e-3f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, far);
    // The same tiny ray 5 units to the right is 4.5 past the box's face, so the point test must
    // also be able to miss.
    EXPECT_FALSE(world.Raycast({1e6f + 5, 0}, {1, 0}, 1e-3f).has_value());
    // A NaN position (broken game arithmetic) would read as inside everything.
    const float nan = std::nanf("");
    EXPECT_TRUE(world.RaycastAll({nan, 2}, {1, 0}, 20).empty());
    EXPECT_TRUE(world.OverlapPoint({nan, 2}).empty());
    EXPECT_TRUE(world.OverlapCircle({0, nan}, 1).empty());
    // Here the size is NaN instead of the position; it must give an empty result as well.
    EXPECT_TRUE(world.OverlapBox({0, 2}, {nan, 1}, 0).empty());
    EXPECT_TRUE(world.CircleCastAll({nan, 2}, 0.5f, {1, 0}, 0).empty());
}

// A cast's distance is how far the shape's centre travels before its edge touches. From y = 5 with
// radius 0.25 the top of a at 2.5 is reached after 5 - 0.25 - 2.5 = 2.25, and the ground, with a
// masked out, after 4.75.
TEST_F(QueryTest, CircleAndBoxCasts) {
    auto down = world.CircleCast({0, 5}, 0.25f, {0, -1}, 10);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->gameObject, a);
    EXPECT_NEAR(down->distance, 2.25f, 0.02f);
    EXPECT_NEAR(down->point.y, 2.5f, 0.02f);
    auto toGround = world.CircleCast({0, 5}, 0.25f, {0, -1}, 10, Only({"Ground"}));
    ASSERT_TRUE(toGround.has_value());
    EXPECT_NEAR(toGround->distance, 4.75f, 0.02f);
    // Zero length: what overlaps, with a hit point on the collider near the centre.
    auto touch = world.CircleCast({0.6f, 2}, 0.2f, {1, 0}, 0);
    ASSERT_TRUE(touch.has_value());
    EXPECT_EQ(touch->gameObject, a);
    EXPECT_EQ(touch->distance, 0);
    EXPECT_NEAR(touch->point.x, 0.5f, 0.01f);
    EXPECT_NEAR(touch->point.y, 2.0f, 0.01f);
    // An empty direction is allowed when the length is 0, as nothing has to be normalised to know
    // the path.
    auto inside = world.CircleCast({5, 2}, 0.1f, {}, 0);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->point, (Vec2{5, 2})) << "centre inside: the hit is the centre";
    // The circle covers x from 2 to 3, clear of a, which ends at 0.5, and of b, which starts at
    // 4.5.
    EXPECT_FALSE(world.CircleCast({2.5f, 2}, 0.5f, {}, 0).has_value());

    // A box 6 wide around x = 2.5 spans -0.5 to 5.5 and so covers a and reaches into b; at half a
    // unit high it stays well above the ground.
    EXPECT_EQ(Names(world.BoxCastAll({2.5f, 2}, {6, 0.5f}, 0, {}, 0)), "a b ");
    EXPECT_EQ(Names(world.BoxCastAll({2.5f, 2}, {6, 0.5f}, 0, {}, 0, Only({"Human"}))), "b ");
    // Moving right from between the boxes leaves a behind, and the trigger zone further on is
    // skipped. The square looks the same after its 90 degree turn.
    EXPECT_EQ(Names(world.BoxCastAll({2.5f, 2}, {0.5f, 0.5f}, 90, {1, 0}, 10)), "b ");
    auto box = world.BoxCast({-3, 2}, {0.5f, 0.5f}, 0, {1, 0}, 10);
    ASSERT_TRUE(box.has_value());
    // The leading face starts at -3 + 0.25 = -2.75 and meets a at -0.5, so the box travels 2.25.
    EXPECT_NEAR(box->distance, 2.25f, 0.02f);
}

TEST_F(QueryTest, OverlapsReportEachColliderWithMasks) {
    // Sorts the names first, so the checks do not depend on the order in which an overlap reports
    // its colliders.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> sorted;
        for (auto* c : cs) sorted.push_back(c->gameObject().name());
        std::sort(sorted.begin(), sorted.end());
        std::string s;
        for (auto& n : sorted) s += n + " ";
        return s;
    };
    // Both boxes are 2.0 from the centre and the ground is 2.5 away, so a radius of 2.1 takes in
    // the boxes and leaves out the ground.
    EXPECT_EQ(names(world.OverlapCircle({2.5f, 2.5f}, 2.1f)), "a b ");
    EXPECT_EQ(names(world.OverlapCircle({2.5f, 2.5f}, 2.1f, Only({"Default"}))), "a ");
    EXPECT_EQ(names(world.OverlapCircle({2.5f, 2.5f}, 1.0f)), "");
    // The box reaches from y = -0.25 to 2.25, so it crosses the ground line and the lower part of
    // b.
    EXPECT_EQ(names(world.OverlapBox({5, 1}, {1, 2.5f}, 0)), "b ground ");
    EXPECT_EQ(names(world.OverlapPoint({5, 2})), "b ");
    EXPECT_EQ(names(world.OverlapPoint({5, 2}, Only({"Default"}))), "");
    EXPECT_EQ(names(world.OverlapPoint({10, 2})), "");
    EXPECT_EQ(names(world.OverlapPoint({10, 2}, {Layers::kAllLayers, true})), "zone ");
}

TEST_F(QueryTest, OverlapCircleIntoAListReplacesItsContentsAndKeepsItsRoom) {
    // Starts with three null entries; if the call appended instead of replacing, the size would be
    // 4 and the first entry null.
    std::vector<Collider*> found{nullptr, nullptr, nullptr};
    world.OverlapCircle({2.5f, 2.5f}, 2.1f, found, Only({"Default"}));
    ASSERT_EQ(found.size(), 1u) << "the old entries are gone";
    EXPECT_EQ(found[0]->gameObject().name(), "a");
    const size_t room = found.capacity();
    world.OverlapCircle({2.5f, 2.5f}, 1.0f, found);
    EXPECT_TRUE(found.empty());
    // Equal capacity shows that the list kept its storage, so a caller that repeats the query can
    // reuse it without a new allocation.
    EXPECT_EQ(found.capacity(), room);
    // Bad input must empty the list too, not return early with the old contents.
    world.OverlapCircle({0, std::nanf("")}, 1, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(QueryTest, ColliderBoundsUnionItsPieces) {
    Bounds box = a->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(box.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(box.max.y, 2.5f, 1e-4f);
    // Bounds are read again without a frame in between, so the new scale must show at once: half
    // of 1 times 2 puts the right edge at 1.0.
    a->SetLocalScale({2, 1});
    box = a->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(box.max.x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ry::test
