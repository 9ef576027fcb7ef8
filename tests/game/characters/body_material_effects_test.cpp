// Juice splats, fire and frost on the humans: splats stay three to a part and
// hide under ice, a tomato burns down to its darkened bone, a burning plastic
// part melts away while its human stays listed and deletable, frost stiffens
// the whole body at half strength until it thaws, and fire and frost never
// reach a part that was torn off or destroyed while they spread.

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joints.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/body_part_material.hpp"
#include "game/characters/body_part_plastic.hpp"
#include "game/characters/body_part_tomato.hpp"
#include "game/characters/body_part_wood.hpp"
#include "game/characters/body_texture.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

class BodyMaterialEffectsTest : public HumanTest {
protected:
    static BodyPartTomato& Tomato(HumanController& h, const char* name) {
        return dynamic_cast<BodyPartTomato&>(Part(h, name));
    }
    static BodyPartMaterial& Material(HumanController& h, const char* name) {
        return dynamic_cast<BodyPartMaterial&>(Part(h, name));
    }
    // Leaves only a 3 x 3 patch of the part's art, so a fire that goes pixel by
    // pixel is over in seconds.
    static void KeepOnlyAPatch(BaseBodyPartController& part) {
        ry::Texture& t = part.PartTexture()->texture();
        const int cx = t.width() / 2, cy = t.height() / 2;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (std::abs(x - cx) > 1 || std::abs(y - cy) > 1) t.SetPixel(x, y, {0, 0, 0, 0});
                else t.SetPixel(x, y, {200, 40, 30, 255});
        t.Apply();
    }
    static bool AllClear(BaseBodyPartController& part) {
        const auto pixels = part.PartTexture()->texture().pixels();
        return std::all_of(pixels.begin(), pixels.end(), [](ry::Color32 p) { return p.a == 0; });
    }
    static int ShownSplats(const BodyPartTomato& part) {
        int n = 0;
        for (const auto& s : part.Splats().splats()) n += s && s->activeInHierarchy();
        return n;
    }
    // Tears `name` off and waits for the joint to go.
    void TearOff(HumanController& h, const char* name) {
        BaseBodyPartController& part = Part(h, name);
        part.SetHealth(0);
        for (int i = 0; i < 60 && part.Hinge(); ++i) host->RunFrames(1);
        ASSERT_EQ(part.Hinge(), nullptr) << name;
    }
};

TEST_F(BodyMaterialEffectsTest, APartCarriesAtMostThreeSplatsHiddenUnderIceAndNoneOnNothing) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    BodyPartTomato& arm = Tomato(*h, "ArmFront");
    const ry::Vec2 at = arm.gameObject().position();
    for (int i = 0; i < 5; ++i) arm.BleedingEffect(at + ry::Vec2{0, 0.02f * static_cast<float>(i - 2)}, 3, 0.7f);
    ASSERT_EQ(arm.Splats().count(), 3u) << "a fourth wound moves one of the three";
    for (const auto& s : arm.Splats().splats()) EXPECT_EQ(s->parent(), &arm.gameObject());
    EXPECT_EQ(ShownSplats(arm), 3);

    arm.Freeze(nullptr);
    EXPECT_EQ(ShownSplats(arm), 0);
    arm.BleedingEffect(at, 3, 0.7f);
    EXPECT_EQ(arm.Splats().count(), 3u) << "no new splat on ice";
    arm.UnFreeze();
    EXPECT_EQ(ShownSplats(arm), 3);

    BodyPartTomato& hand = Tomato(*h, "HandBack");
    hand.PartTexture()->texture().FillRect(0, 0, hand.PartTexture()->width(), hand.PartTexture()->height(), {0, 0, 0, 0});
    hand.SpawnBloodEffectAtPos(hand.gameObject().position());
    EXPECT_EQ(hand.Splats().count(), 0u) << "nothing to stick to";
}

TEST_F(BodyMaterialEffectsTest, ARevivedPartIsPutOutThawedAndWipedOfSplats) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    BodyPartTomato& arm = Tomato(*h, "ArmBack");
    arm.BleedingEffect(arm.gameObject().position(), 3, 0.7f);
    arm.Freeze(nullptr);
    arm.StartBurn(nullptr);  // fire thaws the ice
    ASSERT_TRUE(arm.IsBurning());
    arm.Freeze(nullptr);  // and frost puts the fire out
    EXPECT_FALSE(arm.IsBurning());
    EXPECT_TRUE(arm.IsFrozen());
    arm.OnRevivePartDone();
    EXPECT_FALSE(arm.IsFrozen());
    EXPECT_FALSE(arm.IsBurning());
    EXPECT_EQ(arm.FreezeJoint(), nullptr);
    EXPECT_EQ(ShownSplats(arm), 0);
}

