// Scene core costs, printed as ratios against baselines measured in the same run:
//  - create, activate and destroy 10,000 copies of a 5-object template (components
//    read from JSON, a reference wired between objects) vs plain allocations, with
//    the same tree built by hand as a second column;
//  - per-frame cost of 1,000 idle components vs an empty scene's frame;
//  - heap allocations per steady-state frame with idle objects and waiting routines.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/counting_allocator.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct Idle : ry::Component {};
// Passes kUpdate to the base constructor, which Idle leaves out; that difference separates the
// ticking figure from the idle one in IdleFrames. The counter gives Update a little work to do.
struct Ticker : ry::Component {
    Ticker() : Component(kUpdate) {}
    void Update() override { ++n; }
    int n = 0;
};

// Points at another object of the same copy, so instancing has a reference to wire.
struct Link : ry::Component {
    ry::Ref<ry::GameObject> target;
};

// Must run before the template is loaded and copied, since kTreeTemplate names its components by
// these strings; renaming one means changing both places.
void RegisterBenchComponents() {
    auto& r = ry::ComponentRegistry::Get();
    r.Register("BenchIdle", [](ry::FieldReader&, ry::GameObject& go) { return go.AddComponent<Idle>(); });
    r.Register("BenchLink", [](ry::FieldReader& f, ry::GameObject& go) {
        auto* l = go.AddComponent<Link>();
        f.Ref("target", l->target);
        return l;
    });
}

// The five-object tree as a template: a root with two arms, each with a hand.
constexpr const char* kTreeTemplate = R"({
  "name": "root",
  "components": [{"type": "BenchIdle"}, {"type": "BenchLink", "target": "arm/hand"}],
  "children": [
    {"name": "arm", "components": [{"type": "BenchIdle"}],
     "children": [{"name": "hand", "components": [{"type": "BenchIdle"}]}]},
    {"name": "arm2", "components": [{"type": "BenchIdle"}],
     "children": [{"name": "hand", "components": [{"type": "BenchIdle"}]}]}
  ]
})";

// The five-object tree: a root with two children, each with one child of its own.
ry::GameObject* BuildTree(ry::Scene& scene) {
    // Created inactive, so the tree is assembled first and then switched on once, at the root, by
    // the SetActive call at the end. It carries five Idle components but no Link, so reference
    // wiring is paid for only in the template column.
    ry::GameObject* root = scene.CreateObject("root", nullptr, false);
    root->AddComponent<Idle>();
    for (int i = 0; i < 2; ++i) {
        ry::GameObject* arm = scene.CreateObject("arm", root);
        arm->AddComponent<Idle>();
        scene.CreateObject("hand", arm)->AddComponent<Idle>();
    }
    root->SetActive(true);
    return root;
}

// Baseline for one object: a heap block for the node, one for its stand-alone int, and vector
// storage where there are children. A tree of five thus costs ten blocks plus the vectors'
// storage; names this short usually fit inside std::string itself.
struct PlainNode {
    std::string name;
    std::vector<std::unique_ptr<PlainNode>> children;
    std::unique_ptr<int> component;
};

std::unique_ptr<PlainNode> BuildPlain() {
    auto root = std::make_unique<PlainNode>();
    root->name = "root";
    root->component = std::make_unique<int>(0);
    for (int i = 0; i < 2; ++i) {
        auto arm = std::make_unique<PlainNode>();
        arm->name = "arm";
        arm->component = std::make_unique<int>(0);
        auto hand = std::make_unique<PlainNode>();
        hand->name = "hand";
        hand->component = std::make_unique<int>(0);
        arm->children.push_back(std::move(hand));
        root->children.push_back(std::move(arm));
    }
    return root;
}

