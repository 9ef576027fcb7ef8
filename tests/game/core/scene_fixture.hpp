#pragma once
// A bare scene with the tween system, fresh clocks and pools, a log collector
// and templates made from text (owned by the test, never cached).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/effects/effect_components.hpp"
#include "game/core/simple_pool.hpp"

namespace game::test {

class CoreSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ry::Time::Reset();
        ry::RegisterEngineComponents();
        RegisterEffectComponents(ry::ComponentRegistry::Get());
        SimplePool::Clear();
        ry::SetLogSink([this](ry::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        ry::SetLogSink(nullptr);
        SimplePool::Clear();
    }

    // A template from JSON text; fails the test when it is refused.
    const ry::Template* MakeTemplate(const std::string& json, const std::string& path = "Tests/inline") {
        ry::TemplateLoadResult r = ry::LoadTemplateText(json, path + ".json", path);
        for (const auto& e : r.errors) ADD_FAILURE() << e;
        if (!r.value) return nullptr;
        owned_.push_back(std::move(r.value));
        return owned_.back().get();
    }
    const ry::Template* Named(const std::string& name) {
        return MakeTemplate("{\"name\": \"" + name + "\"}", "Tests/" + name);
    }

    void Frames(int n, double seconds = 0.02) {
        for (int i = 0; i < n; ++i) scene.Frame(seconds);
    }

    ry::Scene scene;
    ry::TweenSystem tweens{scene};
    std::vector<std::string> logLines;

private:
    std::vector<std::unique_ptr<ry::Template>> owned_;
};

}  // namespace game::test
