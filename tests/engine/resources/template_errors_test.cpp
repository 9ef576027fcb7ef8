// Every refusal names the file, the JSON path and the problem.

#include <gtest/gtest.h>

#include "engine/resources/template_library.hpp"
#include "engine/core/scene.hpp"
#include "fixture_roots.hpp"

namespace ry::test {
namespace {

class TemplateErrors : public FixtureAssets {};

// A fixture template and the pieces of text that must all occur in its single error message.
struct FileCase {
    const char* path;
    std::vector<std::string> mustMention;
};

TEST_F(TemplateErrors, FixtureFilesAreRefusedWithFileJsonPathAndProblem) {
    const FileCase cases[] = {
        {"ResourcesTest/bad_json", {"bad_json.json", "bad JSON", "line 4, column"}},
        {"ResourcesTest/unknown_type",
         {"unknown_type.json", "/children/0/components/0/type", "unknown component type \"NoSuchComponent\""}},
        {"ResourcesTest/mistyped_field",
         {"mistyped_field.json", "/components/0/weight", "expected a number, got a string (\"heavy\")"}},
        {"ResourcesTest/broken_reference",
         {"broken_reference.json", "/components/0/target", "broken reference", "arm/foot"}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The uncached loader returns the error list itself, where LoadTemplate gives null and
        // logs. The count of exactly one shows that a single mistake does not set off further
        // errors.
        TemplateLoadResult r = LoadTemplateUncached(c.path);
        EXPECT_EQ(r.value, nullptr);
        ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
        for (const std::string& piece : c.mustMention) EXPECT_NE(r.errors[0].find(piece), std::string::npos) << r.errors[0];
    }
}

// An inline template with the JSON path its first error must name and a fragment of the problem
// text. Array positions in paths count from 0, so /components/0/type is the type of the first
// component.
struct TextCase {
    const char* name;
    const char* json;
    const char* wantPath;
    const char* wantProblem;
};

TEST_F(TemplateErrors, ShapeAndFieldProblems) {
    // Each case holds one mistake in an otherwise acceptable template. "wieght" has to be refused
    // because weight is optional: if the stray key were ignored, the probe would quietly get the
    // default 1.0. The magnitudes 4e38, 1e39 and 1e300 are valid doubles above the float limit of
    // about 3.4e38, so parsing accepts them and the field checks must catch them.
    const TextCase cases[] = {
        {"missing required field", R"({"components": [{"type": "TestProbe"}]})", "/components/0/label",
         "missing required string"},
        {"field nobody reads", R"({"components": [{"type": "TestProbe", "label": "a", "wieght": 2}]})",
         "/components/0/wieght", "has no such field"},
        {"component without type", R"({"components": [{"label": "a"}]})", "/components/0", "missing \"type\""},
        {"misspelt object key", R"({"postion": [0, 0]})", "/postion", "unknown key"},
        {"child without name", R"({"children": [{}]})", "/children/0", "missing \"name\""},
        {"bad position", R"({"children": [{"name": "a", "position": [1]}]})", "/children/0/position",
         "expected [x, y]"},
        {"unknown layer name", R"({"layer": "Nowhere"})", "/layer", "unknown layer name"},
        {"layer out of range", R"({"layer": 40})", "/layer", "outside 0..31"},
        {"reference to a missing component",
         R"({"children": [{"name": "a"}], "components": [{"type": "TestLink", "probe": "a"}]})",
         "/components/0/probe", "has no component of the referenced type"},
        {"misspelt component type", R"({"components": [{"type": "testprob", "label": "a"}]})",
         "/components/0/type", "unknown component type \"testprob\" (did you mean \"TestProbe\"?)"},
        {"reference that is not a path", R"({"components": [{"type": "TestLink", "target": 3}]})",
         "/components/0/target", "expected an object path"},
        {"top level is not an object", "[1, 2]", "/", "expected an object"},
        // A float cannot hold these; read as one they would become infinity.
        {"position beyond a float", R"({"position": [0, 1e300]})", "/position", "expected [x, y]"},
        {"rotation beyond a float", R"({"rotation": -4e38})", "/rotation", "expected a number of degrees"},
        {"field beyond a float", R"({"components": [{"type": "TestProbe", "label": "a", "weight": 1e39}]})",
         "/components/0/weight", "number out of range"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateLoadResult r = LoadTemplateText(c.json, "inline.json", "Tests/inline");
        EXPECT_EQ(r.value, nullptr);
        ASSERT_FALSE(r.errors.empty());
        // The closing colon makes the path match in full: "/components/0: " does not match an
        // error at /components/0/type.
        const std::string want = std::string("inline.json: ") + c.wantPath + ": ";
        // rfind with position 0 tries only the start of the string, so this is a starts-with test.
        EXPECT_EQ(r.errors[0].rfind(want, 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.wantProblem), std::string::npos) << r.errors[0];
    }
}

// The loader is documented to answer null with its errors; what the JSON
// library throws while parsing (here its number-overflow error) must not get past it.
TEST_F(TemplateErrors, NumberBeyondADoubleIsAnErrorNotAnException) {
    TemplateLoadResult r;
    ASSERT_NO_THROW(r = LoadTemplateText("{\n  \"components\": [{\"type\": \"TestProbe\", \"weight\": 1e400}]\n}",
                                         "inline.json", "Tests/inline"));
    EXPECT_EQ(r.value, nullptr);
    ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
    EXPECT_EQ(r.errors[0],
              "inline.json: bad JSON: line 2, column 50: the number 1e400 is beyond the range of a double");
}

// Checking runs in two stages. The bad rotation in the first text is a shape problem, so its
// component mistakes go unreported. Without it the factories run, and a failure in one does not
// stop the next: the unknown type "Nope" and the numeric label give two errors.
TEST_F(TemplateErrors, EveryProblemOfAFileIsReportedAtOnce) {
    TemplateLoadResult r = LoadTemplateText(
        R"({"rotation": "left", "children": [{"name": "a", "components": [{"type": "Nope"},
            {"type": "TestProbe", "label": 5}]}]})",
        "many.json", "Tests/many");
    ASSERT_EQ(r.errors.size(), 1u);  // shape problems stop before the factories run
    r = LoadTemplateText(R"({"children": [{"name": "a", "components": [{"type": "Nope"},
            {"type": "TestProbe", "label": 5}]}]})",
                         "many.json", "Tests/many");
    EXPECT_EQ(r.errors.size(), 2u) << ::testing::PrintToString(r.errors);
}

