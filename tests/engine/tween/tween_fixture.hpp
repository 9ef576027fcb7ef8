#pragma once
// A scene with its tween system and a few helpers for counting callbacks.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/tween/tween_system.hpp"

namespace ry::test {

// How many times each callback of one tween ran.
struct CallbackCounts {
    int start = 0, update = 0, step = 0, complete = 0;

    TweenHandle Watch(TweenHandle h) {
        return h.OnStart([this] { ++start; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; });
    }
    bool None() const { return start == 0 && update == 0 && step == 0 && complete == 0; }
};

// Runs a callback from a component's Update, to create tweens mid-frame.
class UpdateHook : public Component {
public:
    explicit UpdateHook(std::function<void()> f) : Component(kUpdate), f_(std::move(f)) {}
    void Update() override {
        if (f_) f_();
    }

private:
    std::function<void()> f_;
};

class TweenTest : public ::testing::Test {
public:
    void SetUp() override {
        Time::Reset();
        Time::SetTimeScale(1);
    }
    void TearDown() override { Time::Reset(); }

    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) scene.Frame(dt);
    }
    // A float the tests tween, with the matching getter and setter.
    float value = 0;
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) { value = v; };
    }

    Scene scene;
    TweenSystem& tweens = Tweens::Of(scene);
};

}  // namespace ry::test
