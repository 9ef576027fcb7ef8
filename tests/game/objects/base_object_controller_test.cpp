// The default item behaviour: size and mass, pin, gravity, drag layers, the
// selection highlight, the action states, auto aim and destruction.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/physics/joints.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/objects/i_live_object.hpp"
#include "object_test_scene.hpp"
#include "tests/support/assertion_recorder.hpp"

namespace game {
namespace {

using testing::ObjectScene;

// The expected masses below are multiples of this: 400 after a resize to 2, 300 after a resize to
// 1.5. It has to match the shipped row that MakeItem's items read.
constexpr float kWallMass = 200.0f;  // the Wall row of dataItems

int LayerOf(std::string_view name) { return LayermaskConfig::LayerOf(name); }

class BaseObjectTest : public ::testing::Test {
protected:
    // Declaration order matters: item's initialiser calls world.MakeItem, so world must be built
    // first. Each test gets its own fixture, and with it a fresh scene and a fresh wall.
    ObjectScene world;
    BaseMaterialObject* item = world.MakeItem(ObjectID::Wall);
    ry::GameObject& go() { return item->gameObject(); }
    // Dereferenced without a check, so it is meant only for items built with a body, as the
    // fixture's wall is.
    ry::RigidBody& body() { return *go().GetComponent<ry::RigidBody>(); }
};

TEST_F(BaseObjectTest, CreationReadsTheDataRowAndFillsTheBaseActions) {
    // MakeItem sets the object id while the item is still inactive and activates it last, so the
    // row's mass is already on the body when the item is returned.
    EXPECT_FLOAT_EQ(item->InitMass(), kWallMass);
    EXPECT_FLOAT_EQ(body().mass(), kWallMass);
    EXPECT_EQ(item->InitLayer(), LayerOf("Weapon"));
    EXPECT_EQ(item->GetCategoryItem(), CategoryItemType::Material);
    using A = ActionObjectType;
    // The maps are compared whole, so an action too many or too few fails here just as a wrong
    // flag does.
    const ActionStateMap expected = {{A::Active, false},       {A::Freeze, false}, {A::Record, false},
                                     {A::CameraFollow, false}, {A::Resize, false}, {A::ChangeGravity, false},
                                     {A::AutoAim, false}};
    EXPECT_EQ(item->GetStateAllAction(), expected);
    // An action the item never offered, and an attack range a plain item does not
    // have, are programming errors, not silent answers.
    {
        // The recorder lives only in this block. Both refused calls still return a fallback, false
        // and 0, besides reporting the error.
        AssertionRecorder failed;
        EXPECT_FALSE(item->GetStateAction(A::Flip));
        EXPECT_TRUE(failed.Saw("offers no ActionObjectType.Flip"));
        EXPECT_EQ(item->GetCurrentRadiusAttack(), 0.0f);
        EXPECT_TRUE(failed.Saw("has no attack range"));
    }

    item->CameraFollow(true);
    item->ShowResize(true);
    item->ShowChangeGravity(true);
    EXPECT_TRUE(item->GetStateAction(A::CameraFollow));
    EXPECT_TRUE(item->GetStateAction(A::Resize));
    EXPECT_TRUE(item->GetStateAction(A::ChangeGravity));
}

// An item kind that attacks answers with its own range: the default that
// refuses must be one it can replace.
class RangedItem : public BaseMaterialObject {
public:
    // Overrides only the range; everything else stays as in a plain material item.
    float GetCurrentRadiusAttack() override { return 4.5f; }
};

TEST_F(BaseObjectTest, AttackingItemsReplaceTheMissingAttackRange) {
    ry::GameObject* go = world.scene().CreateObject("turret");
    // Held through the interface, so the call below reaches the override by virtual dispatch. The
    // recorder is created after the component, which keeps anything reported during creation out
    // of its count.
    IGeneralObject* ranged = go->AddComponent<RangedItem>();
    AssertionRecorder failed;
    EXPECT_FLOAT_EQ(ranged->GetCurrentRadiusAttack(), 4.5f);
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(BaseObjectTest, ItemWithoutADataRowKeepsItsTemplateMass) {
    // No data row belongs to ObjectID::None, so the mass that the body was created with has to
    // survive activation.
    BaseMaterialObject* stray = world.MakeItem(ObjectID::None);
    EXPECT_FLOAT_EQ(stray->InitMass(), 1.0f);  // the body's own default
    EXPECT_FLOAT_EQ(stray->GetMassObject(), 1.0f);
}

struct ResizeCase {
    float startX;  // local x scale before (sign = mirrored or not)
    float resizeTo;
    ry::Vec2 scale;
    // Factor on kWallMass. It follows the clamped size linearly, not by area: a resize to 2 gives
    // 400, not 800.
    float massFactor;
};

TEST_F(BaseObjectTest, ResizeKeepsMirroringClampsAndScalesMass) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sign of x comes from startX alone and y stays positive. A request of -3 therefore does
    // not mirror anything: it is clamped up to MinScaleObject, and x is negative only because that
    // case started at -1. A request of 40 is cut to MaxScaleObject, and the mass uses the cut
    // value.
    const ResizeCase cases[] = {
        {1, 2, {2, 2}, 2},
        {-1, 2, {-2, 2}, 2},
        {1, 0.05f, {GameConfig::MinScaleObject, GameConfig::MinScaleObject}, GameConfig::MinScaleObject},
        {-1, 40, {-GameConfig::MaxScaleObject, GameConfig::MaxScaleObject}, GameConfig::MaxScaleObject},
        {-1, -3, {-GameConfig::MinScaleObject, GameConfig::MinScaleObject}, GameConfig::MinScaleObject},
        {1, nan, {1, 1}, 1},  // a broken value changes nothing
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start x " << c.startX << ", resize " << c.resizeTo);
        // One item serves all the cases, so scale and mass are set directly before each of them.
        // Otherwise a case could inherit the result of the one before.
        go().SetLocalScale({c.startX, 1});
        body().SetMass(kWallMass);
        item->Resize(c.resizeTo);
        EXPECT_FLOAT_EQ(go().localScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(go().localScale().y, c.scale.y);
        EXPECT_FLOAT_EQ(body().mass(), kWallMass * c.massFactor);

        // Clear also drops the mirroring: a case that started at -1 comes back with x at +1, and
        // the mass returns to the row's value.
        item->Clear();
        EXPECT_EQ(go().localScale(), ry::Vec2(1, 1));
        EXPECT_FLOAT_EQ(body().mass(), kWallMass);
    }
}

TEST_F(BaseObjectTest, MassFollowsSizeOnlyWhileNobodyElseOwnsIt) {
    // The pickup layer must reach the child sprite too, not only the root object.
    item->HumanPickup(LayerOf("Human3"), nullptr);
    EXPECT_EQ(go().layer(), LayerOf("Human3"));
    EXPECT_EQ(go().FindRecursive("mainSprite")->layer(), LayerOf("Human3"));
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);
    item->Resize(1.5f);
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);  // held by a human: mass 1 meanwhile
    // The size changed while the mass was withheld, so the drop has to compute it from the current
    // scale, 1.5 * 200 = 300, instead of putting back the 200 from before the pickup.
    item->HumanDrop();
    EXPECT_FLOAT_EQ(body().mass(), 1.5f * kWallMass);