TEST_F(TemplateErrors, MissingOrRefusedTemplateIsLoggedOnceAndCached) {
    // Five loads name three different templates, so three errors are logged. Failures are cached
    // too, and a repeated request returns null without touching the log. The name that climbs out
    // of the folder is refused and logged like the others.
    LogCapture log;
    EXPECT_EQ(LoadTemplate("ResourcesTest/no_such_template"), nullptr);
    EXPECT_EQ(LoadTemplate("ResourcesTest/no_such_template"), nullptr);
    EXPECT_EQ(LoadTemplate("ResourcesTest/broken_reference"), nullptr);
    EXPECT_EQ(LoadTemplate("ResourcesTest/broken_reference"), nullptr);
    EXPECT_EQ(LoadTemplate("../escape"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.All();
    EXPECT_NE(log.All().find("templates/ResourcesTest/no_such_template.json"), std::string::npos);
}

// Loading validates by building a scratch copy, and ragdoll contains probes that would record a
// wake. The copy must not replace the current scene, add a root to it or run any Awake.
TEST_F(TemplateErrors, ValidationLeavesTheRunningSceneAlone) {
    Scene scene;
    LoadTemplateUncached("ResourcesTest/ragdoll");
    EXPECT_EQ(Scene::Current(), &scene);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_TRUE(AwakeLog().empty());  // the scratch copy never wakes
}

}  // namespace
}  // namespace ry::test
