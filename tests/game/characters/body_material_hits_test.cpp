// How a hit reaches a human of each material: a blow on a part passes on to
// the human's health (and a tomato dies of anything but an arm or a hand), a
// bump counts by its total impulse against the material's thresholds, a lost
// joint kills by the material's rule, and nonsense numbers reach no physics.

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/characters/body_part_material.hpp"
#include "game/characters/body_texture.hpp"
#include "game/core/audio_mgr.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// Puts humans of four materials through blows, bumps, torn joints, fire and frost, and checks
// health, death, textures, physics values and sounds. A test typically stands a human up, picks a
// part by name (null means the head), acts on that part and then reads the human to see what was
// passed on. Bump hands a made-up collision straight to the part, so the impulse is exact and
// needs no physics step. Pixels and ChangedPixels compare a texture before and after a wound. A
// joint tears only while frames run, so tests that set a part's health to zero must run some
// before looking.
class BodyMaterialHitsTest : public HumanTest {
protected:
    // A bump as the physics delivers it: one point on the part, pushed straight up.
    static void Bump(BaseBodyPartController& part, float impulse) {
        ry::Collision c;
        c.contactCount = 1;
        c.contacts[0].point = part.gameObject().position();
        c.contacts[0].normal = {0, 1};
        // With a single contact the total impulse is just this value, so a test's number meets the
        // material's thresholds unchanged.
        c.contacts[0].normalImpulse = impulse;
        // The handler runs inside this call, so its effects on health can be read as soon as Bump
        // returns.
        static_cast<ry::Component&>(part).OnCollisionEnter(c);
    }
    // Copies the pixels, so the snapshot keeps its values when the texture is painted later.
    static std::vector<ry::Color32> Pixels(BaseBodyPartController& part) {
        const auto p = part.PartTexture()->texture().pixels();
        return {p.begin(), p.end()};
    }
    // The snapshot must come from the same part, because before is indexed up to the size of the
    // current texture.
    static int ChangedPixels(BaseBodyPartController& part, const std::vector<ry::Color32>& before) {
        const std::vector<ry::Color32> now = Pixels(part);
        int n = 0;
        for (size_t i = 0; i < now.size(); ++i) n += now[i] != before[i];
        return n;
    }
};

TEST_F(BodyMaterialHitsTest, TheHumanDiesBelowItsKindsHealthShareAndATomatoNeverByShare) {
    struct Case {
        ObjectID kind;
        float shareLeft;  // of the human's health, after the blow
        bool dies;
    };
    // Each pair brackets a limit: metal dies somewhere between 51% and 49% of its health, plastic
    // and wood between 76% and 74%. The tomato survives with 1% left because its death does not
    // depend on the share.
    const Case cases[] = {
        {ObjectID::MetalMan, 0.51f, false},   {ObjectID::MetalMan, 0.49f, true},
        {ObjectID::PlasticMan, 0.76f, false}, {ObjectID::PlasticMan, 0.74f, true},
        {ObjectID::WoodMan, 0.76f, false},    {ObjectID::WoodMan, 0.74f, true},
        {ObjectID::TomatoMan, 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.kind) + " " + std::to_string(c.shareLeft));
        HumanController* h = PlaceStanding(c.kind);
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(h->IsDied());
        const float blow = h->MaxHealth() * (1 - c.shareLeft);
        // An arm: the one place a blow does not kill a tomato outright.
        Part(*h, "ArmFront").TakeDamage(blow, Head(*h), SourceTakeDamage::Trigger);
        // A blow passed on twice would show here: a case meant to leave 0.76 would leave 0.52. The
        // tolerance of 1 absorbs rounding in the share arithmetic.
        EXPECT_NEAR(h->Health(), h->MaxHealth() * c.shareLeft, 1.0f) << "the blow counts once";
        EXPECT_EQ(h->IsDied(), c.dies);
    }
}