    // Switching gravity off withholds the mass in the same way, but the resize itself still takes
    // effect: x grows to 3 while the mass stays 1.
    item->TurnOffGravityScale();
    item->Resize(3);
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);  // held by the gravity gun
    EXPECT_FLOAT_EQ(go().localScale().x, 3.0f);
}

TEST_F(BaseObjectTest, FlipAndForceSetScale) {
    item->Resize(2);
    // Only the sign of x turns; the size of 2 set by Resize is kept.
    item->Flip();
    EXPECT_EQ(go().localScale(), ry::Vec2(-2, 2));
    struct Case {
        bool x, y;
        ry::Vec2 scale;
    };
    // Each flag gives the sign of its own axis, true for positive, and the magnitude stays 2. The
    // cases run on one item without a reset, which shows that the flags are absolute and do not
    // toggle: x goes from -2 to 2 between the first two cases.
    for (const Case& c : {Case{false, true, {-2, 2}}, Case{true, true, {2, 2}}, Case{true, false, {2, -2}},
                          Case{false, false, {-2, -2}}}) {
        item->ForceSetScale(c.x, c.y);
        EXPECT_EQ(go().localScale(), c.scale) << c.x << c.y;
    }
}

TEST_F(BaseObjectTest, PinAddsOneJointAndHoldsTheItemInTheAir) {
    go().SetPosition({0, 5});
    item->Pin(true);
    // A repeated pin must be a no-op, because a second joint would outlive the single one that a
    // later Pin(false) is expected to clear.
    item->Pin(true);
    EXPECT_EQ(go().GetComponents<ry::FixedJoint>().size(), 1u);
    EXPECT_TRUE(item->GetStateAction(ActionObjectType::Freeze));
    world.host.RunSeconds(1.0);
    EXPECT_NEAR(go().position().y, 5.0f, 0.01f);

    item->Pin(false);
    // Checked without running a frame: the joint must drop out of the lookup at once, even if its
    // destruction finishes later.
    EXPECT_EQ(go().GetComponents<ry::FixedJoint>().size(), 0u);
    EXPECT_FALSE(item->GetStateAction(ActionObjectType::Freeze));
    item->Pin(false);  // nothing to remove: nothing happens
    // Pinning again in the same frame makes a fresh joint, not the dying one.
    item->Pin(true);
    ASSERT_NE(item->PinJoint(), nullptr);
    EXPECT_FALSE(item->PinJoint()->IsBeingDestroyed());
    item->Pin(false);
    // At normal gravity half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.2 units, well
    // past the 0.5 that the check asks for.
    world.host.RunSeconds(0.5);
    EXPECT_LT(go().position().y, 4.5f);  // free again: it falls
}

