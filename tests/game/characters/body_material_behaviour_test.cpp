// The material behaviours that need no scene, driven by the shipped table:
// bumps, wound and saw strokes (metal's dent), staged burning with the bone
// darkening, wood charring, plastic melting and the ice over frozen flesh.

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/characters/body_material_strokes.hpp"
#include "game/characters/burn_progress.hpp"
#include "game/characters/ice_overlay.hpp"
#include "game/characters/plastic_melt.hpp"

namespace game {
namespace {

// The table is loaded afresh for each test by the member initialiser, before SetUp() runs. A
// failed ASSERT in SetUp() skips the test body, which is why Family() may dereference the optional
// unchecked.
class BodyMaterialBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random draws, such as the saw radii, come out the same on each
        // run.
        ry::Random::Seed(54);
        ASSERT_TRUE(table) << "the shipped body-material table loads";
    }
    const BodyMaterialFamily& Family(CharacterType c) const { return table->For(c); }
    std::optional<BodyMaterialTable> table = BodyMaterialTable::Load();
};

// Allows one step per 8-bit channel, so rounding in a colour blend does not fail the test.
void ExpectColourNear(ry::Color32 got, ry::Color32 want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1) << what;
    EXPECT_NEAR(got.g, want.g, 1) << what;
    EXPECT_NEAR(got.b, want.b, 1) << what;
    EXPECT_NEAR(got.a, want.a, 1) << what;
}

TEST_F(BodyMaterialBehaviourTest, ContactsHurtAboveTheThresholdAndKillAboveTheDeathLine) {
    struct Case {
        CharacterType who;
        float impulse;
        float damage;
        bool kills;
    };
    // Damage is the whole impulse times a factor, not just the part above the threshold: plastic
    // at 60 gives 60 * 30 = 1800, metal at 201 gives 100.5. Both limits are strict, so plastic at
    // exactly 50 takes nothing and metal survives 900 but not 901. A NaN impulse must neither hurt
    // nor kill.
    const Case cases[] = {
        {CharacterType::Plastic, 60, 1800, false}, {CharacterType::Plastic, 50, 0, false},
        {CharacterType::Plastic, 151, 4530, true}, {CharacterType::Metal, 200, 0, false},
        {CharacterType::Metal, 201, 100.5f, false}, {CharacterType::Metal, 900, 450, false},
        {CharacterType::Metal, 901, 450.5f, true},  {CharacterType::Tomato, 81, 81, false},
        {CharacterType::Tomato, 301, 301, true},    {CharacterType::WoodMan, 150, 4500, false},
        {CharacterType::Tomato, std::nanf(""), 0, false},
    };
    for (const Case& c : cases) {
        const ContactVerdict v = JudgeContact(Family(c.who), c.impulse);
        EXPECT_FLOAT_EQ(v.damage, c.damage) << DescribeEnum(c.who) << " " << c.impulse;
        EXPECT_EQ(v.kills, c.kills) << DescribeEnum(c.who) << " " << c.impulse;
        // Of these cases only a tomato contact that kills leaves a bruise.
        const bool bruised = c.kills && c.who == CharacterType::Tomato;
        EXPECT_EQ(v.bruise.has_value(), bruised) << DescribeEnum(c.who) << " " << c.impulse;
    }
    const auto bruise = JudgeContact(Family(CharacterType::Tomato), 301).bruise;
    ASSERT_TRUE(bruise);
    EXPECT_EQ(bruise->colour, (ry::Color32{255, 0, 0, 166}));
    EXPECT_EQ(bruise->radius, 5);
    EXPECT_FLOAT_EQ(bruise->hardness, 0.8f);
}

TEST_F(BodyMaterialBehaviourTest, WoundStrokesFollowTheMaterial) {
    struct Case {
        CharacterType who;
        int radius;
        float hardness;
        WoundStroke stroke;
    };
    // Alpha runs linearly with the hit's hardness, 30 + 170 * hardness: 0.8 gives 166 and 0.5
    // gives 115. Holes keep that alpha although their own hardness becomes 1. Metal halves the
    // radius in whole numbers, 5 to 2 and 1 to 0, with no lower limit of 1.
    const Case cases[] = {
        // Tomato: yellow juice at the hit's own size and hardness (alpha 30..200 by hardness).
        {CharacterType::Tomato, 5, 0.8f, {{255, 255, 0, 166}, 5, 0.8f}},
        {CharacterType::Tomato, 3, 0.5f, {{255, 255, 0, 115}, 3, 0.5f}},
        // Plastic and wood: holes, the radius kept in 1..4.
        {CharacterType::Plastic, 5, 0.8f, {{255, 0, 0, 166}, 4, 1}},
        {CharacterType::WoodMan, 0, 0.5f, {{255, 0, 0, 115}, 1, 1}},
        // Metal: the dent, a hole at half the radius.
        {CharacterType::Metal, 5, 0.8f, {{255, 0, 0, 166}, 2, 1}},
        {CharacterType::Metal, 1, 0.8f, {{255, 0, 0, 166}, 0, 1}},
    };
    for (const Case& c : cases) {
        const WoundStroke s = BleedStroke(Family(c.who), c.radius, c.hardness);
        const std::string what = DescribeEnum(c.who) + " r" + std::to_string(c.radius);
        EXPECT_EQ(s.colour, c.stroke.colour) << what;
        EXPECT_EQ(s.radius, c.stroke.radius) << what;
        EXPECT_FLOAT_EQ(s.hardness, c.stroke.hardness) << what;
    }
}

