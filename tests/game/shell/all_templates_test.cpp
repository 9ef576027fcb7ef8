// Every template the game ships loads cleanly with the game's component types
// registered, and can be instantiated.

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "game/shell/game_components.hpp"

namespace game {
namespace {

TEST(AllGameTemplates, LoadAndInstantiate) {
    ry::ClearTemplateCache();
    ry::RegisterEngineComponents();
    RegisterGameComponents(ry::ComponentRegistry::Get());
    const std::vector<std::string> paths = ry::ListTemplatePaths();
    EXPECT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ry::TemplateLoadResult r = ry::LoadTemplateUncached(path);
        std::string problems;
        for (const std::string& e : r.errors) problems += e + "\n";
        ASSERT_NE(r.value, nullptr) << problems;
        // Instantiated inactive: the check is the tree and its wiring, not the game's start-up.
        ry::Scene scene;
        ry::GameObject* holder = scene.CreateObject("holder", nullptr, false);
        EXPECT_NE(ry::Instantiate(*r.value, scene, holder), nullptr);
    }
}

}  // namespace
}  // namespace game