TEST_F(BaseObjectTest, GravitySwitchedOffAndOnRestoresTheSavedValues) {
    item->ChangeGravity(0.5f);
    EXPECT_FLOAT_EQ(item->GetCurrentGravity(), 0.5f);
    // Weight is mass times gravity scale times 9.81, here 200 * 0.5 * 9.81 = 981.
    EXPECT_NEAR(item->GetWeightObject(), kWallMass * 0.5f * 9.81f, 1e-3f);

    item->TurnOffGravityScale();
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);
    item->ChangeGravity(3);  // ignored while off
    // By now the body holds gravity 0 and mass 1. Saving again would overwrite the stored 0.5 and
    // 200, and the item would stay weightless after being switched on.
    item->TurnOffGravityScale();  // a second switch-off must not lose the saved values
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.0f);

    // Getting 0.5 back, not 3, proves that the change made while off was dropped and not merely
    // postponed.
    item->TurnOnGravityScale();
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body().mass(), kWallMass);
    item->TurnOnGravityScale();  // already on: nothing changes
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.5f);
    item->ChangeGravity(2);
    EXPECT_FLOAT_EQ(body().gravityScale(), 2.0f);
}

TEST_F(BaseObjectTest, DragMovesTheWholeItemToNoTriggerAllAndBack) {
    ry::GameObject* art = go().FindRecursive("mainSprite");
    // While dragged the body is kinematic, so gravity and contacts do not move it. Both the layer
    // and the body type have to be undone by EndDrag.
    item->BeginDrag();
    EXPECT_EQ(go().layer(), LayerOf("NoTriggerAll"));
    EXPECT_EQ(art->layer(), LayerOf("NoTriggerAll"));
    EXPECT_EQ(body().bodyType(), ry::BodyType::Kinematic);
    // Frames pass in mid-drag so that the restore is tested after the systems have updated, not
    // just straight after BeginDrag.
    world.host.RunFrames(3);
    item->EndDrag();
    // Weapon is the layer that MakeItem gave the item before activation, the one InitLayer
    // reports.
    EXPECT_EQ(go().layer(), LayerOf("Weapon"));
    EXPECT_EQ(art->layer(), LayerOf("Weapon"));
    EXPECT_EQ(body().bodyType(), ry::BodyType::Dynamic);
}