TEST_F(BodyMaterialHitsTest, ATomatoDiesOfAnyBlowButOneOnAnArmOrAHand) {
    struct Case {
        const char* part;
        bool dies;
    };
    const Case cases[] = {{"ArmFront", false}, {"HandBack", false}, {nullptr, true},         {"UpperBody", true},
                          {"LowerBody", true}, {"UpperLegBack", true}, {"LowerLegFront", true}, {"FootFront", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part ? c.part : "Head");
        HumanController* h = PlaceStanding(ObjectID::TomatoMan);
        ASSERT_NE(h, nullptr);
        BaseBodyPartController& part = Part(*h, c.part);
        // Only 5 points are taken, so a death comes from the place that was hit and not from
        // health running out.
        part.TakeDamage(5, part.gameObject().position(), SourceTakeDamage::Trigger);
        EXPECT_EQ(h->IsDied(), c.dies);
        EXPECT_FLOAT_EQ(h->Health(), h->MaxHealth() - 5);
    }
}

TEST_F(BodyMaterialHitsTest, ABumpHurtsAboveTheMaterialsThresholdAndKillsAboveItsDeathLine) {
    struct Case {
        ObjectID kind;
        const char* part;
        float impulse;
        float damage;  // to the part (down to -1 at most) and to the human
        bool dies;
    };
    // Both limits are strict: plastic takes nothing at 50, and metal survives 900 but not 901.
    // Above the threshold the whole impulse is multiplied by the material's factor, not just the
    // excess: 60 * 30 = 1800 for plastic and 901 * 0.5 = 450.5 for metal. The tomato's upper body
    // dies at 81, far below its death line of 300, because any damage there kills it.
    const Case cases[] = {
        {ObjectID::PlasticMan, "UpperBody", 50, 0, false},     {ObjectID::PlasticMan, "UpperBody", 60, 1800, false},
        {ObjectID::PlasticMan, "UpperBody", 151, 4530, true},  {ObjectID::WoodMan, "UpperBody", 50, 0, false},
        {ObjectID::WoodMan, "UpperBody", 51, 1530, false},     {ObjectID::MetalMan, "UpperBody", 200, 0, false},
        {ObjectID::MetalMan, "UpperBody", 900, 450, false},    {ObjectID::MetalMan, "UpperBody", 901, 450.5f, true},
        {ObjectID::TomatoMan, "ArmFront", 80, 0, false},       {ObjectID::TomatoMan, "ArmFront", 81, 81, true},
        {ObjectID::TomatoMan, "UpperBody", 81, 81, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.kind) + " " + c.part + " " + std::to_string(c.impulse));
        HumanController* h = PlaceStanding(c.kind);
        ASSERT_NE(h, nullptr);
        BaseBodyPartController& part = Part(*h, c.part);
        const float before = part.Health();
        Bump(part, c.impulse);
        // Health never drops below -1.
        EXPECT_FLOAT_EQ(part.Health(), std::max(before - c.damage, -1.0f));
        // The human loses the full damage, even where the part's own health stops at the floor.
        EXPECT_FLOAT_EQ(h->Health(), h->MaxHealth() - c.damage);
        // A tomato arm dies only of the lost arm: 81 is more than its 80 health.
        const bool dead = h->IsDied() || (c.kind == ObjectID::TomatoMan && part.Health() <= 0);
        // No frames run after the bump, so the arm's joint has had no chance to break and IsDied
        // may still be false. An arm with no health left is therefore counted as dead.
        EXPECT_EQ(dead, c.dies);
    }
}

// Setting a human down from the finger is not a blow: it lands unhurt, and
// only once it has stood for a moment do bumps count.
TEST_F(BodyMaterialHitsTest, BumpsCountOnlyOnceAHumanSetDownHasFoundItsFeet) {
    gm->EnterGame(0);
    host->RunFrames(2);
    // Place, unlike PlaceStanding, leaves the human in the air, which the first bump needs.
    HumanController* h = Place(ObjectID::PlasticMan, {0, 3});
    ASSERT_NE(h, nullptr);
    host->RunFrames(2);
    // This is the same impulse as the last bump, which costs 60 * 30 = 1800, so only the time
    // spent standing can explain the different result.
    Bump(Part(*h, "UpperBody"), 60);  // still falling from the finger
    EXPECT_FLOAT_EQ(h->Health(), h->MaxHealth());
    RunUntilLanded(*h, 5);
    // The human must have stood for a moment, not merely touched the ground, before the second
    // bump is sent.
    host->RunSeconds(1);
    EXPECT_FALSE(h->IsDied()) << "a plastic human survives its own landing";
    EXPECT_FLOAT_EQ(h->Health(), h->MaxHealth());
    Bump(Part(*h, "UpperBody"), 60);
    EXPECT_FLOAT_EQ(h->Health(), h->MaxHealth() - 1800);
}