TEST_F(BodyMaterialBehaviourTest, SawRadiiStayInTheirRangeWithTheTopLeftOut) {
    struct Case {
        CharacterType who;
        std::set<int> radii;
        float hardness;
    };
    const Case cases[] = {{CharacterType::Tomato, {5, 6}, 0.9f}, {CharacterType::Plastic, {4}, 1},
                          {CharacterType::WoodMan, {2}, 1},      {CharacterType::Metal, {2, 3}, 1}};
    for (const Case& c : cases) {
        // The sets are compared for equality, so a radius outside the range fails and so does one
        // that never turns up. 200 draws give each value ample chance to appear.
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const WoundStroke s = SawStroke(Family(c.who));
            seen.insert(s.radius);
            // Saw strokes carry alpha 30 for each material, unlike wounds, whose alpha follows the
            // hardness.
            ASSERT_EQ(s.colour, (ry::Color32{255, 0, 0, 30}));
            ASSERT_FLOAT_EQ(s.hardness, c.hardness);
        }
        EXPECT_EQ(seen, c.radii) << DescribeEnum(c.who);
    }
}

TEST_F(BodyMaterialBehaviourTest, APixelBurnsThroughEveryStageColour) {
    struct Case {
        CharacterType who;
        std::vector<ry::Color32> afterEachTick;
    };
    // One white pixel: every tick burns it, and each stage is done after it.
    const Case cases[] = {
        {CharacterType::Tomato, {{169, 102, 102, 255}, {78, 40, 40, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}}},
        {CharacterType::WoodMan, {{50, 50, 50, 255}, {0, 0, 0, 255}}},
    };
    // Tick() returns false on the very tick that finishes the last stage, so the expected answer
    // is true for all but the last colour. Tomato ends fully transparent, wood ends as opaque
    // black.
    for (const Case& c : cases) {
        ry::Texture pixel(1, 1, {255, 255, 255, 255});
        BurnProgress burn(pixel, Family(c.who));
        for (size_t i = 0; i < c.afterEachTick.size(); ++i) {
            const bool more = burn.Tick(pixel);
            ExpectColourNear(pixel.GetPixel(0, 0), c.afterEachTick[i], DescribeEnum(c.who) + " tick " + std::to_string(i));
            EXPECT_EQ(more, i + 1 < c.afterEachTick.size());
        }
        EXPECT_TRUE(burn.finished());
    }
    // Metal has nothing to burn, so its first Tick() already reports the end.
    ry::Texture steel(1, 1, {200, 200, 200, 255});
    EXPECT_FALSE(BurnProgress(steel, Family(CharacterType::Metal)).Tick(steel)) << "metal does not burn";
}

TEST_F(BodyMaterialBehaviourTest, StagesAdvanceOnceMostPixelsAreBurntAndTheBoneDarkens) {
    ry::Texture flesh(4, 4, {220, 30, 30, 255});
    flesh.SetPixel(0, 0, {0, 0, 0, 0});  // already wounded away: 15 pixels burn
    BurnProgress burn(flesh, Family(CharacterType::Tomato));
    EXPECT_EQ(burn.BoneTint(), ry::Color::White());
    // A stage ends when more than 0.8 of 15 pixels are done: after 13 ticks.
    for (int stage = 0; stage < 3; ++stage) {
        // Twelve ticks make exactly 0.8 of 15, which is not more than the share, so the thirteenth
        // ends the stage. Checking the stage before each tick also catches one that advances
        // early.
        for (int i = 0; i < 13; ++i) {
            ASSERT_EQ(burn.stage(), stage) << "tick " << i;
            burn.Tick(flesh);
        }
        EXPECT_EQ(burn.stage(), stage + 1);
        // The bone loses a quarter per finished stage: 0.75, 0.5, then 0.25.
        EXPECT_NEAR(burn.BoneTint().r, 1.0f - 0.25f * static_cast<float>(stage + 1), 1e-5f);
    }
    // Counts only the ticks that returned true. The finishing tick returns false, hence the + 1 in
    // the check.
    int ticks = 0;
    while (burn.Tick(flesh)) ++ticks;
    EXPECT_EQ(ticks + 1, 15) << "the last stage takes every pixel";
    // 1 - 3 * 0.25 - 0.2 = 0.05.
    EXPECT_NEAR(burn.BoneTint().r, 0.05f, 1e-5f) << "three quarters dark plus a fifth for the vanished flesh";
    for (ry::Color32 p : flesh.pixels()) EXPECT_EQ(p.a, 0);
}