TEST_F(BaseObjectTest, HoldingShowsTheSmallActionBarAndPausesTheAimJoint) {
    std::vector<CategoryItemType> shown;
    int hidden = 0;
    // Both hooks write to locals of this test. They sit in the shared ItemStandIns, which
    // ObjectScene resets when it is built and again when it is destroyed, so they do not carry
    // over into the next test.
    ItemStandIns::Get().showMenuMiniAction = [&](CategoryItemType c, IBaseActionObject& a) {
        shown.push_back(c);
        EXPECT_EQ(&a, static_cast<IBaseActionObject*>(item));
    };
    ItemStandIns::Get().hideMenuMiniAction = [&] { ++hidden; };

    // Aiming comes first because holding needs an existing joint to pause. The joint is only
    // disabled while held, so DropObject can enable the same one again.
    item->AutoAim(true, 5, 0);
    item->HoldObject();
    EXPECT_TRUE(item->IsHolding());
    EXPECT_EQ(shown, std::vector<CategoryItemType>{CategoryItemType::Material});
    EXPECT_FALSE(item->AimJoint()->enabled());
    item->DropObject();
    EXPECT_TRUE(item->AimJoint()->enabled());
    EXPECT_EQ(hidden, 1);

    // Destroyed while held: the bar closes and subscribers learn which object went.
    ry::GameObject* gone = nullptr;
    item->onDestroyThis.Add([&](ry::GameObject& o) { gone = &o; });
    // Taken before the destruction, since go() reads through item, which must not be used once the
    // object is gone.
    ry::GameObject* self = &go();
    item->HoldObject();
    go().Destroy();
    world.host.RunFrames(1);
    EXPECT_EQ(gone, self);
    // One hide came from DropObject, the second from being destroyed while held.
    EXPECT_EQ(hidden, 2);
}

TEST_F(BaseObjectTest, HandHoldPointFollowsMirroring) {
    // Added after the item is already awake, so the item cannot have cached the point on
    // activation and has to find it when asked.
    ry::GameObject* point = world.scene().CreateObject("pointHandHold", go().FindRecursive("mainSprite"));
    point->SetLocalPosition({0.3f, -0.2f});
    point->SetLocalRotation(25);
    EXPECT_EQ(item->GetOffsetHumanHold(), ry::Vec2(0.3f, -0.2f));
    item->Flip();
    // Mirroring negates the x offset only; y and the angle of 25 stay as they were.
    EXPECT_EQ(item->GetOffsetHumanHold(), ry::Vec2(-0.3f, -0.2f));
    EXPECT_FLOAT_EQ(item->GetAngleOffsetHumanHold(), 25.0f);
}

// --- highlight ---------------------------------------------------------------------

ry::Bounds BoundsOf(ry::GameObject& o) { return o.GetComponent<ry::SpriteRenderer>()->worldBounds(); }

