// Acid and revive on a real tomato human: acid eats from the needle outward
// and crosses the elbow into the arm once, regrowth paints the art back from
// where the needle went in and brings the human back, and neither wave ever
// reaches into a limb that has come off.

#include <algorithm>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "game/characters/body_texture.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

using Pixels = std::vector<ry::Color32>;

// Runs acid and regrowth on a standing human and judges them by the number of waves running in
// each part and by the pixels of the parts' art. A test notes pixel positions or copies the art
// first, starts a wave through an injection or directly with an id, lets simulated time pass, then
// compares. The helpers work on whichever human the shared pointer holds, so a test that places
// another human for each case needs only to reassign it. Most tests use the hand and the arm,
// whose common joint is the elbow.
class BodyPartWavesTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        // A fixed seed makes draws from this generator repeat from run to run, so the timed checks
        // below meet the same waves.
        ry::Random::Seed(11);
        human = PlaceStanding(ObjectID::TomatoMan);
        // A fatal failure here keeps the test body from running, so the tests can dereference the
        // human without checking it again.
        ASSERT_NE(human, nullptr);
    }

    // Looked up by name at each call, so the result belongs to the current human. A reference kept
    // from before a reassignment would still mean the former one.
    BaseBodyPartController& hand() { return Part(*human, "HandFront"); }
    BaseBodyPartController& arm() { return Part(*human, "ArmFront"); }
    // Where the hand hangs on the arm.
    ry::Vec2 Elbow() { return hand().Hinge()->worldAnchor(); }

    static ry::Texture& Art(BaseBodyPartController& part) { return part.PartTexture()->texture(); }
    // The waves go on painting the live texture, so the earlier state has to be held in a vector
    // of its own.
    static Pixels Copy(BaseBodyPartController& part) {
        const auto p = Art(part).pixels();
        return Pixels(p.begin(), p.end());
    }
    // Compares the whole art exactly, pixel by pixel. Given both end iterators, it also reports a
    // difference when the sizes differ.
    static bool Same(BaseBodyPartController& part, const Pixels& before) {
        const auto p = Art(part).pixels();
        return std::equal(p.begin(), p.end(), before.begin(), before.end());
    }
    // The 3 x 3 block around a pixel is as it was.
    static bool Restored(BaseBodyPartController& part, const Pixels& before, Vector2Int at) {
        const ry::Texture& art = Art(part);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = at.x + dx, y = at.y + dy;
                // At an edge the block is cut short: around pixel (0, 0) only four of the nine
                // pixels are compared.
                if (!art.Contains(x, y)) continue;
                // GetPixel counts y from the bottom, while the copy starts with the top row. In
                // art 4 wide and 3 high, pixel (1, 0) is at (3 - 1 - 0) * 4 + 1 = 9 and pixel (1,
                // 2) is at 1.
                const size_t i = static_cast<size_t>((art.height() - 1 - y) * art.width() + x);  // top row first
                if (!(art.GetPixel(x, y) == before[i])) return false;
            }
        return true;
    }
    static bool Clear(const ry::Texture& art, Vector2Int at) { return art.GetPixel(at.x, at.y).a == 0; }

    HumanController* human = nullptr;
};

TEST_F(BodyPartWavesTest, AcidCrossesTheElbowIntoTheArmOnceAndKillsHalfASecondLater) {
    // The elbow is kept as a pixel of each part's art, because its place in the world changes once
    // the body goes limp and the pixel does not.
    const Vector2Int handElbow = hand().PixelOfWorld(Elbow());
    const Vector2Int armElbow = arm().PixelOfWorld(Elbow());
    const float handHealth = hand().Health(), armHealth = arm().Health();
    hand().InjectAcid(Elbow());
    EXPECT_EQ(hand().RunningErosions(), 1u);
    host->RunSeconds(0.3);
    EXPECT_FALSE(human->IsDied()) << "the acid takes a moment";
    // Together with the first wait this makes 0.6 s, so death has to fall between 0.3 and 0.6 s
    // after the injection.
    host->RunSeconds(0.3);
    EXPECT_TRUE(human->IsDied());

    host->RunSeconds(2);
    EXPECT_EQ(arm().RunningErosions(), 1u) << "the acid went through the elbow";
    EXPECT_TRUE(Clear(Art(hand()), {handElbow.x + 1, handElbow.y}));
    EXPECT_TRUE(Clear(Art(arm()), {armElbow.x + 1, armElbow.y}));
    // The arm's wave has reached the elbow from its side by now and was
    // refused there: the hand still runs the one wave it had.
    EXPECT_EQ(hand().RunningErosions(), 1u);
    EXPECT_LT(hand().Health(), handHealth) << "acid eats the health with the flesh";
    EXPECT_LT(arm().Health(), armHealth);
    EXPECT_EQ(Part(*human, "UpperBody").RunningErosions(), 0u) << "the shoulder is still far off";
}