TEST_F(BodyMaterialEffectsTest, OnlyTomatoFleshTakesABlade) {
    struct Case {
        ObjectID kind;
        bool pierced;
    };
    const Case cases[] = {{ObjectID::TomatoMan, true},
                          {ObjectID::PlasticMan, false},
                          {ObjectID::MetalMan, false},
                          {ObjectID::WoodMan, false}};
    for (const Case& c : cases) {
        HumanController* h = PlaceStanding(c.kind);
        ASSERT_NE(h, nullptr);
        for (BaseBodyPartController* part : h->BodyParts())
            EXPECT_EQ(part->IsCanPierce(), c.pierced) << EnumToString(c.kind) << " " << part->gameObject().name();
    }
}

TEST_F(BodyMaterialEffectsTest, ABurntTomatoPartLeavesOnlyItsDarkenedBone) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    BodyPartTomato& hand = Tomato(*h, "HandFront");
    hand.BleedingEffect(hand.gameObject().position(), 2, 0.7f);
    ASSERT_EQ(ShownSplats(hand), 1);
    KeepOnlyAPatch(hand);
    const float healthBefore = hand.Health();
    hand.StartBurn(nullptr);
    EXPECT_TRUE(hand.IsBurning());
    EXPECT_TRUE(h->IsDied()) << "the fire kills as it takes hold";
    EXPECT_FLOAT_EQ(hand.Health(), healthBefore - BodyPartMaterial::kBurnCatchDamage);
    ry::GameObject* fire = hand.gameObject().FindChild("fireParticle");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->activeSelf());
    ASSERT_NE(hand.Bone(), nullptr);
    EXPECT_EQ(hand.Bone()->color(), ry::Color::White());
    // Nine pixels through four stages at 0.1..0.2 s each; the bone darkens stage by stage.
    float lastShade = 1;
    for (int i = 0; i < 12 && !AllClear(hand); ++i) {
        host->RunSeconds(1);
        EXPECT_LE(hand.Bone()->color().r, lastShade);
        lastShade = hand.Bone()->color().r;
    }
    EXPECT_TRUE(AllClear(hand)) << "the flesh is gone";
    EXPECT_LT(hand.Bone()->color().r, 0.1f) << "the bone is nearly black";
    host->RunSeconds(0.6);
    EXPECT_FALSE(fire->activeSelf()) << "the fire shrinks away";
    EXPECT_EQ(ShownSplats(hand), 0);
}

TEST_F(BodyMaterialEffectsTest, WoodCharsGreyThenBlack) {
    HumanController* h = PlaceStanding(ObjectID::WoodMan);
    ASSERT_NE(h, nullptr);
    auto& hand = dynamic_cast<BodyPartWood&>(Part(*h, "HandFront"));
    KeepOnlyAPatch(hand);
    hand.StartBurn(nullptr);
    EXPECT_TRUE(h->IsDied());
    host->RunSeconds(6);
    const ry::Texture& t = hand.PartTexture()->texture();
    EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2), (ry::Color32{0, 0, 0, 255})) << "charcoal, not a hole";
    EXPECT_EQ(hand.currentStageBurn(), 1);
}

