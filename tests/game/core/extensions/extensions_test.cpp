// The extension helpers: named-part search, aiming, layers, one-member edits
// that keep what is NaN, and the explosion push.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/extensions/rect_transform_extension.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/core/extensions/transform_extension.hpp"
#include "game/core/extensions/vector_extension.hpp"
#include "tests/game/core/scene_fixture.hpp"

namespace game::test {
namespace {

// NaN stands for "leave this member alone", because every ordinary number, zero included, is a
// possible new value.
TEST(VectorExtension, ChangeMemberKeepsWhatIsNaN) {
    EXPECT_EQ(VectorExtension::ChangeMember({1, 2}, NAN, 5), (ry::Vec2{1, 5}));
    // The third argument has no place in a two-part vector and leaves the result as it is.
    EXPECT_EQ(VectorExtension::ChangeMember({1, 2}, 7, NAN, 9), (ry::Vec2{7, 2}));
}

using TreeTest = CoreSceneTest;

// Both icons match by name, and the nested one would win a plain depth-first walk. The search
// looks through an object's own children before going deeper, so the result depends on the level
// first.
TEST_F(TreeTest, FindTransformRecursivePrefersDirectChildrenOverEarlierDeepOnes) {
    ry::GameObject* root = scene.CreateObject("gun");
    ry::GameObject* body = scene.CreateObject("body", root);
    ry::GameObject* deep = scene.CreateObject("icon", body);  // first in depth-first order
    ry::GameObject* direct = scene.CreateObject("icon", root);
    ry::GameObject* grand = scene.CreateObject("pointSpawnBullet", body);
    EXPECT_EQ(TransformExtension::FindTransformRecursive(*root, "icon"), direct);
    EXPECT_EQ(TransformExtension::FindTransformRecursive(*root, "pointSpawnBullet"), grand);
    EXPECT_EQ(TransformExtension::FindTransformRecursive(*body, "icon"), deep);
    EXPECT_EQ(TransformExtension::FindTransformRecursive(*root, "gun"), nullptr);  // not itself
    EXPECT_EQ(TransformExtension::FindTransformRecursive(*root, "active"), nullptr);
}

TEST_F(TreeTest, LookAtPivotXAndLayers) {
    ry::GameObject* root = scene.CreateObject("turret");
    ry::GameObject* child = scene.CreateObject("barrel", root);
    root->SetPosition({1, 1});
    // From (1, 1) to (1, 3) the direction is (0, 2), so the object's right axis must end up as (0,
    // 1).
    TransformExtension::LookAtPivotX(*root, {1, 3});
    EXPECT_NEAR(root->right().x, 0, 1e-5);
    EXPECT_NEAR(root->right().y, 1, 1e-5);
    TransformExtension::ChangeLayerChilds(*root, 9);
    // The object passed in changes layer too, not only what is below it.
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(child->layer(), 9);
}

TEST_F(TreeTest, ChangeOneMemberHelpersKeepWhatIsNaN) {
    ry::GameObject* o = scene.CreateObject("bar");
    o->SetLocalPosition({1, 2});
    o->SetLocalScale({3, 4});
    o->SetLocalRotation(30);
    TransformExtension::ChangeLocalPosition(*o, NAN, 7, 5);
    // A negative scale is kept as it is, so the helper can be used to mirror an object.
    TransformExtension::ChangeLocalScale(*o, -3, NAN);
    TransformExtension::ChangeLocalEulerAngle(*o, 10, 20, NAN);  // z kept; x and y have no meaning in 2D
    EXPECT_EQ(o->localPosition(), (ry::Vec2{1, 7}));
    EXPECT_EQ(o->localScale(), (ry::Vec2{-3, 4}));
    EXPECT_FLOAT_EQ(o->localRotation(), 30);
    TransformExtension::ChangeLocalEulerAngle(*o, NAN, NAN, -45);
    EXPECT_FLOAT_EQ(o->localRotation(), -45);

    auto* rt = scene.CreateObject("panel")->AddComponent<ry::RectTransform>();
    rt->SetSizeDelta({100, 50});
    RectTransformExtension::ChangeSizeDelta(*rt, NAN, 80);
    EXPECT_EQ(rt->sizeDelta(), (ry::Vec2{100, 80}));
}

using ExplosionTest = CoreSceneTest;

// The push is maxForce x (1 - distance / radius) away from the centre, plus the upward modifier.
// At (2, 0) that is 10 x (1 - 2 / 4) = 5 to the right and 1 up. The diagonal point is 1 unit away,
// so 7.5 is split evenly over both axes. From the radius outwards the push is zero and never turns
// into a pull, yet the upward part stays whole. At the centre there is no direction to push in, so
// only the upward part is left.
TEST_F(ExplosionTest, ForceFallsOffLinearlyToNothingAtTheRadius) {
    ry::PhysicsWorld world(scene);
    struct Case {
        const char* name;
        ry::Vec2 at;
        ry::Vec2 expectedImpulse;
    };
    // Explosion at the origin, maxForce 10, radius 4, upward modifier (0, 1), mass 2.
    const Case cases[] = {
        {"half the radius", {2, 0}, {5, 1}},
        {"quarter radius, diagonal", {std::sqrt(0.5f), std::sqrt(0.5f)}, {7.5f * std::sqrt(0.5f), 1 + 7.5f * std::sqrt(0.5f)}},
        {"exactly at the radius", {4, 0}, {0, 1}},
        {"beyond the radius", {0, -9}, {0, 1}},
        {"at the centre", {0, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ry::GameObject* o = scene.CreateObject(c.name);
        o->SetPosition(c.at);
        o->AddComponent<ry::CircleCollider>()->SetRadius(0.1f);
        auto* rb = o->AddComponent<ry::RigidBody>();
        rb->SetMass(2);
        // Without gravity the velocity comes from the push alone.
        rb->SetGravityScale(0);
        RigiBody2DExtension::AddExplosionForce(*rb, 10, 4, {0, 0}, {0, 1}, ForceMode2D::Impulse);
        ry::Vec2 v = rb->velocity();
        // An impulse changes velocity by impulse / mass, so multiplying by the mass of 2 gives the
        // impulse back.
        EXPECT_NEAR(v.x * 2, c.expectedImpulse.x, 1e-4);
        EXPECT_NEAR(v.y * 2, c.expectedImpulse.y, 1e-4);
        o->Destroy();
        // Carries out the destruction now, so the next case starts without this body in the scene.
        scene.FlushDestroys();
    }
}

}  // namespace
}  // namespace game::test
