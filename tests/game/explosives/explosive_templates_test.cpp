// Special explosive templates with impossible numbers are refused, naming the
// file, the field and the problem; their defaults are sound.

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/template_library.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::ExplosiveTest;

using ExplosiveTemplatesTest = ExplosiveTest;

// Feeds the template loader one faulty field at a time and expects no template and a single error
// that names the file, the field and the problem. The same component is then loaded without that
// field, which shows that the fault lay in the value and not in the type or the object ID.
TEST_F(ExplosiveTemplatesTest, ABadTemplateIsRefusedNamingTheFieldAndTheProblem) {
    struct Case {
        const char* type;
        const char* id;
        const char* fields;
        const char* field;
        const char* problem;
    };
    // The paths say components/1 because the rigid body put in front of each tested component is
    // number 0. When a pair is out of order, the upper field is blamed: climbMin 5 with climbMax 4
    // is reported at climbMax.
    const Case cases[] = {
        {"SmokeGrenadeController", "SmokeGrenade", R"("colorsSmoke": [1, 0, 0, 1, 0.5])", "/components/1/colorsSmoke",
         "four numbers"},
        {"ClusterBombController", "ClusterBomb", R"("climbMin": 5, "climbMax": 4)", "/components/1/climbMax",
         "below climbMin"},
        {"ClusterBombController", "ClusterBomb", R"("bombletCount": 500)", "/components/1/bombletCount", "0..200"},
        {"DroneBombController", "DroneBomb", R"("stepSeconds": 0)", "/components/1/stepSeconds", "above 0"},
        {"DroneBombController", "DroneBomb", R"("hoverMin": 2.5, "hoverMax": 2)", "/components/1/hoverMax",
         "below hoverMin"},
        {"RobotBombController", "RobotBomb", R"("huntSeconds": -1)", "/components/1/huntSeconds", "above 0"},
        {"CasingPart", "ClusterBomb", R"("mass": 0)", "/components/1/mass", "above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        const std::string text = std::string(R"({"name": "Bad", "components": [{"type": "RigidBody"},)") +
                                 R"({"type": ")" + c.type + R"(", "objectID": ")" + c.id + R"(", )" + c.fields + "}]}";
        ry::TemplateLoadResult r = ry::LoadTemplateText(text, "BadExplosive.json", "Items/BadExplosive");
        EXPECT_EQ(r.value, nullptr);
        // Stops the test here on any other count, since errors[0] is read below; it also means one
        // bad value must not cause follow-on errors.
        ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
        // The pieces are looked for separately, so the wording between them is free to change.
        for (const char* piece : {"BadExplosive.json", c.field, c.problem})
            EXPECT_NE(r.errors[0].find(piece), std::string::npos) << r.errors[0];
        const std::string good = std::string(R"({"name": "Good", "components": [{"type": "RigidBody"},)") +
                                 R"({"type": ")" + c.type + R"(", "objectID": ")" + c.id + R"("}]})";
        EXPECT_NE(ry::LoadTemplateText(good, "GoodExplosive.json", "Items/GoodExplosive").value, nullptr)
            << "the defaults are sound";
    }
}

}  // namespace
}  // namespace game