// The head is the human's root: a melted head must not switch the whole human
// off while it still counts as placed and holds a human layer.
TEST_F(BodyMaterialEffectsTest, AMeltedPlasticPartVanishesButItsHumanStaysListedAndDeletable) {
    for (const char* name : {"HandFront", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(name ? name : "Head");
        HumanController* h = PlaceStanding(ObjectID::PlasticMan);
        ASSERT_NE(h, nullptr);
        auto& part = dynamic_cast<BodyPartPlastic&>(Part(*h, name));
        KeepOnlyAPatch(part);
        const float before = part.Health();
        part.StartBurn(nullptr);
        EXPECT_TRUE(h->IsDied());
        EXPECT_TRUE(part.gameObject().FindChild("plasticSmeltEffect")->activeSelf());
        host->RunSeconds(4);  // nine pixels at 0.2..0.35 s
        ASSERT_TRUE(part.IsMeltedAway());
        EXPECT_TRUE(AllClear(part));
        EXPECT_FLOAT_EQ(part.Health(), before - BodyPartMaterial::kBurnCatchDamage - 9 * 2) << "2 per melted pixel";
        EXPECT_FALSE(part.gameObject().GetComponent<ry::SpriteRenderer>()->enabled());
        for (ry::Collider* c : part.gameObject().GetComponents<ry::Collider>()) EXPECT_FALSE(c->enabled());
        EXPECT_TRUE(part.gameObject().activeInHierarchy());
        EXPECT_TRUE(h->gameObject().activeInHierarchy());
        ASSERT_EQ(gm->livingObjects().size(), 1u);
        // Deleted as the player deletes it, it gives its layer back.
        ASSERT_TRUE(gm->AddToSelection(h->gameObject()));
        gm->DestroyObjectSelected();
        host->RunFrames(2);
        EXPECT_EQ(gm->livingObjects().size(), 0u);
        EXPECT_EQ(LiveEntries(), 0);
    }
}

TEST_F(BodyMaterialEffectsTest, FrostCoversTheWholeBodyAtHalfJointStrengthAndAThawGivesItBack) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    Part(*h, "ArmBack").TakeDamage(20, {0, 0}, SourceTakeDamage::Trigger);  // a hurt part keeps its share
    std::map<BaseBodyPartController*, float> strength;
    for (BaseBodyPartController* p : h->BodyParts())
        if (p->Hinge()) strength[p] = p->Hinge()->breakForce();
    Tomato(*h, "FootBack").Freeze(nullptr);
    host->RunSeconds(2);  // 0.15 s a hop, foot to hand is eight hops
    for (BaseBodyPartController* p : h->BodyParts()) {
        auto& t = dynamic_cast<BodyPartTomato&>(*p);
        SCOPED_TRACE(t.gameObject().name());
        EXPECT_TRUE(t.IsFrozen());
        ASSERT_NE(t.Ice(), nullptr);
        EXPECT_TRUE(t.Ice()->activeSelf());
        EXPECT_NEAR(t.Ice()->GetComponent<ry::SpriteRenderer>()->color().a, 150.0f / 255, 0.01f);
        if (!p->Hinge()) continue;
        EXPECT_FLOAT_EQ(p->Hinge()->breakForce(), strength[p] * 0.5f);
        ASSERT_NE(t.FreezeJoint(), nullptr);
        EXPECT_FLOAT_EQ(t.FreezeJoint()->maxForce(), 2000);
        EXPECT_FLOAT_EQ(t.FreezeJoint()->maxTorque(), 800);
        EXPECT_EQ(t.FreezeJoint()->connectedBody(), p->Hinge()->connectedBody());
    }
    // Hurt while frozen, a joint keeps its frozen share of the new strength.
    BaseBodyPartController& arm = Part(*h, "ArmBack");
    const float share = arm.GetPercentHealth();
    arm.TakeDamage(20, {0, 0}, SourceTakeDamage::Trigger);
    EXPECT_FLOAT_EQ(arm.Hinge()->breakForce(), strength[&arm] / share * arm.GetPercentHealth() * 0.5f);
    strength[&arm] = strength[&arm] / share * arm.GetPercentHealth();
    for (BaseBodyPartController* p : h->BodyParts()) p->UnFreeze();
    host->RunSeconds(0.6);
    for (BaseBodyPartController* p : h->BodyParts()) {
        auto& t = dynamic_cast<BodyPartTomato&>(*p);
        SCOPED_TRACE(t.gameObject().name());
        EXPECT_FALSE(t.IsFrozen());
        EXPECT_FALSE(t.Ice()->activeSelf());
        EXPECT_EQ(t.FreezeJoint(), nullptr);
        if (p->Hinge()) {
            EXPECT_FLOAT_EQ(p->Hinge()->breakForce(), strength[p]);
        }
    }
}

TEST_F(BodyMaterialEffectsTest, FireAndFrostSkipNeighboursTornOffOrDestroyedMeanwhile) {
    struct Case {
        const char* effect;
        void (*start)(BaseBodyPartController&);
        bool (*has)(BodyPartMaterial&);
    };
    const Case cases[] = {
        {"fire", [](BaseBodyPartController& p) { p.StartBurn(nullptr); }, [](BodyPartMaterial& p) { return p.IsBurning(); }},
        {"frost", [](BaseBodyPartController& p) { p.Freeze(nullptr); }, [](BodyPartMaterial& p) { return p.IsFrozen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        HumanController* h = PlaceStanding(ObjectID::TomatoMan);
        ASSERT_NE(h, nullptr);
        // The arm comes off first, then the hand off the loose arm: the arm
        // still lists the hand (nothing tidied the lists of a loose limb).
        TearOff(*h, "ArmFront");
        TearOff(*h, "HandFront");
        BodyPartMaterial& arm = Material(*h, "ArmFront");
        BodyPartMaterial& hand = Material(*h, "HandFront");
        const auto& listed = arm.PartsConnected();
        ASSERT_NE(std::find(listed.begin(), listed.end(), &hand), listed.end());
        c.start(arm);
        // The other arm is destroyed while the effect is on its way to it.
        c.start(Part(*h, "UpperBody"));
        ry::Destroy(&Part(*h, "ArmBack").gameObject());
        host->RunSeconds(0.5);
        EXPECT_FALSE(c.has(hand)) << "the torn-off hand";
        EXPECT_TRUE(c.has(Material(*h, "MiddleBody")));
        EXPECT_TRUE(c.has(Material(*h, nullptr)));
        EXPECT_FALSE(c.has(Material(*h, "HandBack"))) << "it hung on the destroyed arm";
    }
}

}  // namespace
}  // namespace game::testing
