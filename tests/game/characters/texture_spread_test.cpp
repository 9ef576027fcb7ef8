// Acid and revive waves on small parts joined at one joint pixel: crossing the
// joint, refusing an id that has been there, painting back from the untouched
// art in the walk's order, and leaving a part that is gone alone.

#include "game/characters/texture_spread.hpp"

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/core/config/game_config.hpp"

namespace game {
namespace {

constexpr ry::Color32 kClear{0, 0, 0, 0};

struct Running;

// A body part with a texture of its own and the waves' hooks recorded; the
// test plays the routines by stepping every started wave in turn.
class FakePart : public SpreadSite {
public:
    FakePart(int w, int h, std::vector<Running>* routines_)
        : texture(ry::Sprite::Create(std::make_shared<ry::Texture>(w, h), {0.5f, 0.5f})),
          origin(std::make_shared<ry::Texture>(w, h)),
          routines(routines_) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const ry::Color32 art{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 100, 255};
                origin->SetPixel(x, y, art);
                texture.texture().SetPixel(x, y, art);
            }
    }

    void JoinTo(FakePart& other, Vector2Int own, Vector2Int theirs) {
        joints.push_back({own, theirs});
        across.push_back(&other);
    }
    void Clear() {
        for (ry::Color32& p : texture.texture().pixels()) p = kClear;
    }
    bool Shows(const ry::Texture& art) const {
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                if (!(texture.texture().GetPixel(x, y) == art.GetPixel(x, y))) return false;
        return true;
    }

    BodyTexture& SpreadTexture() override { return ++calls, texture; }
    const ry::Texture* OriginTexture() const override { return ++calls, hasOrigin ? origin.get() : nullptr; }
    std::span<const JointPixel> JointPixels() const override { return ++calls, joints; }
    SpreadSite* SiteAcrossJoint(size_t i) override { return ++calls, across[i]->gone ? nullptr : across[i]; }
    PartSpreads& Spreads() override { return ++calls, spreads; }
    void AddHealth(float amount) override { ++calls, health += amount; }
    float MaxHealth() const override { return ++calls, 100.0f; }
    void OnWaveStarted(SpreadKind kind, int id) override;
    void OnRegrowthDone() override { ++calls, ++regrowthsDone; }

    BodyTexture texture;
    ry::TexturePtr origin;
    bool hasOrigin = true;
    bool gone = false;       // destroyed or cut off
    bool runsAtOnce = true;  // started waves take their first steps at once
    std::vector<JointPixel> joints;
    std::vector<FakePart*> across;
    PartSpreads spreads;
    float health = 100.0f;
    std::vector<std::pair<SpreadKind, int>> started;
    int regrowthsDone = 0;
    mutable int calls = 0;
    std::vector<Running>* routines;
};

struct Running {
    FakePart* part;
    SpreadKind kind;
    int id;
};

void FakePart::OnWaveStarted(SpreadKind kind, int id) {
    ++calls;
    started.emplace_back(kind, id);
    routines->push_back({this, kind, id});
    // A routine runs at once up to its first wait, as the engine's do; so a
    // wave's first steps happen inside the step that crossed the joint.
    while (runsAtOnce && spreads.Step(*this, kind, id).kind == SpreadPause::Kind::None) {
    }
}

// What the parts' routines do over many frames, one step per wave per round.
void RunToTheEnd(std::vector<Running>& routines) {
    for (int round = 0; !routines.empty(); ++round) {
        ASSERT_LT(round, 100000) << "a wave never ends";
        std::vector<Running> still;
        const std::vector<Running> now = routines;
        routines.clear();
        for (const Running& r : now)
            if (r.part->spreads.Step(*r.part, r.kind, r.id).kind != SpreadPause::Kind::Done) still.push_back(r);
        still.insert(still.end(), routines.begin(), routines.end());  // waves started this round
        routines = std::move(still);
    }
}

class TextureSpreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ry::Random::Seed(5);
        // Upper arm above, hand below: the elbow is the top middle of the hand.
        arm.JoinTo(hand, {3, 0}, {3, 7});
        hand.JoinTo(arm, {3, 7}, {3, 0});
    }
    std::vector<Running> routines;
    FakePart arm{6, 8, &routines};
    FakePart hand{6, 8, &routines};
};

TEST_F(TextureSpreadTest, AcidEatsThePartAndCrossesTheJointOnce) {
    ASSERT_TRUE(hand.spreads.Start(hand, SpreadKind::Erosion, {1, 1}, 7));
    RunToTheEnd(routines);
    EXPECT_TRUE(hand.texture.IsTextureCleared());
    EXPECT_TRUE(arm.texture.IsTextureCleared()) << "the acid went through the elbow";
    using Started = std::vector<std::pair<SpreadKind, int>>;
    EXPECT_EQ(arm.started, (Started{{SpreadKind::Erosion, 7}}));
    EXPECT_EQ(hand.started, (Started{{SpreadKind::Erosion, 7}})) << "coming back through the elbow is refused";
    EXPECT_LT(hand.health, 100.0f);
    EXPECT_LT(arm.health, 100.0f);
    EXPECT_TRUE(arm.spreads.Knows(SpreadKind::Erosion, 7));
}

