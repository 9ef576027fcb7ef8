// Kill, kill by target, destroyed targets, pause, complete, and the scene's system.

#include <string>

#include "tween_fixture.hpp"

namespace ry::test {
namespace {

using TweenControl = TweenTest;

TEST_F(TweenControl, KilledTweensCallNothing) {
    struct Case {
        const char* name;
        int framesBeforeKill;
    };
    // During the delay, while playing, and on the very frame the last loop would end.
    const Case cases[] = {{"in delay", 2}, {"playing", 7}, {"at the end", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallbackCounts counts;
        value = 0;
        TweenHandle h = counts.Watch(tweens.TweenFloat(nullptr, Get(), Set(), 1, 1.0f).SetDelay(0.5f));
        // Delay and play together take 15 frames of 0.1 s. Two frames end inside the delay, seven
        // are 0.2 s into play, and fourteen leave a single frame to go.
        Frames(c.framesBeforeKill);
        CallbackCounts before = counts;
        float frozen = value;
        h.Kill();
        EXPECT_FALSE(h.IsActive());
        Frames(20);
        EXPECT_EQ(counts.start, before.start);
        EXPECT_EQ(counts.update, before.update);
        // Start and update may have run before the kill, so they are compared with the copy. No
        // case gets as far as the end of the loop, so these two must be zero.
        EXPECT_EQ(counts.step, 0);
        EXPECT_EQ(counts.complete, 0);
        EXPECT_FLOAT_EQ(value, frozen);
        h.Kill();  // a second kill is harmless
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenControl, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    TweenHandle first = tweens.DelayedCall(0.1f, [] {});
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    int calls = 0;
    TweenHandle second = tweens.DelayedCall(0.1f, [&] { ++calls; });
    // Both handles carry the same index, so the index alone cannot tell a live handle from a stale
    // one. If the kill below reached the second tween, its call count would stay at 0.
    EXPECT_EQ(second.index(), first.index());  // the record was reused...
    first.Kill();                              // ...so this must not touch it
    first.SetLoops(-1);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenControl, KillingFromInsideCallbacksIsSafe) {
    // A tween killing itself from its update: nothing more, not even completion.
    CallbackCounts self;
    TweenHandle h;
    h = self.Watch(tweens.TweenFloat(nullptr, Get(), Set(), 1, 0.3f));
    std::string seenAfterKill;
    // Captures held on the heap: freeing them mid-call would be caught here.
    h.OnUpdate([&, note = std::string(64, 'x')] {
        // This OnUpdate takes the place of the one Watch installed, so it has to keep the count
        // itself.
        ++self.update;
        h.Kill();
        seenAfterKill = note;
    });
    // An endless loop stopping itself from its per-loop callback on the third loop.
    int loops = 0;
    TweenHandle looping;
    // The lambda captures the handle by reference before it is assigned. That works because
    // callbacks run during a frame, and the assignment is done by then.
    looping = tweens.DelayedCall(0.1f, [&] {
        if (++loops == 3) looping.Kill();
    }).SetLoops(-1);
    // A tween killed by an earlier tween's callback in the same pass.
    CallbackCounts victim;
    TweenHandle later;
    tweens.DelayedCall(0.1f, [&] { later.Kill(); });
    // Both calls are due on the same frame, and the killer was created first. The victim must not
    // even report its start, which None() checks below.
    later = victim.Watch(tweens.DelayedCall(0.1f, [] {}));
    // And KillAll from inside a callback.
    GameObject* o = scene.CreateObject("turret");
    CallbackCounts sibling;
    // The calling tween targets the turret too, so the tween whose callback is running belongs to
    // the set that KillAll goes through.
    tweens.DelayedCall(0.2f, [&] { tweens.KillAll(o); }, o);
    sibling.Watch(tweens.DelayedCall(0.5f, {}, o));

    Frames(10);
    EXPECT_EQ(self.update, 1);
    EXPECT_EQ(seenAfterKill, std::string(64, 'x'));
    EXPECT_EQ(self.step + self.complete, 0);
    EXPECT_EQ(loops, 3);
    EXPECT_TRUE(victim.None());
    EXPECT_EQ(sibling.step + sibling.complete, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenControl, KillAllReachesOnlyTheTargetsTweens) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    tweens.Move(a, {5, 0}, 1);
    tweens.Scale(a, {2, 2}, 1);
    TweenHandle onB = tweens.Move(b, {5, 0}, 1);
    // A tween with no target is not reached by KillAll on any object.
    TweenHandle free = tweens.DelayedCall(1, {});
    EXPECT_EQ(tweens.KillAll(a), 2);
    EXPECT_EQ(tweens.KillAll(a), 0);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_TRUE(free.IsActive());
    Frames(5);
    // The kill came before the first frame, so the move never wrote a position.
    EXPECT_EQ(a->position(), Vec2(0, 0));
    EXPECT_GT(b->position().x, 0);
}

TEST_F(TweenControl, DestroyedTargetsTweensDieSilently) {
    GameObject* o = scene.CreateObject("sprite");
    // The null function leaves the hook with nothing to call, as Update tests it first. The
    // component serves only as a tween target, and its tween must end when the object that owns it
    // is destroyed.
    Component* part = scene.CreateObject("body")->AddComponent<UpdateHook>(nullptr);
    CallbackCounts onObject, onComponent;
    TweenHandle a = onObject.Watch(tweens.Move(o, {10, 0}, 1).SetDelay(0.2f));
    TweenHandle b = onComponent.Watch(tweens.TweenFloat(part, Get(), Set(), 5, 1));
    Frames(1);
    CallbackCounts objectBefore = onObject, componentBefore = onComponent;
    o->Destroy();
    Destroy(&part->gameObject());
    Frames(1);  // destroyed at the end of this frame, after it ticked once more
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // The counts are taken after the frame in which the objects go away, since their tweens may
    // still tick during it. From here on nothing may change.
    const int objectUpdates = onObject.update, componentUpdates = onComponent.update;
    Frames(20);
    EXPECT_EQ(onObject.update, objectUpdates);
    EXPECT_EQ(onComponent.update, componentUpdates);
    EXPECT_EQ(onObject.step + onObject.complete + onComponent.step + onComponent.complete, 0);
    // One frame is 0.1 s, still inside the 0.2 s delay of the object's tween, while the
    // component's tween has no delay and has started.
    EXPECT_EQ(objectBefore.start, 0);
    EXPECT_EQ(componentBefore.start, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenControl, InactiveTargetsKeepTweening) {
    GameObject* o = scene.CreateObject("hidden");
    o->SetActive(false);
    bool done = false;
    tweens.LocalMove(o, {3, 0}, 0.5f).OnComplete([&] { done = true; });
    Frames(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->localPosition(), Vec2(3, 0));
}

TEST_F(TweenControl, PauseFreezesAndResumeContinues) {
    value = 0;
    TweenHandle h = tweens.TweenFloat(nullptr, Get(), Set(), 10, 1).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_NEAR(value, 3, 1e-4f);
    h.Pause();
    // A paused tween keeps its record: it is active but not playing. Only played frames count, so
    // 3 before the pause and 3 after it give 6, and 4 more reach 10.
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    Frames(10);
    EXPECT_NEAR(value, 3, 1e-4f);
    h.Resume();
    EXPECT_TRUE(h.IsPlaying());
    Frames(3);
    EXPECT_NEAR(value, 6, 1e-4f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(h.IsActive());
}

// The 0.3 s delay needs three frames that are not paused: two before the pause and one after it.
// The ten in between must not count.
TEST_F(TweenControl, PausedDelayDoesNotRunOut) {
    int calls = 0;
    TweenHandle h = tweens.DelayedCall(0.3f, [&] { ++calls; });
    Frames(2);
    h.Pause();
    Frames(10);
    EXPECT_EQ(calls, 0);
    h.Resume();
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenControl, CompleteJumpsToTheEndAndReports) {
    CallbackCounts counts;
    value = 0;
    TweenHandle h =
        counts.Watch(tweens.TweenFloat(nullptr, Get(), Set(), 4, 1).SetLoops(3, LoopType::Yoyo).SetDelay(1));
    // No frame has run and the 1 s delay is still pending, so Complete itself has to report the
    // start. It reports one step for the whole jump, not one for each of the three loops. A second
    // call returns false because nothing is left to finish.
    EXPECT_TRUE(h.Complete());
    EXPECT_FLOAT_EQ(value, 4);  // three yoyo loops end at the end value
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.step, 1);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.Complete());
    Frames(30);
    EXPECT_EQ(counts.complete, 1);
}

TEST_F(TweenControl, SceneFindsItsSystemAndHandlesOutliveIt) {
    EXPECT_EQ(&Tweens::Of(scene), &tweens);
    EXPECT_EQ(scene.FindSystem<TweenSystem>(), &tweens);
    EXPECT_EQ(&Tweens::Current(), &tweens);

    TweenHandle orphan;
    int calls = 0;
    {
        // Creating a scene makes it the one Current() answers for, so the orphan belongs to this
        // scene's system and ends with it at the closing brace.
        Scene other;
        orphan = Tweens::Current().DelayedCall(0.1f, [&] { ++calls; });
        EXPECT_NE(&Tweens::Of(other), &tweens);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill();
    EXPECT_EQ(&Tweens::Of(scene), &tweens);  // also forgets the closed scene's system
    EXPECT_FALSE(orphan.IsActive());
    // Setters on a dead handle do nothing but still return a handle, so a chain of calls goes
    // through without a check.
    orphan.SetLoops(2).Kill();
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenControl, SystemOwnedByTheCaller) {
    Scene own;
    {
        // The scene is declared outside the block so that it outlives the system, which
        // unregisters from it when destroyed. While the system lives, Of() returns it instead of
        // another one.
        TweenSystem local(own);
        EXPECT_EQ(&Tweens::Of(own), &local);
        bool fired = false;
        local.DelayedCall(0.1f, [&] { fired = true; });
        own.Frame(0.1);
        EXPECT_TRUE(fired);
    }
    // FindSystem can answer with null, which Of cannot, since it returns a reference.
    EXPECT_EQ(own.FindSystem<TweenSystem>(), nullptr);  // unregistered itself
}

}  // namespace
}  // namespace ry::test