TEST(BaseObjectHighlight, SilhouetteCoversTheSpriteUnderScaleAndMirroring) {
    struct Case {
        float pixelsPerUnit;
        float resize;
        bool flip;
        float rotation;
    };
    // The cases mix pixel density, size, mirroring and rotation. In the third, a 30 x 50 pixel
    // sprite at 50 pixels per unit is 0.6 x 1 units, halved by the resize to 0.3 x 0.5 before it
    // is turned by 30 degrees.
    const Case cases[] = {{100, 1, false, 0}, {100, 2, true, 0}, {50, 0.5f, true, 30}, {200, 3, false, -75}};
    ObjectScene world;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ppu " << c.pixelsPerUnit << " resize " << c.resize);
        BaseMaterialObject* item = world.MakeItem(ObjectID::Wood, 30, 50, c.pixelsPerUnit);
        item->gameObject().SetRotation(c.rotation);
        item->Resize(c.resize);
        if (c.flip) item->Flip();
        item->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
        ry::GameObject* art = item->gameObject().FindRecursive("mainSprite");
        ry::GameObject* hl = item->HighlightObject();
        ASSERT_NE(hl, nullptr);
        EXPECT_EQ(hl->name(), "highlight");
        EXPECT_EQ(hl->parent(), art);
        const ry::Bounds a = BoundsOf(*art), b = BoundsOf(*hl);
        EXPECT_NEAR(a.min.x, b.min.x, 1e-4f);
        EXPECT_NEAR(a.min.y, b.min.y, 1e-4f);
        EXPECT_NEAR(a.max.x, b.max.x, 1e-4f);
        EXPECT_NEAR(a.max.y, b.max.y, 1e-4f);
        // The ratios compare the highlight with its parent, so the mirrored sign cancels out.
        // Equal ratios mean that the highlight is scaled evenly and not stretched along one axis.
        EXPECT_FLOAT_EQ(hl->lossyScale().x / art->lossyScale().x, hl->lossyScale().y / art->lossyScale().y);
        // The silhouette follows the sprite's alpha: the clear top row stays clear.
        const ry::Sprite& s = hl->GetComponent<ry::SpriteRenderer>()->sprite();
        // Row 49 is the top of the 50 pixel block, the one MakeItem clears. The opaque pixel below
        // must turn from the sprite's own colour to plain white, so that tinting by the renderer
        // gives exactly the highlight colour.
        EXPECT_EQ(s.texture->GetPixel(3, 49).a, 0);
        EXPECT_EQ(s.texture->GetPixel(3, 10), (ry::Color32{255, 255, 255, 255}));
    }
}

TEST(BaseObjectHighlight, ShowKeepsTheFirstColourAndHideHides) {
    ObjectScene world;
    BaseMaterialObject* item = world.MakeItem(ObjectID::Wall);
    ry::GameObject* hl = item->HighlightObject();
    ASSERT_NE(hl, nullptr);
    auto* r = hl->GetComponent<ry::SpriteRenderer>();
    // The highlight object exists from the start but stays inactive until it is shown.
    EXPECT_FALSE(hl->activeSelf());
    EXPECT_EQ(r->sortingLayer(), SortingLayerConfig::LayerOf(SortingLayerConfig::Layer_Effect));
    EXPECT_EQ(r->sortingOrder(), 15);

    const ry::Color yellow = GameConfig::ColorHighlightYellow.ToColor();
    const ry::Color blue = GameConfig::ColorHighlightBlue.ToColor();
    item->ShowHighLight(yellow);
    // A second show while visible leaves the colour alone; only after a hide does the next show
    // take a new one.
    item->ShowHighLight(blue);
    EXPECT_TRUE(hl->activeSelf());
    EXPECT_EQ(r->color(), yellow);
    item->HideHighLight();
    EXPECT_FALSE(hl->activeSelf());
    item->ShowHighLight(blue);
    EXPECT_EQ(r->color(), blue);
}

TEST(BaseObjectHighlight, ItemWithoutSpriteOrBodyIsStillSafe) {
    ObjectScene world;
    // Created inactive so that the id is set before activation, in the order MakeItem uses.
    ry::GameObject* go = world.scene().CreateObject("bare", nullptr, false);
    auto* item = go->AddComponent<BaseObjectController>();
    item->SetObjectID(ObjectID::Wall);
    go->SetActive(true);
    EXPECT_EQ(item->HighlightObject(), nullptr);
    // Nothing here has a sprite or body to work on, so each call has to cope with the missing
    // component. Resize may still change the transform, which is why the scale is checked after
    // Clear.
    item->ShowHighLight(ry::Color::White());
    item->HideHighLight();
    item->Pin(true);
    item->ChangeGravity(2);
    item->Resize(2);
    item->TurnOffGravityScale();
    item->TurnOnGravityScale();
    item->AutoAim(true, 5, 0);
    item->BeginDrag();
    item->EndDrag();
    item->Clear();
    EXPECT_EQ(item->GetMassObject(), 0.0f);
    EXPECT_EQ(go->localScale(), ry::Vec2(1, 1));
    world.host.RunFrames(3);
}

// --- auto aim ---------------------------------------------------------------------