TEST_F(TextureSpreadTest, BothWavesVisitTheStartsNeighboursFirstInTableOrder) {
    for (SpreadKind kind : {SpreadKind::Erosion, SpreadKind::Regrowth}) {
        FakePart part(6, 8, &routines);
        part.runsAtOnce = false;  // the test takes every step itself
        if (kind == SpreadKind::Regrowth) part.Clear();
        const Vector2Int start{2, 3};
        ASSERT_TRUE(part.spreads.Start(part, kind, start, 1));
        for (const GridOffset& o : GameConfig::IndexsAroundTile) {
            const Vector2Int p{start.x + o.x, start.y + o.y};
            EXPECT_NE(part.texture.texture().GetPixel(p.x, p.y).a, kind == SpreadKind::Erosion ? 0 : 255);
            part.spreads.Step(part, kind, 1);
            const ry::Color32 want = kind == SpreadKind::Erosion ? kClear : part.origin->GetPixel(p.x, p.y);
            EXPECT_EQ(part.texture.texture().GetPixel(p.x, p.y), want) << p.x << "," << p.y;
        }
        routines.clear();
    }
}

TEST_F(TextureSpreadTest, ReviveRestoresTheArtFromTheOriginAndAcrossTheJoint) {
    arm.Clear();
    hand.Clear();
    arm.health = hand.health = -1.0f;
    ASSERT_TRUE(arm.spreads.Start(arm, SpreadKind::Regrowth, {5, 5}, 3));
    RunToTheEnd(routines);
    EXPECT_TRUE(arm.Shows(*arm.origin));
    EXPECT_TRUE(hand.Shows(*hand.origin)) << "regrowth crossed the elbow";
    EXPECT_EQ(arm.regrowthsDone, 1);
    EXPECT_EQ(hand.regrowthsDone, 1);
    // Each visit gives back max / pixels; every pixel is visited at least once.
    EXPECT_GT(arm.health, 99.0f);
}

TEST_F(TextureSpreadTest, APartThatIsGoneIsNeverTouched) {
    hand.gone = true;
    const int callsBefore = hand.calls;
    ASSERT_TRUE(arm.spreads.Start(arm, SpreadKind::Erosion, {3, 7}, 9));
    RunToTheEnd(routines);
    EXPECT_TRUE(arm.texture.IsTextureCleared());
    EXPECT_EQ(hand.calls, callsBefore);
    EXPECT_TRUE(hand.Shows(*hand.origin));
    EXPECT_EQ(hand.spreads.RunningCount(SpreadKind::Erosion), 0u);
}

TEST_F(TextureSpreadTest, IdsKeepInjectionsApartAndStoppingForgetsThem) {
    EXPECT_TRUE(arm.spreads.Start(arm, SpreadKind::Erosion, {0, 0}, 1));
    EXPECT_FALSE(arm.spreads.Start(arm, SpreadKind::Erosion, {4, 4}, 1)) << "same id twice";
    EXPECT_TRUE(arm.spreads.Start(arm, SpreadKind::Erosion, {4, 4}, 2)) << "a second injection";
    EXPECT_TRUE(arm.spreads.Start(arm, SpreadKind::Regrowth, {4, 4}, 1)) << "ids count per kind";
    EXPECT_EQ(arm.spreads.RunningCount(SpreadKind::Erosion), 2u);
    EXPECT_NE(arm.spreads.FreshId(SpreadKind::Erosion), 1);

    arm.spreads.Step(arm, SpreadKind::Erosion, 1);
    arm.spreads.StopAll(SpreadKind::Erosion);
    EXPECT_EQ(arm.spreads.Step(arm, SpreadKind::Erosion, 1).kind, SpreadPause::Kind::Done);
    EXPECT_EQ(arm.spreads.RunningCount(SpreadKind::Erosion), 0u);
    EXPECT_EQ(arm.spreads.RunningCount(SpreadKind::Regrowth), 1u) << "stopping acid leaves regrowth running";
    EXPECT_TRUE(arm.spreads.Start(arm, SpreadKind::Erosion, {0, 0}, 1)) << "a stopped id may come again";
}

TEST_F(TextureSpreadTest, WavesWithNothingToWorkOnAreRefused) {
    hand.Clear();
    EXPECT_FALSE(hand.spreads.Start(hand, SpreadKind::Erosion, {1, 1}, 1)) << "nothing left to eat";
    arm.hasOrigin = false;
    EXPECT_FALSE(arm.spreads.Start(arm, SpreadKind::Regrowth, {1, 1}, 1)) << "no art to grow back";
    EXPECT_TRUE(hand.started.empty());
    EXPECT_TRUE(arm.started.empty());
    // A start off the art begins at the nearest edge pixel instead.
    EXPECT_TRUE(arm.spreads.Start(arm, SpreadKind::Erosion, {-5, 40}, 2));
    arm.spreads.Step(arm, SpreadKind::Erosion, 2);  // from (0, 7) the first neighbour on the art is (1, 7)
    EXPECT_EQ(arm.texture.texture().GetPixel(1, 7), kClear);
}

}  // namespace
}  // namespace game
