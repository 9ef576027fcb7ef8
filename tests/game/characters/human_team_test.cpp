// The marks a human carries for the team game: the range ring answers the
// hub's hide-range event for as long as the human is in play, and the flag
// over its head shows the team's own sprite.

#include "engine/render/sprite_renderer.hpp"
#include "game/core/game_events.hpp"
#include "game/core/simple_pool.hpp"
#include "game/core/sprite_mgr.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

class HumanTeamTest : public HumanTest {
protected:
    OnEventNoPara& HideRange() { return hub->gameEvents->onHideRangeAttack; }
    static ry::GameObject& Ring(HumanController& h) { return *h.gameObject().FindRecursive("goRangeAttack"); }
    static ry::GameObject& Flag(HumanController& h) { return *h.gameObject().FindRecursive("teamFlag"); }
};

TEST_F(HumanTeamTest, TheHideRangeEventHidesEveryRingAndReachesNoHumanOutOfPlay) {
    const size_t before = HideRange().Count();
    HumanController* a = Place(ObjectID::TomatoMan, {-2, 3});
    HumanController* b = Place(ObjectID::MetalMan, {2, 3});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(HideRange().Count(), before + 2);
    for (HumanController* h : {a, b}) {
        EXPECT_FALSE(Ring(*h).activeSelf()) << "hidden when placed";
        Ring(*h).SetActive(true);
    }
    GameEvents::Raise(HideRange());
    for (HumanController* h : {a, b}) EXPECT_FALSE(Ring(*h).activeSelf());

    // Back in the pool, then destroyed: neither is called again (the
    // sanitizers would see a call into a destroyed human).
    a->DespawnThis();
    host->RunFrames(2);
    EXPECT_EQ(HideRange().Count(), before + 1);
    ry::Destroy(&b->gameObject());
    host->RunFrames(2);
    EXPECT_EQ(HideRange().Count(), before);
    GameEvents::Raise(HideRange());
}

TEST_F(HumanTeamTest, TheFlagShowsTheTeamsSpriteAndHidesForNoTeam) {
    HumanController* h = Place(ObjectID::WoodMan, {0, 3});
    ASSERT_NE(h, nullptr);
    auto* flag = Flag(*h).GetComponent<ry::SpriteRenderer>();
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(Flag(*h).activeSelf()) << "no team when placed";
    EXPECT_TRUE(flag->sprite().texture) << "the template gives the flag its art";
    for (TeamLivingType team : {TeamLivingType::Red, TeamLivingType::Green, TeamLivingType::Yellow}) {
        SCOPED_TRACE(EnumToString(team));
        h->ShowTeamFlag(team);
        EXPECT_TRUE(Flag(*h).activeSelf());
        const ry::Sprite* expected = hub->spriteMgr->GetSprite(team);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(flag->sprite().rect.x, expected->rect.x);
        EXPECT_EQ(flag->sprite().texture, expected->texture);
    }
    h->ShowTeamFlag(TeamLivingType::None);
    EXPECT_FALSE(Flag(*h).activeSelf());
}

}  // namespace
}  // namespace game::testing
