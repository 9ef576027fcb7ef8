// Every template the game ships loads cleanly and can be instantiated.

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/resources/engine_components.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"

namespace ry {
namespace {

TEST(AllTemplates, LoadAndInstantiate) {
    ClearTemplateCache();
    RegisterEngineComponents();
    const std::vector<std::string> paths = ListTemplatePaths();
    for (const std::string& path : paths) {
        // Adds the template path to each failure reported in this pass of the loop.
        SCOPED_TRACE(path);
        TemplateLoadResult r = LoadTemplateUncached(path);
        // Joins the load errors, so that one failed assertion shows them all.
        std::string problems;
        for (const std::string& e : r.errors) problems += e + "\n";
        ASSERT_NE(r.value, nullptr) << problems;
        // A new scene for each template keeps objects from one out of the next.
        Scene scene;
        GameObject* root = Instantiate(*r.value, scene);
        ASSERT_NE(root, nullptr);
        // The instance must start active or inactive just as its template's root says.
        EXPECT_EQ(root->activeSelf(), r.value->root().active);
    }
    RecordProperty("templates", static_cast<int>(paths.size()));
}

}  // namespace
}  // namespace ry