TEST_F(BodyMaterialHitsTest, ADeadlyBumpBruisesATomatoWhereItLanded) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    BaseBodyPartController& body = Part(*h, "UpperBody");
    const std::vector<ry::Color32> before = Pixels(body);
    Bump(body, 300);
    EXPECT_EQ(ChangedPixels(body, before), 0) << "300 hurts but does not bruise";
    // A tomato hit on the upper body above 80 is already dead by now, so what the step from 300 to
    // 301 adds is the bruise, not the death.
    Bump(body, 301);
    EXPECT_TRUE(h->IsDied());
    // The first bump changed nothing, so all the changed pixels belong to the second. A full disc
    // of radius 5 covers about 78 pixels, which leaves the limit of 20 plenty of room.
    EXPECT_GT(ChangedPixels(body, before), 20) << "a red bruise of radius 5 at the point of the blow";
}

TEST_F(BodyMaterialHitsTest, ALostJointKillsByTheMaterialsRule) {
    struct Case {
        ObjectID kind;
        bool handLossKills;
    };
    const Case cases[] = {{ObjectID::TomatoMan, true},
                          {ObjectID::PlasticMan, true},
                          {ObjectID::WoodMan, true},
                          {ObjectID::MetalMan, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.kind));
        HumanController* h = PlaceStanding(c.kind);
        ASSERT_NE(h, nullptr);
        BaseBodyPartController& hand = Part(*h, "HandFront");
        // Health is set directly instead of through TakeDamage, so no blow reaches the human and
        // the lost joint is what gets tested.
        hand.SetHealth(0);
        host->RunFrames(3);  // the first pull breaks a joint at zero health
        ASSERT_EQ(hand.Hinge(), nullptr);
        EXPECT_TRUE(h->IsBreakedPart());
        EXPECT_EQ(h->IsDied(), c.handLossKills);
    }
}

TEST_F(BodyMaterialHitsTest, ATornTomatoJointBleedsOnBothSides) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    BaseBodyPartController& hand = Part(*h, "HandFront");
    BaseBodyPartController& arm = Part(*h, "ArmFront");
    // Both snapshots must be taken before the joint tears, since the wound paints the hand and the
    // arm alike.
    const std::vector<ry::Color32> handBefore = Pixels(hand), armBefore = Pixels(arm);
    hand.SetHealth(0);
    host->RunFrames(3);
    ASSERT_EQ(hand.Hinge(), nullptr);
    EXPECT_GT(ChangedPixels(hand, handBefore), 10) << "juice at the wrist";
    EXPECT_GT(ChangedPixels(arm, armBefore), 10);
}

