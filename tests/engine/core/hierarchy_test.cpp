/*
 * Checks the object tree of a scene: how poses combine through parents, how objects and components
 * are found, and when they die. Each test builds a small tree in its own Scene and compares the
 * results with values worked out by hand. Destruction is deferred: Destroy only marks a target,
 * and the tests call FlushDestroys before they expect lookups and Refs to come back empty.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace ry {
namespace {

class HierarchyTest : public ::testing::Test {
protected:
    // Time is shared by the whole test binary, so it is set back before each test; the scene is
    // new with each fixture.
    void SetUp() override { Time::Reset(); }
    Scene scene;
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(HierarchyTest, WorldPoseComposesThroughParentsIncludingMirrors) {
    GameObject* p = scene.CreateObject("p");
    p->SetLocalPosition({2, 1});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2});
    GameObject* c = scene.CreateObject("c", p);
    c->SetLocalPosition({1, 0});
    c->SetLocalRotation(10);
    // The offset (1,0) is scaled by 2 to (2,0), turned by 90 degrees to (0,2) and moved by the
    // parent's (2,1), which gives (2,3). The angles add up to 100.
    ExpectNear(c->position(), {2, 3}, "rotated, scaled parent");
    EXPECT_NEAR(c->rotation(), 100, 1e-4f);
    ExpectNear(c->lossyScale(), {2, 2}, "scale multiplies");

    // Mirroring the parent mirrors the child's offset and turns it the other way.
    p->SetLocalRotation(0);
    p->SetLocalScale({-1, 1});
    // The offset (1,0) is flipped to (-1,0) and moved by (2,1) to (1,1). A flip on one axis
    // reverses the sense of rotation, so 10 degrees become -10.
    ExpectNear(c->position(), {1, 1}, "mirrored parent");
    EXPECT_NEAR(c->rotation(), -10, 1e-4f);
    EXPECT_LT(c->lossyScale().x, 0);
    // TransformPoint matches the full matrix product parent * T(child) * R(child):
    // local (1,0) -> rotate 10 -> shift by (1,0) -> mirror x -> shift by the parent's (2,1).
    const float c10 = std::cos(10 * kDeg2Rad), s10 = std::sin(10 * kDeg2Rad);
    ExpectNear(c->TransformPoint({1, 0}), {2 - (1 + c10), 1 + s10}, "matches matrix product");
}

TEST_F(HierarchyTest, WorldWritesAndInverseRoundTrip) {
    GameObject* p = scene.CreateObject("p");
    p->SetLocalPosition({-3, 4});
    p->SetLocalRotation(33);
    // An uneven scale with one negative axis is the hard case: world writes have to undo stretch,
    // flip and rotation in the right order.
    p->SetLocalScale({1.5f, -0.5f});
    GameObject* c = scene.CreateObject("c", p);
    c->SetPosition({7, -2});
    c->SetRotation(50);
    ExpectNear(c->position(), {7, -2}, "world position write");
    // The difference is wrapped, because the same direction may come back a full turn away, such
    // as 410 for 50.
    EXPECT_NEAR(WrapAngle(c->rotation() - 50), 0, 1e-3f);
    Vec2 q{0.3f, -1.7f};
    ExpectNear(c->InverseTransformPoint(c->TransformPoint(q)), q, "inverse round trip");
}

TEST_F(HierarchyTest, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject* a = scene.CreateObject("a");
    a->SetLocalPosition({5, 0});
    a->SetLocalRotation(45);
    GameObject* b = scene.CreateObject("b");
    b->SetLocalPosition({1, 1});
    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 1}, "world stays");
    // Detached and placed at (1,1) again, so the second attach starts from the same pose as the
    // first and only the flag differs.
    b->SetParent(nullptr, true);
    b->SetLocalPosition({1, 1});
    b->SetParent(a, false);
    ExpectNear(b->localPosition(), {1, 1}, "local stays");
    EXPECT_EQ(a->childCount(), 1);
    // Only `a` is left as a root, since an attached object leaves the scene's root list.
    EXPECT_EQ(scene.rootCount(), 1);
}

TEST_F(HierarchyTest, FindRecursiveSearchesDirectChildrenBeforeGrandchildren) {
    // root -> [a -> [target(deep)], target(direct)]
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", root);
    GameObject* deep = scene.CreateObject("target", a);
    GameObject* direct = scene.CreateObject("target", root);
    EXPECT_EQ(root->FindRecursive("target"), direct);
    EXPECT_EQ(a->FindRecursive("target"), deep);
    EXPECT_EQ(root->FindChild("missing"), nullptr);
    // The path starts below the object it is called on, so "root" is not part of it.
    EXPECT_EQ(root->FindPath("a/target"), deep);
    // Child by child: the first child's whole subtree comes before the second child's.
    GameObject* b = scene.CreateObject("b", root);
    GameObject* inB = scene.CreateObject("x", b);
    GameObject* inA = scene.CreateObject("x", scene.CreateObject("a2", a));
    // Both matches are grandchildren or deeper, and the deeper one wins because it lies under the
    // first child.
    EXPECT_EQ(root->FindRecursive("x"), inA);
    (void)inB;
}

TEST_F(HierarchyTest, SiblingOrder) {
    GameObject* root = scene.CreateObject("root");
    GameObject* a = scene.CreateObject("a", root);
    GameObject* b = scene.CreateObject("b", root);
    GameObject* c = scene.CreateObject("c", root);
    // The order becomes b, c, a, and after the move of c to index 0 it is c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(root->child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // An index past the end yields null, so callers can probe without checking the count first.
    EXPECT_EQ(root->child(5), nullptr);
}

// Not a Component itself, so a lookup by this type must test what each component also implements.
struct IShape {
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
struct Square : Component, IShape {
    int Sides() const override { return 4; }
};
struct Tri : Component, IShape {
    int Sides() const override { return 3; }
};

TEST_F(HierarchyTest, ComponentLookupsByTypeInterfaceChildrenAndParents) {
    GameObject* root = scene.CreateObject("root");
    GameObject* kid = scene.CreateObject("kid", root);
    // The last argument creates the object inactive, which leaves it out of searches unless they
    // ask for inactive objects.
    GameObject* hidden = scene.CreateObject("hidden", root, false);
    root->AddComponent<Square>();
    kid->AddComponent<Tri>();
    hidden->AddComponent<Tri>();
    EXPECT_EQ(root->GetComponent<IShape>()->Sides(), 4);
    // Counts the object's own Square and the kid's Tri; passing true adds the Tri on the inactive
    // object.
    EXPECT_EQ(root->GetComponentsInChildren<IShape>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<IShape>(true).size(), 3u);
    // The kid has no Square of its own, so the search climbs to the root.
    EXPECT_EQ(kid->GetComponentInParent<Square>(), root->GetComponent<Square>());
    EXPECT_EQ(root->GetComponentInChildren<Tri>(), kid->GetComponent<Tri>());
    Destroy(kid->GetComponent<Tri>());
    scene.FlushDestroys();
    EXPECT_EQ(kid->GetComponent<Tri>(), nullptr);
}

TEST_F(HierarchyTest, RefsTurnNullWhenTargetsDieAndSlotsAreReused) {
    GameObject* o = scene.CreateObject("o");
    GameObject* kid = scene.CreateObject("kid", o);
    Square* sq = kid->AddComponent<Square>();
    Ref<GameObject> ro(o), rk(kid);
    Ref<Square> rs(sq);
    // A Ref may also hold an interface pointer, and it must notice the death of the component
    // behind it.
    Ref<IShape> ri(static_cast<IShape*>(sq));
    EXPECT_EQ(ri->Sides(), 4);
    o->Destroy();
    EXPECT_TRUE(ro);  // deferred
    scene.FlushDestroys();
    EXPECT_FALSE(ro);
    // Only the parent was destroyed; the child and its component go with it, so their Refs turn
    // null as well.
    EXPECT_FALSE(rk);
    EXPECT_FALSE(rs);
    EXPECT_FALSE(ri);
    EXPECT_TRUE(ri.IsDead());
    // A new object may take the freed slot; the old handle must still read null.
    GameObject* fresh = scene.CreateObject("fresh");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(HierarchyTest, PersistentObjectsSurviveUnload) {
    GameObject* keep = scene.CreateObject("keep");
    keep->SetPersistent(true);
    scene.CreateObject("drop");
    // Takes effect at once, with no FlushDestroys needed before the roots are counted.
    scene.UnloadNonPersistent();
    ASSERT_EQ(scene.rootCount(), 1);
    EXPECT_EQ(scene.root(0), keep);
    EXPECT_EQ(scene.Find("keep"), keep);
}

TEST_F(HierarchyTest, LayersClampAndApplyRecursively) {
    GameObject* root = scene.CreateObject("root");
    GameObject* kid = scene.CreateObject("kid", root);
    root->SetLayerRecursive(7);
    EXPECT_EQ(kid->layer(), 7);
    root->SetLayer(40);
    // Layers end at 31, so 40 is cut down to that instead of being refused.
    EXPECT_EQ(root->layer(), 31);
}

}  // namespace
}  // namespace ry