TEST_F(BodyPartWavesTest, ReviveStopsTheAcidAndPaintsTheArtBackFromTheNeedle) {
    // Both copies are taken before the needle goes in; they are what the regrown art is measured
    // against.
    const Pixels handBefore = Copy(hand());
    const Pixels armBefore = Copy(arm());
    const ry::Vec2 needle = Elbow();
    const Vector2Int handAt = hand().PixelOfWorld(needle);
    const Vector2Int armAt = arm().PixelOfWorld(needle);
    hand().InjectAcid(needle);
    host->RunSeconds(1.5);
    ASSERT_TRUE(human->IsDied());
    // Both spots must be visibly eaten first, or finding them restored later would prove nothing.
    ASSERT_FALSE(Restored(hand(), handBefore, handAt));
    ASSERT_FALSE(Restored(arm(), armBefore, armAt));

    // The limp body has moved: the needle goes in where that pixel is now.
    hand().InjectRevive(hand().PartTexture()->WorldOfPixel(hand().gameObject().worldPose(), handAt));
    // Checked with no time run in between: the injection itself has to bring the human back and
    // stop the acid, before any regrowth is painted.
    EXPECT_FALSE(human->IsDied());
    EXPECT_EQ(hand().RunningErosions(), 0u);
    EXPECT_EQ(arm().RunningErosions(), 0u) << "revive stops the acid everywhere";
    EXPECT_TRUE(human->gameObject().GetComponent<ry::ConstantForce>()->enabled()) << "the head pulls again";
    host->RunSeconds(1);
    EXPECT_TRUE(Restored(hand(), handBefore, handAt));
    EXPECT_EQ(arm().RunningRegrowths(), 1u) << "regrowth crossed the elbow";
    EXPECT_TRUE(arm().gameObject().GetComponent<ry::ConstantForce>()->enabled());
    // The arm gets a second more than the hand, since its regrowth starts only when the wave from
    // the hand reaches the elbow.
    host->RunSeconds(1);
    EXPECT_TRUE(Restored(arm(), armBefore, armAt));
    EXPECT_FALSE(human->IsDied());
}

TEST_F(BodyPartWavesTest, HealthStopsAtMinusOneUnderAcidAndRegrowthRaisesIt) {
    // The head hangs on nothing: acid can eat its health away without
    // tearing a joint, which would forbid the revive.
    BaseBodyPartController& head = Part(*human, nullptr);
    const ry::Vec2 crown = head.gameObject().position() + ry::Vec2{0, 0.15f};
    head.InjectAcid(crown);
    float lowest = head.Health();
    // Samples every quarter second and gives up after 20 simulated seconds, so acid that stalls
    // fails the check below instead of looping forever.
    for (double t = 0; t < 20 && head.Health() > -1; t += 0.25) {
        host->RunSeconds(0.25);
        lowest = std::min(lowest, head.Health());
    }
    // The loop ends at the first sample that is not above -1, so an exact -1 shows that the health
    // was held there and did not overshoot.
    EXPECT_FLOAT_EQ(lowest, -1.0f);
    ASSERT_FALSE(human->IsBreakedPart());

    head.InjectRevive(crown);
    host->RunSeconds(2);
    // Starting from -1, the health has to climb by more than 2 in these two seconds.
    EXPECT_GT(head.Health(), 1.0f);
    EXPECT_FALSE(human->IsDied());
}

TEST_F(BodyPartWavesTest, AHumanPutAwayAndTakenOutAgainComesBackUnscarred) {
    BaseBodyPartController& head = Part(*human, nullptr);
    const Pixels whole = Copy(head);
    head.InjectDead(head.gameObject().position());
    ASSERT_FALSE(Same(head, whole)) << "the needle left its mark";
    // Switching the object off and on stands for being put away and taken out; the frame after
    // each lets the change take effect.
    human->gameObject().SetActive(false);
    host->RunFrames(1);
    human->gameObject().SetActive(true);
    host->RunFrames(1);
    EXPECT_TRUE(Same(head, whole));
}