TEST_F(BodyMaterialHitsTest, NonsenseNumbersNeverReachThePhysics) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures; nan and inf can still be
        // used inside them because they are constexpr.
        void (*hit)(BaseBodyPartController&);
    };
    const Case cases[] = {
        {"damage NaN", [](BaseBodyPartController& p) { p.TakeDamage(nan, {0, 0}, SourceTakeDamage::Trigger); }},
        {"damage inf", [](BaseBodyPartController& p) { p.TakeDamage(inf, {0, 0}, SourceTakeDamage::Trigger); }},
        {"damage at NaN", [](BaseBodyPartController& p) { p.TakeDamage(1, {nan, nan}, SourceTakeDamage::Trigger); }},
        {"wound at NaN", [](BaseBodyPartController& p) { p.BleedingEffect({nan, 0}, 4, 0.8f); }},
        {"wound NaN hard", [](BaseBodyPartController& p) { p.BleedingEffect(p.gameObject().position(), 4, nan); }},
        {"cut at inf", [](BaseBodyPartController& p) { p.SawTrigger({inf, inf}, nullptr); }},
        {"bump NaN", [](BaseBodyPartController& p) { Bump(p, nan); }},
        {"bump inf", [](BaseBodyPartController& p) { Bump(p, inf); }},
    };
    for (ObjectID kind : {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan, ObjectID::WoodMan}) {
        HumanController* h = PlaceStanding(kind);
        ASSERT_NE(h, nullptr);
        // The cases run one after another on the same human, so their effects add up. Checking
        // after each one lets the trace name the input that first let a bad value in.
        for (const Case& c : cases) {
            SCOPED_TRACE(EnumToString(kind) + ": " + c.what);
            c.hit(Part(*h, "ArmFront"));
            // Looks at the whole body, not just the arm that was hit, because damage can travel
            // beyond it.
            for (BaseBodyPartController* part : h->BodyParts()) {
                EXPECT_TRUE(std::isfinite(part->Health()));
                // A part whose joint is gone has no hinge, so the pointer is tested first. Only
                // NaN is refused for the break limits; infinity is allowed.
                if (ry::HingeJoint* hinge = part->Hinge()) {
                    EXPECT_FALSE(std::isnan(hinge->breakForce()));
                    EXPECT_FALSE(std::isnan(hinge->breakTorque()));
                }
            }
        }
        // Frozen and thawed at once (the strength sums run on the health share).
        Part(*h, "ArmFront").Freeze(nullptr);
        Part(*h, "ArmFront").UnFreeze();
        // A second of simulation gives a bad joint or force value time to show up in positions and
        // velocities.
        host->RunSeconds(1);
        for (ry::RigidBody* body : h->gameObject().GetComponentsInChildren<ry::RigidBody>()) {
            EXPECT_TRUE(std::isfinite(body->position().x) && std::isfinite(body->position().y))
                << EnumToString(kind) << " " << body->gameObject().name();
            EXPECT_TRUE(std::isfinite(body->velocity().x) && std::isfinite(body->velocity().y));
        }
    }
}

TEST_F(BodyMaterialHitsTest, EachEventSoundsLikeItsMaterial) {
    struct Case {
        const char* what;
        ObjectID kind;
        void (*act)(HumanController&);
        SoundID sound;
    };
    // The impulses lie just above each material's damage threshold, such as 201 over metal's 200,
    // so the bump counts and makes its sound.
    const Case cases[] = {
        {"plastic bump", ObjectID::PlasticMan, [](HumanController& h) { Bump(Part(h, "UpperBody"), 60); }, SoundID::PlasticHit},
        {"metal bump", ObjectID::MetalMan, [](HumanController& h) { Bump(Part(h, "UpperBody"), 201); }, SoundID::RobotHit},
        {"wood bump", ObjectID::WoodMan, [](HumanController& h) { Bump(Part(h, "UpperBody"), 51); }, SoundID::WoodKnock},
        {"tomato bump", ObjectID::TomatoMan, [](HumanController& h) { Bump(Part(h, "ArmFront"), 81); }, SoundID::FleshHit},
        {"fire", ObjectID::WoodMan, [](HumanController& h) { Part(h, "ArmFront").StartBurn(nullptr); }, SoundID::BurnSizzle},
        {"frost", ObjectID::TomatoMan, [](HumanController& h) { Part(h, "ArmFront").Freeze(nullptr); }, SoundID::FreezeCrackle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HumanController* h = PlaceStanding(c.kind);
        ASSERT_NE(h, nullptr);
        ry::AudioSource* source = GameMgr::instance->audioMgr->GetAudioSource(c.sound);
        ASSERT_NE(source, nullptr);
        // Must be silent beforehand, or a sound left over from an earlier case would satisfy the
        // check after the act.
        EXPECT_FALSE(source->IsPlaying());
        c.act(*h);
        EXPECT_TRUE(source->IsPlaying());
        host->RunSeconds(2);  // quiet again before the next case
    }
    // A torn limb, and plastic dripping as it melts.
    HumanController* h = PlaceStanding(ObjectID::PlasticMan);
    ASSERT_NE(h, nullptr);
    Part(*h, "HandFront").SetHealth(0);
    host->RunFrames(3);
    EXPECT_TRUE(GameMgr::instance->audioMgr->GetAudioSource(SoundID::LimbTear)->IsPlaying());
    Part(*h, "ArmBack").StartBurn(nullptr);
    // The drip is checked after 0.4 seconds of burning because it comes from the melting as it
    // goes on, not from the call that starts the fire.
    host->RunSeconds(0.4);
    EXPECT_TRUE(GameMgr::instance->audioMgr->GetAudioSource(SoundID::MeltDrip)->IsPlaying());
}

}  // namespace
}  // namespace game::testing
