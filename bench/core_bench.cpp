// Scene core costs, printed as ratios against baselines measured in the same run:
//  - create, activate and destroy 10,000 copies of a 5-object tree vs plain allocations;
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
#include "engine/tween/tween_system.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct Idle : ry::Component {};
struct Ticker : ry::Component {
    Ticker() : Component(kUpdate) {}
    void Update() override { ++n; }
    int n = 0;
};

// The five-object tree: a root with two children, each with one child of its own.
ry::GameObject* BuildTree(ry::Scene& scene) {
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

void CreateDestroy(int copies) {
    ry::Time::Reset();
    double ours, plain;
    {
        ry::Scene scene;
        auto t0 = Clock::now();
        std::vector<ry::GameObject*> all;
        all.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) all.push_back(BuildTree(scene));
        for (auto* o : all) o->Destroy();
        scene.FlushDestroys();
        ours = Seconds(t0, Clock::now());
    }
    {
        auto t0 = Clock::now();
        std::vector<std::unique_ptr<PlainNode>> all;
        all.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) all.push_back(BuildPlain());
        all.clear();
        plain = Seconds(t0, Clock::now());
    }
    std::printf("create+activate+destroy %d five-object trees: %.2f ms vs plain allocations %.2f ms -> ratio %.1fx\n",
                copies, ours * 1e3, plain * 1e3, ours / plain);
}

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
    ry::TweenSystem tweens(scene);
    int loops = 0;
    for (int i = 0; i < 100; ++i) {
        ry::GameObject* o = scene.CreateObject("tweened");
        tweens.Move(o, {5, 5}, 0.7f).SetLoops(-1, ry::LoopType::Yoyo);
        tweens.DelayedCall(0.3f, [&loops] { ++loops; }, o).SetLoops(-1);
    }
    for (int i = 0; i < 60; ++i) scene.Frame(1.0 / 60.0);  // warm up
    const size_t before = counting_allocator::Count();
    const int frames = 600;
    for (int i = 0; i < frames; ++i) scene.Frame(1.0 / 60.0);
    const size_t after = counting_allocator::Count();
    std::printf("heap allocations per steady-state frame (500 idle objects, 100 updating objects "
                "with waiting routines, 200 looping tweens): %.3f\n",
                static_cast<double>(after - before) / frames);
}

}  // namespace

int main() {
    CreateDestroy(10000);
    IdleFrames();
    SteadyStateAllocations();
    return 0;
}
