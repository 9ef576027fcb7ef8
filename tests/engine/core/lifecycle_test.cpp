/*
 * Puts objects with logging components through activation, frames and destruction, and compares
 * the hook calls they record with exact expected sequences. SetActive, SetEnabled and AddComponent
 * run their hooks at once, whereas Start and the updates need a scene.Frame. Destroy merely queues
 * an object, and its hooks run later, in FlushDestroys or at the end of a frame. The tests filter
 * the shared log down to the hooks they care about before comparing. The last tests count update
 * slots and look up systems per scene instead of reading the log.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "recorder.hpp"

namespace ry::test {
namespace {

class LifecycleTest : public ::testing::Test {
public:
    // Time is static state shared between tests, so a scale or fixed step set by one test would
    // otherwise carry over into the next.
    void SetUp() override { Time::Reset(); }
    // parent "P" with child "C", both with recorders; parent created inactive when asked.
    GameObject* MakePair(bool parentActive) {
        // The parent starts inactive so that both recorders are attached before any hook can run.
        // With an active parent, AddComponent would log P:Awake straight away, and the cases that
        // stay inactive could not expect an empty log.
        GameObject* p = scene.CreateObject("P", nullptr, false);
        p->AddComponent<Recorder>(log, "P");
        GameObject* c = scene.CreateObject("C", p);
        c->AddComponent<Recorder>(log, "C");
        // Passing false leaves an already inactive object as it is, which logs nothing.
        p->SetActive(parentActive);
        return p;
    }
    CallLog log;  // declared first: the scene's teardown still writes to it
    Scene scene;
};

TEST_F(LifecycleTest, HookSequencesForCommonCases) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so the lambdas in the table need no captures.
        std::function<void(LifecycleTest&)> act;
        CallLog expected;
    };
    const std::vector<Case> cases = {
        {"built inactive then activated: awake+enable per component, parent first",
         [](LifecycleTest& t) { t.MakePair(true); },
         {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}},
        {"built and left inactive: nothing runs",
         [](LifecycleTest& t) { t.MakePair(false); },
         {}},
        {"deactivate then reactivate: disable and enable again, awake once",
         [](LifecycleTest& t) {
             GameObject* p = t.MakePair(true);
             p->SetActive(false);
             p->SetActive(true);
         },
         {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "P:OnDisable", "C:OnDisable",
          "P:OnEnable", "C:OnEnable"}},
        {"child inactive under active parent stays asleep until itself activated",
         [](LifecycleTest& t) {
             GameObject* p = t.MakePair(false);
             // The child's own flag is cleared while the parent is still inactive. Activating P
             // then stops at P, and C wakes only when its own flag is set again after the
             // separator.
             p->child(0)->SetActive(false);
             p->SetActive(true);
             t.log.push_back("--");
             p->child(0)->SetActive(true);
         },
         {"P:Awake", "P:OnEnable", "--", "C:Awake", "C:OnEnable"}},
        {"destroy an active object: disable for the subtree, then destroy hooks",
         [](LifecycleTest& t) {
             GameObject* p = t.MakePair(true);
             p->Destroy();
             // The marker lands before any disable hook, which shows that Destroy itself runs
             // none. The flush then disables the whole subtree before the first OnDestroy.
             t.log.push_back("--");
             t.scene.FlushDestroys();
         },
         {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "--", "P:OnDisable", "C:OnDisable",
          "P:OnDestroy", "C:OnDestroy"}},
        {"destroy a never-activated object: no hooks at all",
         [](LifecycleTest& t) {
             GameObject* p = t.MakePair(false);
             p->Destroy();
             t.scene.FlushDestroys();
         },
         {}},
        {"disabling one component runs only its disable",
         [](LifecycleTest& t) {
             GameObject* p = t.MakePair(true);
             // Reaches P's recorder alone. C logs nothing, and P does not awake a second time.
             p->GetComponent<Recorder>()->SetEnabled(false);
             p->GetComponent<Recorder>()->SetEnabled(true);
         },
         {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "P:OnDisable", "P:OnEnable"}},
    };
    for (const auto& c : cases) {
        // Unloading the previous case's objects can log hooks of its own, so the log is emptied
        // before each case and not after it.
        log.clear();
        c.act(*this);
        EXPECT_EQ(Only(log, {"Awake", "OnEnable", "OnDisable", "OnDestroy"}), c.expected) << c.name;
        scene.UnloadNonPersistent();
    }
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAfterTheBatchAwakes) {
    MakePair(true);
    scene.Frame(0.01);  // shorter than a physics step: no fixed update yet
    scene.Frame(0.01);
    // Both Starts come before either Update in the first frame. The second frame adds a pair of
    // updates and no further Start.
    EXPECT_EQ(Only(log, {"Awake", "Start", "Update"}),
              (CallLog{"P:Awake", "C:Awake", "P:Start", "C:Start", "P:Update", "C:Update",
                       "P:Update", "C:Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
    GameObject* o = scene.CreateObject("O", nullptr, false);
    auto* r = o->AddComponent<Recorder>(log, "O");
    // Awake depends on the object being active, while OnEnable, Start and Update also need the
    // component enabled. That is why the unfiltered log holds a single entry after a whole frame.
    r->SetEnabled(false);
    o->SetActive(true);
    scene.Frame(0.01);
    EXPECT_EQ(log, (CallLog{"O:Awake"}));
    r->SetEnabled(true);
    scene.Frame(0.01);
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "Start", "Update"}),
              (CallLog{"O:Awake", "O:OnEnable", "O:Start", "O:Update"}));
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectAwakesAtOnce) {
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<Recorder>(log, "O");
    EXPECT_EQ(log, (CallLog{"O:Awake", "O:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyInAwakeIsDeferredAndRunsDisableThenDestroy) {
    GameObject* o = scene.CreateObject("O", nullptr, false);
    auto* r = o->AddComponent<Recorder>(log, "O");
    // Destroy is called while activation is still under way. Because it is only queued, OnEnable
    // still follows, and the object gets its Start and Update in the coming frame.
    r->onAwake = [](Recorder& self) { self.gameObject().Destroy(); };
    o->SetActive(true);
    Ref<GameObject> ref(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    scene.Frame(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}),
              (CallLog{"O:Awake", "O:OnEnable", "O:Start", "O:Update", "O:OnDisable", "O:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIterationIsSafeAndOthersStillUpdate) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 4; ++i) {
        objs.push_back(scene.CreateObject("O" + std::to_string(i)));
        objs.back()->AddComponent<Recorder>(log, "O" + std::to_string(i));
    }
    // O1 destroys O2 and O0 during its update; deferral means all still update this frame.
    objs[1]->GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        // One target comes after O1 in update order and the other has already had its turn, so
        // removal on either side of the running entry is covered.
        objs[2]->Destroy();
        objs[0]->Destroy();
        // Without this the next frame would call Destroy through pointers to objects that are gone
        // by then.
        self.onUpdate = nullptr;
    };
    scene.Frame(0.01);
    EXPECT_EQ(Only(log, {"Update"}), (CallLog{"O0:Update", "O1:Update", "O2:Update", "O3:Update"}));
    log.clear();
    scene.Frame(0.01);
    EXPECT_EQ(Only(log, {"Update"}), (CallLog{"O1:Update", "O3:Update"}));
}

TEST_F(LifecycleTest, DestroyingParentsChildrenAndSiblingsInOneBatch) {
    GameObject* root = scene.CreateObject("root");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(scene.CreateObject("k" + std::to_string(i), root));
        kids.back()->AddComponent<Recorder>(log, "k" + std::to_string(i));
    }
    GameObject* grandchild = scene.CreateObject("g", kids[1]);
    grandchild->AddComponent<Recorder>(log, "g");
    // The grandchild and its parent in the same batch, child first; and every other sibling.
    grandchild->Destroy();
    kids[1]->Destroy();
    kids[3]->Destroy();
    kids[5]->Destroy();
    // Drops the Awake and OnEnable entries from the setup, leaving what the flush writes.
    log.clear();
    scene.FlushDestroys();
    // g is queued by itself and also lies in the subtree of k1, yet its hook appears once. The
    // order follows the Destroy calls.
    EXPECT_EQ(Only(log, {"OnDestroy"}), (CallLog{"g:OnDestroy", "k1:OnDestroy", "k3:OnDestroy", "k5:OnDestroy"}));
    // The survivors close the gaps without changing order. The size is asserted first because the
    // lookups below need three children.
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0), kids[0]);
    EXPECT_EQ(root->child(1), kids[2]);
    EXPECT_EQ(root->child(2), kids[4]);
}

TEST_F(LifecycleTest, FixedUpdateRunsPerPhysicsStepFromScaledTime) {
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<Recorder>(log, "O", Component::kFixedUpdate);
    // The expected steps are frames * frameSeconds * scale / fixedDt. For the second case that is
    // 50 * 0.02 * 0.2 / 0.004 = 50, and a scale of 0 gives none.
    struct Case {
        float scale;
        float fixedDt;
        int frames;
        double frameSeconds;
        size_t steps;
    };
    for (const Case& c : {Case{1.0f, 0.02f, 50, 0.02, 50}, Case{0.2f, 0.004f, 50, 0.02, 50},
                          Case{0.0f, 0.02f, 50, 0.02, 0}, Case{1.0f, 0.02f, 10, 0.01, 5}}) {
        Time::SetTimeScale(c.scale);
        Time::SetFixedDeltaTime(c.fixedDt);
        log.clear();
        for (int i = 0; i < c.frames; ++i) scene.Frame(c.frameSeconds);
        // One step of slack, because rounding can move a step across the edge of a case and Time
        // is not reset between cases.
        EXPECT_NEAR(static_cast<double>(Only(log, {"FixedUpdate"}).size()), c.steps, 1)
            << "scale " << c.scale;
    }
}

TEST_F(LifecycleTest, HugeFrameGapIsClampedAndStepsAreCapped) {
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<Recorder>(log, "O", Component::kFixedUpdate);
    scene.Frame(30.0);  // a stall of half a minute
    EXPECT_LE(Time::DeltaTime(), Time::MaximumDeltaTime());
    EXPECT_LE(Only(log, {"FixedUpdate"}).size(), static_cast<size_t>(Time::MaxStepsPerFrame()));
}

TEST_F(LifecycleTest, IdleComponentsCostNoUpdateSlots) {
    // Passes no flags to Component, so it asks for neither kind of update.
    class Idle : public Component {};
    for (int i = 0; i < 100; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
    EXPECT_EQ(scene.updateCount(), 0u);
    EXPECT_EQ(scene.fixedUpdateCount(), 0u);
}


TEST_F(LifecycleTest, EachSceneFindsItsOwnSystemsAsTheyComeAndGo) {
    struct Clock : SceneSystem {};
    struct Weather : SceneSystem {};
    Clock mine, theirs;
    Weather weather;
    Scene other;
    EXPECT_EQ(scene.FindSystem<Clock>(), nullptr);
    scene.AddSystem(&mine);
    other.AddSystem(&theirs);
    for (int round = 0; round < 2; ++round) {  // asked in turns: neither answer sticks to the other scene
        EXPECT_EQ(scene.FindSystem<Clock>(), &mine);
        EXPECT_EQ(other.FindSystem<Clock>(), &theirs);
    }
    // This miss comes before Weather is added, so the lookup after AddSystem also shows that a
    // failed search is not remembered.
    EXPECT_EQ(scene.FindSystem<Weather>(), nullptr);
    scene.AddSystem(&weather);
    EXPECT_EQ(scene.FindSystem<Weather>(), &weather);
    scene.RemoveSystem(&mine);
    EXPECT_EQ(scene.FindSystem<Clock>(), nullptr);
    EXPECT_EQ(other.FindSystem<Clock>(), &theirs);
    // The systems are locals but scene belongs to the fixture and outlives them, so they must be
    // unregistered before the test returns.
    scene.RemoveSystem(&weather);
    other.RemoveSystem(&theirs);
}

}  // namespace
}  // namespace ry::test
