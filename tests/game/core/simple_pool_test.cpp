/*
 * Follows objects through the pool: Spawn hands out a waiting object or builds a newly numbered
 * one, and Despawn switches it off and puts it on its template's inactive list, from which the
 * latest return is taken first. The pools are static state, so the fixture clears them around each
 * test, and the looping tests clear them again for each case. The AutoDeSpawn and AutoDisable
 * tests let components do the switching off after a delay, with the clock moved on by Frames in
 * steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/core/effects/auto_despawn.hpp"
#include "game/core/effects/auto_disable.hpp"
#include "tests/game/core/scene_fixture.hpp"

namespace game::test {
namespace {

using PoolTest = CoreSceneTest;

TEST_F(PoolTest, NewObjectsAreNumberedAndAReturnedOneComesBackUnderItsOldName) {
    const ry::Template* spark = Named("Spark");
    ry::GameObject* a = SimplePool::Spawn(spark, {1, 2}, 30);
    ry::GameObject* b = SimplePool::Spawn(spark, {0, 0}, 0);
    ry::GameObject* c = SimplePool::Spawn(spark, {0, 0}, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->name(), "Spark (1)");
    EXPECT_EQ(b->name(), "Spark (2)");
    EXPECT_EQ(c->name(), "Spark (3)");
    EXPECT_EQ(a->position(), (ry::Vec2{1, 2}));
    EXPECT_FLOAT_EQ(a->rotation(), 30);

    SimplePool::Despawn(b);
    EXPECT_FALSE(b->activeSelf());
    // Only b is waiting, so it must be the one that comes back. Its name stays, while position and
    // rotation are overwritten with the new arguments.
    ry::GameObject* again = SimplePool::Spawn(spark, {5, 6}, 90);
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->name(), "Spark (2)");
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->position(), (ry::Vec2{5, 6}));
    EXPECT_FLOAT_EQ(again->rotation(), 90);

    // The next new object continues the numbering.
    EXPECT_EQ(SimplePool::Spawn(spark, {}, 0)->name(), "Spark (4)");
    // Pools are per template: another template starts at 1.
    EXPECT_EQ(SimplePool::Spawn(Named("Blood"), {}, 0)->name(), "Blood (1)");
}

TEST_F(PoolTest, ReturningTwiceKeepsOneEntryEvenWhenForced) {
    struct Case {
        const char* name;
        bool forceSecond;
    };
    for (Case c : {Case{"plain", false}, Case{"forced", true}}) {
        SCOPED_TRACE(c.name);
        SimplePool::Clear();
        const ry::Template* t = Named(std::string("Twice_") + c.name);
        ry::GameObject* o = SimplePool::Spawn(t, {}, 0);
        SimplePool::Despawn(o);
        SimplePool::Despawn(o, c.forceSecond);
        // With a second entry for the same object, the next two spawns would give it to two owners
        // at once.
        EXPECT_EQ(SimplePool::FindPool(t)->inactive.size(), 1u);
        // Two spawns must hand out two different objects.
        ry::GameObject* first = SimplePool::Spawn(t, {}, 0);
        ry::GameObject* second = SimplePool::Spawn(t, {}, 0);
        EXPECT_EQ(first, o);
        EXPECT_NE(second, o);
    }
}

TEST_F(PoolTest, DestroyedMembersAreSkipped) {
    for (bool flushed : {false, true}) {
        SCOPED_TRACE(flushed ? "destroy performed" : "destroy pending");
        SimplePool::Clear();
        const ry::Template* t = Named(flushed ? "SkipFlushed" : "SkipPending");
        ry::GameObject* a = SimplePool::Spawn(t, {}, 0);
        ry::GameObject* b = SimplePool::Spawn(t, {}, 0);
        SimplePool::Despawn(a);
        SimplePool::Despawn(b);  // b is on top
        // Until FlushDestroys runs the object is only marked, so the two cases put a dying and an
        // already removed object on top of the list. Spawn has to pass over either and reach a
        // below it.
        b->Destroy();
        if (flushed) scene.FlushDestroys();
        EXPECT_EQ(SimplePool::Spawn(t, {}, 0), a);
        ry::GameObject* fresh = SimplePool::Spawn(t, {}, 0);
        EXPECT_NE(fresh, a);
        // Skipping b does not free its number: a and b took 1 and 2, so the next new object is 3.
        EXPECT_EQ(fresh->name(), std::string(t->root().name) + " (3)");
    }
}

TEST_F(PoolTest, ReturningAnObjectFromNoPoolLogsAndDestroysIt) {
    // Made by the scene directly, so no pool knows it.
    ry::GameObject* crate = scene.CreateObject("Crate");
    SimplePool::Despawn(crate);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Object 'Crate' wasn't spawned from a pool. Destroying it instead.");
    EXPECT_TRUE(crate->IsBeingDestroyed());

    // So is an object whose pool was forgotten.
    ry::GameObject* orphan = SimplePool::Spawn(Named("Orphan"), {}, 0);
    // Forgets the pools but leaves spawned objects in the scene, so orphan now has nowhere to
    // return to.
    SimplePool::Clear();
    SimplePool::Despawn(orphan);
    EXPECT_TRUE(orphan->IsBeingDestroyed());
}

TEST_F(PoolTest, PreloadLeavesTheObjectsWaitingAndReusesReturnedOnes) {
    const ry::Template* t = Named("Shell");
    ry::GameObject* returned = SimplePool::Spawn(t, {}, 0);
    SimplePool::Despawn(returned);
    // The count is the number left waiting, not the number added. The returned object has number 1
    // and is used again, then 2 and 3 are built, which leaves nextId at 4. Had it been ignored,
    // four objects would wait and nextId would be 5.
    SimplePool::Preload(t, 3);
    Pool* pool = SimplePool::FindPool(t);
    ASSERT_EQ(pool->inactive.size(), 3u);
    for (auto& o : pool->inactive) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(pool->nextId, 4);  // one reused, two new
    EXPECT_EQ(SimplePool::GetLastActiveobj(t), nullptr);
}

TEST_F(PoolTest, LastActiveObjectFollowsSpawnsAndIsClearedByAnyReturn) {
    const ry::Template* t = Named("Bullet");
    EXPECT_EQ(SimplePool::GetLastActiveobj(t), nullptr);  // no pool yet
    ry::GameObject* a = SimplePool::Spawn(t, {}, 0);
    ry::GameObject* b = SimplePool::Spawn(t, {}, 0);
    EXPECT_EQ(SimplePool::GetLastActiveobj(t), b);
    SimplePool::Despawn(a);  // not the last one, still clears it
    EXPECT_EQ(SimplePool::GetLastActiveobj(t), nullptr);
}

TEST_F(PoolTest, NullTemplateSpawnsNothingAndMakesNoPool) {
    EXPECT_EQ(SimplePool::Spawn(static_cast<const ry::Template*>(nullptr), {}, 0), nullptr);
    // Looks up the null key itself, to show that the refused spawn left no empty pool behind.
    EXPECT_EQ(SimplePool::FindPool(nullptr), nullptr);
}

TEST_F(PoolTest, AutoDeSpawnReturnsOnEveryActivationByItsClock) {
    const ry::Template* t = MakeTemplate(R"({"name": "Puff", "components": [
        {"type": "AutoDeSpawn", "timeDelay": 0.5, "ignoreTimescale": false}]})",
                                         "Tests/Puff");
    // Differs from the other template only in its clock: it counts real time, the other one game
    // time.
    const ry::Template* real = MakeTemplate(R"({"name": "Flash", "components": [
        {"type": "AutoDeSpawn", "timeDelay": 0.5, "ignoreTimescale": true}]})",
                                            "Tests/Flash");
    ry::GameObject* puff = SimplePool::Spawn(t, {}, 0);
    ry::GameObject* flash = SimplePool::Spawn(real, {}, 0);
    Frames(20);  // 0.4 s
    EXPECT_TRUE(puff->activeSelf());
    // Brings the total to 30 frames, 0.6 s, past the 0.5 s delay of both.
    Frames(10);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(SimplePool::FindPool(t)->inactive.size(), 1u);

    // Spawned again: the delay starts over. Paused game time holds the game-time
    // one back; the real-time one still goes.
    EXPECT_EQ(SimplePool::Spawn(t, {}, 0), puff);
    EXPECT_EQ(SimplePool::Spawn(real, {}, 0), flash);
    ry::Time::SetTimeScale(0);
    // 0.6 s of real time pass, but none of game time.
    Frames(30);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_FALSE(flash->activeSelf());
    // The scale is global state, so it is put back before the test ends.
    ry::Time::SetTimeScale(1);
}

TEST_F(PoolTest, AutoDisableSwitchesOffAndAnEarlyDisableCancelsTheWait) {
    ry::GameObject* o = scene.CreateObject("Hint");
    auto* c = o->AddComponent<AutoDisable>();
    c->timeDelay = 0.3f;
    o->SetActive(false);  // the first wait is cancelled...
    o->SetActive(true);   // ...and a new one starts now
    // 10 frames make 0.2 s, short of the 0.3 s delay; the 6 below bring it to 0.32 s.
    Frames(10);
    EXPECT_TRUE(o->activeSelf());
    Frames(6);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace game::test