TEST_F(BodyPartWavesTest, AnInjectionIdEntersAPartOnce) {
    const Vector2Int at = hand().PixelOfWorld(Elbow());
    // Starting the wave directly lets the test choose the id, which InjectAcid does not take as an
    // argument.
    hand().StartErodeInfection(at, 42);
    hand().StartErodeInfection(at, 42);
    EXPECT_EQ(hand().RunningErosions(), 1u) << "the same injection twice";
    hand().StartErodeInfection(at, 43);
    EXPECT_EQ(hand().RunningErosions(), 2u) << "a second injection runs beside the first";
    host->RunSeconds(2);
    EXPECT_EQ(arm().RunningErosions(), 1u) << "both reached the elbow; only the newest id crossed, once";
    EXPECT_EQ(hand().RunningErosions(), 2u) << "nothing came back through the elbow";

    hand().StopAllCorouErode();
    EXPECT_EQ(hand().RunningErosions(), 0u);
    // Id 42 was refused as a repeat above, so its acceptance here shows that stopping cleared the
    // record as well as the waves.
    hand().StartErodeInfection(at, 42);
    EXPECT_EQ(hand().RunningErosions(), 1u) << "stopping forgets the ids";
}

TEST_F(BodyPartWavesTest, AHumanPutAwayEndsItsWaves) {
    const Vector2Int at = hand().PixelOfWorld(Elbow());
    hand().StartErodeInfection(at, 42);
    host->RunSeconds(1);
    // The wave must be in both parts before the human is put away, so that both counts have
    // something to drop from.
    ASSERT_EQ(arm().RunningErosions(), 1u);
    human->gameObject().SetActive(false);  // as the pool keeps it
    host->RunFrames(2);
    human->gameObject().SetActive(true);
    EXPECT_EQ(hand().RunningErosions(), 0u);
    EXPECT_EQ(arm().RunningErosions(), 0u);
    hand().StartErodeInfection(at, 42);
    EXPECT_EQ(hand().RunningErosions(), 1u) << "the id may come again";
}

TEST_F(BodyPartWavesTest, InjectionsThatFindNothingToWorkOnAreRefused) {
    struct Case {
        const char* name;
        bool clearHand;  // nothing left of the hand's flesh
        bool loseHand;   // the hand came off (a hand: the human lives)
        bool revive;     // else acid
    };
    const Case cases[] = {
        {"acid on a part that is all gone", true, false, false},
        {"revive on a part that is all gone", true, false, true},
        {"revive after a limb came off", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh human, and storing it in the member makes hand() refer to
        // the new one.
        human = PlaceStanding(ObjectID::TomatoMan);
        ASSERT_NE(human, nullptr);
        const ry::Vec2 needle = hand().gameObject().position();
        if (c.clearHand) Art(hand()).FillRect(0, 0, Art(hand()).width(), Art(hand()).height(), {0, 0, 0, 0});
        if (c.loseHand) {
            hand().SetHealth(0);
            host->RunFrames(3);
            ASSERT_EQ(hand().Hinge(), nullptr);
        }
        // A revive is tried on a dead human, so a refusal shows as the human staying dead.
        if (c.revive) human->Dead();
        const bool diedBefore = human->IsDied();
        c.revive ? hand().InjectRevive(needle) : hand().InjectAcid(needle);
        // One second is longer than the acid needs to kill, so an injection wrongly accepted would
        // also show in the death check.
        host->RunSeconds(1);
        EXPECT_EQ(hand().RunningErosions() + hand().RunningRegrowths(), 0u);
        EXPECT_EQ(human->IsDied(), diedBefore);
    }
}

TEST_F(BodyPartWavesTest, AcidNeverReachesIntoALimbThatCameOff) {
    struct Case {
        const char* name;
        const char* injected;
        const char* watched;
    };
    const Case cases[] = {
        {"from the arm into the lost hand", "ArmFront", "HandFront"},
        {"from the lost hand into the arm", "HandFront", "ArmFront"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        human = PlaceStanding(ObjectID::TomatoMan);
        ASSERT_NE(human, nullptr);
        BaseBodyPartController& injected = Part(*human, c.injected);
        BaseBodyPartController& watched = Part(*human, c.watched);
        // Elbow() reads the hand's hinge, which is null once the hand is off, so the pixel has to
        // be found before the tear.
        const Vector2Int at = injected.PixelOfWorld(Elbow());
        hand().SetHealth(0);  // the first pull tears the hand off
        host->RunFrames(3);
        ASSERT_EQ(hand().Hinge(), nullptr);  // (a torn tomato joint kills; the acid runs all the same)
        // Copied after the tear, so that only changes made by the acid could count as a
        // difference.
        const Pixels before = Copy(watched);

        injected.StartErodeInfection(at, 5);
        // Long enough to matter: with the joint whole, acid started in the hand at this spot is in
        // the arm within a second.
        host->RunSeconds(2);
        EXPECT_EQ(injected.RunningErosions(), 1u);
        EXPECT_EQ(watched.RunningErosions(), 0u);
        EXPECT_TRUE(Same(watched, before));
    }
}

}  // namespace
}  // namespace game::testing
