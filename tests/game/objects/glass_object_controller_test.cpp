// The glass pane: it shatters above a contact impulse of 110 and on any bullet
// or blast, never from a blade; once, into the pooled shards, at its own size.

#include <gtest/gtest.h>

#include "engine/resources/template_library.hpp"
#include "game/objects/glass_object_controller.hpp"
#include "block_fixture.hpp"

namespace game {
namespace {

// The tests strike panes by calling OnCollisionEnter or TakeDamage directly, without stepping the
// physics. A hit's outcome is read from the pane's own flags, from the breaks counter that the
// fixture raises on each "blockBroken" event, and from the shards that SimplePool last made active
// for the template of Shards().
class GlassTest : public testing::BlockTest {
protected:
    GlassObjectController* Pane() { return Block<GlassObjectController>("Items/Glass", {1, 2}); }
    static const ry::Template* Shards() { return ry::LoadTemplate("Effects/GlassBreakEffect"); }
};

TEST_F(GlassTest, ShattersAboveTheImpulseThreshold) {
    struct Case {
        float impulse;
        bool broken;
    };
    // The threshold itself does not break the pane: 110 leaves it whole and 110.5 shatters it.
    // Each case takes a new pane, so no earlier hit counts.
    for (const Case c : {Case{100, false}, Case{110, false}, Case{110.5f, true}, Case{400, true}}) {
        SCOPED_TRACE(c.impulse);
        GlassObjectController* pane = Pane();
        ASSERT_NE(pane, nullptr);
        pane->OnCollisionEnter(Contact(c.impulse));
        EXPECT_EQ(pane->IsBroken(), c.broken);
        EXPECT_EQ(pane->gameObject().IsBeingDestroyed(), c.broken);
    }
}

TEST_F(GlassTest, AnyBulletOrBlastShattersItAndBladesDoNot) {
    struct Case {
        SourceTakeDamage source;
        float damage;
        bool broken;
    };
    // The source decides, not the amount: 1000 from Trigger does nothing, while half a point from
    // a Bullet is enough.
    const Case cases[] = {{SourceTakeDamage::Trigger, 1000, false},
                          {SourceTakeDamage::Bullet, 0.5f, true},
                          {SourceTakeDamage::Explosion, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DescribeEnum(c.source));
        GlassObjectController* pane = Pane();
        pane->TakeDamage(c.damage, {}, c.source);
        EXPECT_EQ(pane->IsBroken(), c.broken);
    }
}

TEST_F(GlassTest, ShattersOnceIntoShardsOfItsOwnSizeAndAngle) {
    GlassObjectController* pane = Pane();
    // Angle and size are set before the hit, because the shards take them over when the pane
    // breaks.
    pane->gameObject().SetRotation(30);
    pane->Resize(1.5f);
    pane->TakeDamage(30, {}, SourceTakeDamage::Bullet);
    // These two hits would each shatter a whole pane, but they reach one already broken and still
    // present, as no frame has run; breaks must stay at 1.
    pane->TakeDamage(300, {}, SourceTakeDamage::Explosion);
    pane->OnCollisionEnter(Contact(500));
    EXPECT_EQ(breaks, 1);
    ry::GameObject* shards = SimplePool::GetLastActiveobj(Shards());
    ASSERT_NE(shards, nullptr);
    EXPECT_NEAR(shards->position().x, 1, 1e-4);
    EXPECT_NEAR(shards->position().y, 2, 1e-4);
    EXPECT_NEAR(shards->rotation(), 30, 1e-3);
    EXPECT_NEAR(shards->localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(shards->localScale().y, 1.5f, 1e-4);
    // The shards go back to their pool by themselves.
    Run(2.0);
    // The shards are switched off rather than destroyed, so the pointer still serves after the
    // run.
    EXPECT_FALSE(shards->activeSelf());
}

}  // namespace
}  // namespace game
