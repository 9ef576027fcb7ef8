/*
 * Builds particle emitters and animators from JSON fields through the component registry and
 * checks both the resulting objects and the error texts. Build finds a factory by type name, runs
 * it on a new inactive object and hands back the component with the errors the reader collected.
 * Bad fields are reported with file and JSON path. The last test also writes real clip files into
 * a scratch asset root, so it has to save and restore the global asset roots and empty the shared
 * clip library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/render/render_effect_components.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/template_library.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry::test {
namespace {

// Owns a fresh registry per test, filled with the render effect types in SetUp, so lookups do not
// depend on what other tests registered.
class FxRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterRenderEffectComponents(registry);
    }
    // Runs the named factory on a fresh inactive object; returns its errors.
    template <class T>
    T* Build(std::string_view type, const char* fields, std::vector<std::string>& errors) {
        const ComponentRegistry::Factory* factory = registry.Find(type);
        EXPECT_NE(factory, nullptr);
        // The expectation above does not end the function, so this return keeps a missing factory
        // from being called.
        if (!factory) return nullptr;
        json = nlohmann::json::parse(fields);
        // The object stays inactive, so play-on-awake and the animator's default state wait until
        // a test activates it.
        GameObject* go = scene.CreateObject("fx", nullptr, false);
        // File name and JSON path are what the reader puts in front of its messages; the expected
        // error texts below are built from these two.
        FieldReader reader(json, "Effects/spark.json", "/objects/0/components/1");
        Component* c = (*factory)(reader, *go);
        errors = reader.errors();
        // Gives null when the factory made another type than the test asked for.
        return dynamic_cast<T*>(c);
    }
    static bool HasError(const std::vector<std::string>& errors, std::string_view text) {
        // Matches part of a message, so a test can leave out the file prefix or the end of a text.
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    ComponentRegistry registry;
    Scene scene;
    nlohmann::json json;
};

TEST_F(FxRegistrationTest, EmitterFieldsReachTheSettings) {
    std::vector<std::string> errors;
    auto* e = Build<ParticleEmitter>("ParticleEmitter", R"({
        "loop": false, "duration": 0.3, "bursts": [{"time": 0, "count": 12}],
        "startLifetime": [0.5, 0.8], "startSpeed": 4, "startSizeYMultiplier": 3,
        "shape": "circle", "radius": 0.25, "simulationSpace": "world",
        "startColor": "#ff000080", "gravityModifier": 0.5,
        "collision": true, "collisionMask": ["Default"], "collisionMode": "bounce",
        "sortingLayer": "Object", "sortingOrder": 4, "playOnAwake": false})",
                                        errors);
    ASSERT_NE(e, nullptr);
    // The message operand is evaluated only when the check fails, so `front()` is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const ParticleSettings& s = e->settings;
    EXPECT_FALSE(s.loop);
    EXPECT_FALSE(s.playOnAwake);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 12);
    EXPECT_FLOAT_EQ(s.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 0.8f);
    // A bare number becomes a range with equal ends, while the [min, max] form above keeps both
    // values.
    EXPECT_TRUE(s.startSpeed.IsConstant());
    EXPECT_EQ(s.shape, EmissionShape::Circle);
    EXPECT_EQ(s.simulationSpace, SimulationSpace::World);
    // The last two hex digits are alpha: 0x80 = 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s.startColor.a, 128 / 255.0f, 1e-4f);
    // "Default" is layer 0, so the mask is 1 << 0 = 1.
    EXPECT_EQ(s.collisionMask, 1u);
    EXPECT_EQ(s.collisionMode, ParticleCollisionMode::Bounce);
    EXPECT_EQ(e->sortingLayer(), SortingLayers::IndexOf("Object"));
    EXPECT_EQ(e->sortingOrder(), 4);
}

TEST_F(FxRegistrationTest, EmitterFieldErrorsNameTheirPlace) {
    std::vector<std::string> errors;
    // Six faulty fields in one object: reading has to go on after an error so that all of them are
    // reported in one pass. The burst is wrong for lacking its count, and the size range for
    // running from 2 down to 1.
    Build<ParticleEmitter>("ParticleEmitter", R"({
        "shape": "hexagon", "startSpeed": "fast", "bursts": [{"time": 0}],
        "sortingLayer": "Sky", "collisionMask": ["Nowhere"], "startSize": [2, 1]})",
                           errors);
    const char* expected[] = {
        "Effects/spark.json: /objects/0/components/1/shape: unknown value \"hexagon\"",
        "/objects/0/components/1/startSpeed: expected a number or [min, max]",
        "/objects/0/components/1/bursts: item 0",
        "/objects/0/components/1/sortingLayer: unknown sorting layer \"Sky\"",
        "/objects/0/components/1/collisionMask: item 0: not a layer name (\"Nowhere\")",
        "/objects/0/components/1/startSize: range [min, max] has min above max",
    };
    for (const char* text : expected) EXPECT_TRUE(HasError(errors, text)) << text;
}

TEST_F(FxRegistrationTest, AnimatorReadsInlineClipsAndReportsTheirErrors) {
    std::vector<std::string> errors;
    auto* a = Build<Animator>("Animator", R"({"defaultState": "Open", "speed": 0.5, "clips": [
        {"name": "Open", "length": 1, "curves": [{"path": "", "property": "localRotation",
                                                  "keys": [{"t": 0, "value": 0}, {"t": 1, "value": 90}]}]}]})",
                              errors);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(a->HasState("Open"));
    EXPECT_FLOAT_EQ(a->speed(), 0.5f);
    // Activation is what enters the default state.
    a->gameObject().SetActive(true);
    EXPECT_EQ(a->currentState(), "Open");

    Build<Animator>("Animator", R"({"defaultState": "Shut", "clips": [
        {"name": "Open", "curves": [{"property": "bogus", "keys": [{"t": 0, "value": 0}]}]}]})",
                    errors);
    // The path has two parts: the place of the `clips` field within the file, then the place of
    // the fault within the clip list itself.
    EXPECT_TRUE(HasError(errors, "Effects/spark.json: /objects/0/components/1/clips: /0/curves/0/property: unknown property \"bogus\""));
    EXPECT_TRUE(HasError(errors, "/objects/0/components/1/defaultState: no clip is called \"Shut\""));
}

TEST_F(FxRegistrationTest, AnimatorLoadsClipFilesBesideTemplates) {
    // Asset roots are global, so the old ones are kept and put back at the end.
    const std::vector<std::string> savedRoots = AssetRoots();
    const auto root = scratch_path::For("assets");
    std::filesystem::create_directories(root / "templates/Test");
    std::ofstream(root / "templates/Test/door.anim.json")
        << R"({"clips": [{"name": "Shut", "length": 0.5, "curves": [{"property": "localPosition.y", "keys": [{"t": 0, "value": 0}, {"t": 0.5, "value": -1}]}]}]})";
    std::ofstream(root / "templates/Test/broken.anim.json") << R"({"clips": [{"name": "Shut", "loop": "yes"}]})";
    SetAssetRoots({root.string()});
    // The library is shared by the whole process; emptying it makes sure the clips come from the
    // files just written.
    AnimationClipLibrary::Get().Clear();

    std::vector<std::string> errors;
    auto* a = Build<Animator>("Animator", R"({"clips": "Test/door"})", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(a, nullptr);
    a->gameObject().SetActive(true);
    // Starting at 1 puts the clip on its last key, and the pose is applied at once, so y is -1
    // without a frame being run.
    ASSERT_TRUE(a->Play("Shut", 1));
    EXPECT_FLOAT_EQ(a->gameObject().localPosition().y, -1);

    Build<Animator>("Animator", R"({"clips": "Test/broken"})", errors);
    EXPECT_TRUE(HasError(errors, "broken.anim.json: /clips/0/loop: must be true or false"));
    Build<Animator>("Animator", R"({"clips": "Test/missing"})", errors);
    EXPECT_TRUE(HasError(errors, "templates/Test/missing.anim.json: clip file not found"));
    // A path that climbs out with ".." is refused as a path, which is a different error from a
    // file that is not found.
    Build<Animator>("Animator", R"({"clips": "../secrets"})", errors);
    EXPECT_TRUE(HasError(errors, "not a valid resource path"));

    // Clip files sit among the templates but are not templates.
    std::ofstream(root / "templates/Test/door.json") << R"({"name": "door"})";
    // The folder now holds door.json, door.anim.json and broken.anim.json, and just the first is
    // listed, without its extension.
    EXPECT_EQ(ListTemplatePaths(), (std::vector<std::string>{"Test/door"}));

    SetAssetRoots(savedRoots);
    // Drops the clips loaded from the scratch folder, which is deleted next, so later lookups do
    // not find them.
    AnimationClipLibrary::Get().Clear();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ry::test
