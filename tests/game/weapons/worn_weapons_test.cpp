// The worn weapons on the real humans: the Beowulf goes only on a living
// hand and arms itself a moment later, on a timer of its own.

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/human_controller.hpp"
#include "game/weapons/beowulf_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// Drops a Beowulf near a standing human, applies it to a chosen body part, and checks whether it
// is worn and, after some simulated time, armed. The human has to be placed first, because the
// drop point is measured from its head. Time moves only when a test runs the host, so a check made
// straight after applying sees the glove before its timer can fire.
class WornAndGuidedTest : public HumanTest {
protected:
    // The newest object counts as the drop only if the list grew during the spawn and the one
    // frame after it; otherwise the result is null, not some older object such as the human.
    ry::GameObject* Drop(CategoryItemType category, ObjectID id, ry::Vec2 at) {
        const size_t before = gm->allObjects().size();
        Choose(category, id);
        gm->SpawnItemAtPos(at);
        host->RunFrames(1);
        return gm->allObjects().size() > before ? gm->allObjects().back().Get() : nullptr;
    }
    // The part of `type` (the head is the human's root).
    static ry::GameObject& PartOf(HumanController& h, BodyType type, bool front = false) {
        // A part that isn't found falls back to the root, so a missing hand would be tested as the
        // head.
        ry::GameObject* part = type == BodyType::Head ? &h.gameObject() : h.GetPart({type, front});
        return part ? *part : h.gameObject();
    }
};

TEST_F(WornAndGuidedTest, ABeowulfGoesOnlyOnALivingHandAndArmsItselfAMomentLater) {
    struct Case {
        bool dead;
        BodyType part;
        bool worn;
    };
    // The first case is the one that succeeds; each of the others changes a single condition, life
    // or body part.
    for (const Case& c : {Case{false, BodyType::Hand, true}, Case{true, BodyType::Hand, false},
                          Case{false, BodyType::Head, false}}) {
        SCOPED_TRACE(std::string(c.dead ? "dead " : "living ") + EnumToString(c.part));
        HumanController* h = PlaceStanding(ObjectID::MetalMan);
        ASSERT_NE(h, nullptr);
        if (c.dead) h->Dead();
        ry::GameObject* glove = Drop(CategoryItemType::Stabbing, ObjectID::Beowulf, Head(*h) + ry::Vec2{-1.5f, 0.5f});
        ASSERT_NE(glove, nullptr);
        auto* beowulf = glove->GetComponent<BeowulfController>();
        beowulf->ApplyAccessoryToHuman(glove, &PartOf(*h, c.part));
        EXPECT_EQ(beowulf->IsWorn(), c.worn);
        EXPECT_EQ(h->AccessoryOn(PartOf(*h, c.part)) == glove, c.worn);
        EXPECT_FALSE(beowulf->IsActived()) << "not armed at once";
        // Refused gloves wait just as long, which shows that they stay unarmed too.
        host->RunSeconds(0.1);
        EXPECT_EQ(beowulf->IsActived(), c.worn);
        gm->ResetGame();
        host->RunFrames(2);
    }
}

TEST_F(WornAndGuidedTest, ABeowulfGoneBeforeItArmsTakesItsArmingWithIt) {
    HumanController* h = PlaceStanding(ObjectID::MetalMan);
    ASSERT_NE(h, nullptr);
    ry::GameObject* glove = Drop(CategoryItemType::Stabbing, ObjectID::Beowulf, Head(*h) + ry::Vec2{-1.5f, 0.5f});
    ASSERT_NE(glove, nullptr);
    auto* beowulf = glove->GetComponent<BeowulfController>();
    beowulf->ApplyAccessoryToHuman(glove, &PartOf(*h, BodyType::Hand));
    ASSERT_TRUE(beowulf->IsWorn());
    // No frame has run since the glove was applied, so its timer is still pending and is counted
    // as it is killed.
    const int pending = ry::Tweens::Of(glove->scene()).KillAll(beowulf);
    EXPECT_EQ(pending, 1) << "the arming timer is the gauntlet's own";
    // Put on again and destroyed at once: the timer goes with it and never
    // reaches the gauntlet's memory (the sanitizers watch).
    ry::GameObject* second = Drop(CategoryItemType::Stabbing, ObjectID::Beowulf, Head(*h) + ry::Vec2{-1.5f, 0.5f});
    ASSERT_NE(second, nullptr);
    auto* again = second->GetComponent<BeowulfController>();
    // The front hand is used because the first glove still occupies the other one.
    again->ApplyAccessoryToHuman(second, &PartOf(*h, BodyType::Hand, true));
    ASSERT_TRUE(again->IsWorn());
    ry::Destroy(second);
    // Twice the 0.1 seconds within which the test above sees a glove arm, so a surviving timer
    // would have fired by now.
    host->RunSeconds(0.2);
    EXPECT_EQ(h->AccessoryOn(PartOf(*h, BodyType::Hand, true)), nullptr);
}

}  // namespace
}  // namespace game::testing