// A living target that says where to aim.
class FakeLiving : public ry::Component, public ILiveObject {
public:
    bool IsDied() override { return false; }
    TeamLivingType GetTeamType() override { return TeamLivingType::None; }
    void EndDrag() override {}
    void SetInitLayer(int) override {}
    // Differs from the object's own position on purpose: from the origin, (3, 0) lies at 0 degrees
    // but (3, -1) at about -18, far outside the 2 degree tolerance of the aim tests.
    ry::Vec2 GetRandomPosBody() override { return gameObject().position() + ry::Vec2(0, 1); }
};

class AutoAimTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Ground(-1.2f);
        target = world.scene().CreateObject("target");
        target->SetPosition({3, -1});  // GetRandomPosBody: (3, 0), straight to the right
        target->AddComponent<FakeLiving>();
        // Returns the same target whatever the range, and notes the range so that a test can see
        // what the item asked for.
        ItemStandIns::Get().findNearestLiveObject = [this](ry::GameObject&, float range) {
            lastRange = range;
            return target;
        };
        item = world.MakeItem(ObjectID::Wood, 100, 30);
        // Upright at the start, so the item really has to turn to reach the expected angles. Its 1
        // unit length reaches down to -0.5, clear of the ground at -1.2.
        item->gameObject().SetRotation(90);
    }
    ObjectScene world;
    ry::GameObject* target = nullptr;
    BaseMaterialObject* item = nullptr;
    float lastRange = 0;
};

TEST_F(AutoAimTest, TurnsTowardsTheTargetAndStops) {
    item->AutoAim(true, 6, 10);
    item->AutoAim(true, 6, 10);  // again: still one joint and one routine
    EXPECT_EQ(item->gameObject().GetComponents<ry::DistanceJoint>().size(), 1u);
    EXPECT_EQ(world.host.tweens().ActiveCount(), 1u);
    EXPECT_TRUE(item->GetStateAction(ActionObjectType::AutoAim));

    world.host.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(lastRange, 6.0f);
    // The target lies at 0 degrees and the third argument adds 10, so the item settles at 10.
    EXPECT_NEAR(ry::DeltaAngle(item->gameObject().rotation(), 10.0f), 0.0f, 2.0f);
    EXPECT_NEAR(item->gameObject().position().x, 0.0f, 0.05f);  // kept in place by the joint

    item->AutoAim(false, 6, 10);
    // Joint and routine must both be gone as soon as aiming is switched off, with no frame run in
    // between.
    EXPECT_EQ(item->gameObject().GetComponents<ry::DistanceJoint>().size(), 0u);
    EXPECT_FALSE(item->IsAiming());
    EXPECT_EQ(world.host.tweens().ActiveCount(), 0u);
    EXPECT_FALSE(item->GetStateAction(ActionObjectType::AutoAim));
}

TEST_F(AutoAimTest, MirroredItemAimsWithItsBack) {
    item->Flip();
    item->AutoAim(true, 6, 0);
    world.host.RunSeconds(2.0);
    // With x scaled by -1 the local +x side points left at rotation 0, so it takes a half turn to
    // bring it round to a target on the right.
    EXPECT_NEAR(ry::DeltaAngle(item->gameObject().rotation(), 180.0f), 0.0f, 2.0f);
}

TEST_F(AutoAimTest, TheAimRoutineDiesWithTheItem) {
    item->AutoAim(true, 6, 0);
    world.host.RunSeconds(0.45);  // mid-aim, after one search
    item->gameObject().Destroy();
    world.host.RunSeconds(1.0);  // the routine must not touch the freed item (ASan)
    EXPECT_EQ(world.host.tweens().ActiveCount(), 0u);

    // Clear stops it as well.
    BaseMaterialObject* other = world.MakeItem(ObjectID::Wood, 100, 30);
    other->AutoAim(true, 6, 0);
    world.host.RunSeconds(0.4);
    other->Clear();
    EXPECT_EQ(world.host.tweens().ActiveCount(), 0u);
    EXPECT_EQ(other->AimJoint(), nullptr);
}

}  // namespace
}  // namespace game