TEST_F(BodyMaterialBehaviourTest, AStageThatMustTakeEveryPixelEndsWhenAllAreBurnt) {
    // A copy, so changing the share leaves the fixture's table as it was loaded.
    BodyMaterialFamily family = Family(CharacterType::WoodMan);
    // The burnt share can reach 1 but not pass it, so the "more than" test alone would leave the
    // stage open for ever. It must also end once no pixel is left.
    family.burnStageShare = 1;  // never exceeded
    ry::Texture plank(2, 2, {160, 110, 60, 255});
    BurnProgress burn(plank, family);
    // The limit of 10 turns a burn that never ends into a failure instead of a hang.
    int ticks = 0;
    while (burn.Tick(plank)) ASSERT_LT(++ticks, 10);
    EXPECT_EQ(ticks + 1, 8) << "two stages of four pixels";
    for (ry::Color32 p : plank.pixels()) EXPECT_EQ(p, (ry::Color32{0, 0, 0, 255}));
}

TEST_F(BodyMaterialBehaviourTest, PlasticMeltsOneVisiblePixelPerTick) {
    ry::Texture part(3, 3, {240, 240, 240, 255});
    part.SetPixel(0, 0, {0, 0, 0, 0});
    part.SetPixel(2, 1, {0, 0, 0, 0});
    // Seven of the nine pixels are visible, and only those are queued.
    MeltQueue melt(part);
    EXPECT_EQ(melt.remaining(), 7u);
    for (int tick = 1; tick <= 7; ++tick) {
        ASSERT_TRUE(melt.MeltOne(part));
        int clear = 0;
        for (ry::Color32 p : part.pixels()) clear += p.a == 0;
        // The two pixels that were clear from the start count too, so the total is 2 plus one per
        // tick.
        EXPECT_EQ(clear, 2 + tick);
    }
    EXPECT_TRUE(melt.empty());
    EXPECT_FALSE(melt.MeltOne(part));
}

TEST_F(BodyMaterialBehaviourTest, IceIsFiveTimesFinerAndFollowsTheFlesh) {
    // Shared ownership lets the test go on editing the same flesh texture after the sprite is made
    // from it.
    auto flesh = std::make_shared<ry::Texture>(8, 6, ry::Color32{220, 30, 30, 255});
    flesh->SetPixel(2, 1, {0, 0, 0, 0});
    const ry::Sprite part = ry::Sprite::Create(flesh, {0.5f, 0.5f});
    const ry::Texture iceArt(320, 320, {200, 230, 255, 255});
    const IceOverlay ice = MakeIceOverlay(part, iceArt);
    ry::Texture& iceTexture = *ice.sprite.texture;
    // Five ice pixels per flesh pixel each way: 8 * 5 = 40 wide and 6 * 5 = 30 high. The local
    // scale brings the larger sprite back to the part's size.
    EXPECT_EQ(iceTexture.width(), 40);
    EXPECT_EQ(iceTexture.height(), 30);
    EXPECT_FLOAT_EQ(ice.sprite.size().x * ice.localScale, part.size().x) << "the ice covers the part exactly";
    EXPECT_FLOAT_EQ(ice.sprite.size().y * ice.localScale, part.size().y);
    EXPECT_EQ(ice.sprite.pivot, part.pivot);
    EXPECT_EQ(ice.tint, (ry::Color32{255, 255, 255, 150}));
    // Flesh pixel (2, 1) lies under ice columns 10 to 14 and rows 5 to 9, so (12, 7) is its middle
    // and (15, 7) is already over its neighbour.
    EXPECT_EQ(iceTexture.GetPixel(12, 7).a, 0) << "no ice over a missing pixel";
    EXPECT_EQ(iceTexture.GetPixel(15, 7).a, 255);

    // The two alphas straddle the limit: 76 / 255 is about 0.298 and 77 / 255 about 0.302, so only
    // the first pixel loses its ice.
    flesh->SetPixel(5, 3, {220, 30, 30, 76});  // under 0.3: gone as far as ice goes
    flesh->SetPixel(6, 3, {220, 30, 30, 77});
    ClearIceWhereFleshIsGone(*flesh, iceTexture);
    // Flesh pixel (5, 3) maps to ice columns 25 to 29 and rows 15 to 19. The checks after the loop
    // look at the columns just outside, 30 and 24, which must keep their ice.
    for (int y = 15; y < 20; ++y)
        for (int x = 25; x < 30; ++x) EXPECT_EQ(iceTexture.GetPixel(x, y).a, 0) << x << "," << y;
    EXPECT_EQ(iceTexture.GetPixel(30, 15).a, 255);
    EXPECT_EQ(iceTexture.GetPixel(24, 15).a, 255);
}

}  // namespace
}  // namespace game