// Times three ways of making and destroying the same number of trees, each in its own block so
// that one's objects are gone before the next starts. Parsing the template happens once, ahead of
// the clocks, and a template that fails to load prints its errors and skips the whole comparison.
void CreateDestroy(int copies) {
    ry::Time::Reset();
    RegisterBenchComponents();
    ry::TemplateLoadResult loaded = ry::LoadTemplateText(kTreeTemplate, "bench_tree.json", "Bench/tree");
    if (!loaded.value) {
        for (const std::string& e : loaded.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return;
    }
    double fromTemplate, byHand, plain;
    {
        ry::Scene scene;
        auto t0 = Clock::now();
        std::vector<ry::GameObject*> all;
        // Reserved up front so that regrowing this list does not blur the cost of the copies; the
        // three variants do the same.
        all.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) all.push_back(ry::Instantiate(*loaded.value, scene));
        for (auto* o : all) o->Destroy();
        // Kept inside the timed span so that destruction still pending after the Destroy calls is
        // counted. The scene's own teardown comes after the clock is read.
        scene.FlushDestroys();
        fromTemplate = Seconds(t0, Clock::now());
    }
    {
        ry::Scene scene;
        auto t0 = Clock::now();
        std::vector<ry::GameObject*> all;
        all.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) all.push_back(BuildTree(scene));
        for (auto* o : all) o->Destroy();
        scene.FlushDestroys();
        byHand = Seconds(t0, Clock::now());
    }
    {
        auto t0 = Clock::now();
        std::vector<std::unique_ptr<PlainNode>> all;
        all.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) all.push_back(BuildPlain());
        // Frees the trees before the clock is read; left to the end of the block, their
        // destruction would go unmeasured.
        all.clear();
        plain = Seconds(t0, Clock::now());
    }
    std::printf("create+activate+destroy %d copies of a five-object template: %.2f ms vs plain allocations "
                "%.2f ms -> ratio %.1fx (the same tree built by hand: %.2f ms, %.1fx)\n",
                copies, fromTemplate * 1e3, plain * 1e3, fromTemplate / plain, byHand * 1e3, byHand / plain);
}

// Mean seconds per frame, with no warm-up: any first-frame cost is spread over the run. The frame
// count must be above zero because it is the divisor.
double FrameCost(ry::Scene& scene, int frames) {
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) scene.Frame(1.0 / 90.0);
    return Seconds(t0, Clock::now()) / frames;
}

void IdleFrames() {
    ry::Time::Reset();
    const int frames = 2000;
    double empty, idle, ticking;
    {
        ry::Scene scene;
        empty = FrameCost(scene, frames);
    }
    {
        ry::Scene scene;
        for (int i = 0; i < 1000; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
        idle = FrameCost(scene, frames);
    }
    {
        ry::Scene scene;
        for (int i = 0; i < 1000; ++i) scene.CreateObject("tick")->AddComponent<Ticker>();
        ticking = FrameCost(scene, frames);
    }
    std::printf("frame with 1,000 idle components: %.2f us vs empty scene %.2f us -> ratio %.2fx "
                "(1,000 updating components: %.2f us)\n",
                idle * 1e6, empty * 1e6, idle / empty, ticking * 1e6);
}

// Never finishes, so each waiter keeps a routine pending throughout the measurement and passes
// through all three kinds of wait.
ry::Routine WaitLoop() {
    while (true) {
        co_await ry::WaitSeconds(0.5f);
        co_await ry::NextFrame();
        co_await ry::WaitRealSeconds(0.25f);
    }
}

void SteadyStateAllocations() {
    ry::Time::Reset();
    ry::Scene scene;
    for (int i = 0; i < 500; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
    for (int i = 0; i < 100; ++i) {
        auto* t = scene.CreateObject("waiter")->AddComponent<Ticker>();
        t->StartRoutine(WaitLoop());
    }
    // Declared after the scene it refers to, so it is destroyed first.
    ry::TweenSystem tweens(scene);
    int loops = 0;
    for (int i = 0; i < 100; ++i) {
        ry::GameObject* o = scene.CreateObject("tweened");
        tweens.Move(o, {5, 5}, 0.7f).SetLoops(-1, ry::LoopType::Yoyo);
        // The callback holds loops by reference, so that variable has to outlive the frames run
        // below. Endless looping keeps the tweens alive through the ten measured seconds; a single
        // pass would be over within the warm-up.
        tweens.DelayedCall(0.3f, [&loops] { ++loops; }, o).SetLoops(-1);
    }
    // One simulated second, longer than the 0.7 s move and the 0.3 s call, so each tween has
    // started over at least once and first-time allocations fall before the count.
    for (int i = 0; i < 60; ++i) scene.Frame(1.0 / 60.0);  // warm up
    const size_t before = counting_allocator::Count();
    const int frames = 600;
    for (int i = 0; i < frames; ++i) scene.Frame(1.0 / 60.0);
    const size_t after = counting_allocator::Count();
    // Both counts are taken before printing, so printf's own allocations stay out. Three
    // allocations over the 600 frames would show as 0.005.
    std::printf("heap allocations per steady-state frame (500 idle objects, 100 updating objects "
                "with waiting routines, 200 looping tweens): %.3f\n",
                static_cast<double>(after - before) / frames);
}

}  // namespace

// Prints figures without judging them: the exit status is 0 whatever the ratios, even if the
// template failed to load.
int main() {
    CreateDestroy(10000);
    IdleFrames();
    SteadyStateAllocations();
    return 0;
}
