// Special explosive templates with impossible numbers are refused, naming the
// file, the field and the problem (their defaults are sound), and unreadable
// numbers in their data rows are reported by row and column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/explosives/paper_cannon.hpp"
#include "game/explosives/robot_bomb_controller.hpp"
#include "game/explosives/smoke_grenade_controller.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::ExplosiveTest;

using ExplosiveTemplatesTest = ExplosiveTest;

// Each case is loaded twice, once with its impossible fields and once without them, so a refusal
// can only come from those fields and not from the rest of the template.
TEST_F(ExplosiveTemplatesTest, ABadTemplateIsRefusedNamingTheFieldAndTheProblem) {
    struct Case {
        const char* type;
        const char* id;
        const char* fields;
        const char* field;
        const char* problem;
    };
    // The paths say /components/1 because the text built below puts a RigidBody at index 0 and the
    // tested type after it. When a pair of limits is crossed, as with climbMin 5 and climbMax 4,
    // the error is expected on the upper one.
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
        // The fields are pasted in as raw JSON members after objectID, so one case can set two of
        // them at once.
        const std::string text = std::string(R"({"name": "Bad", "components": [{"type": "RigidBody"},)") +
                                 R"({"type": ")" + c.type + R"(", "objectID": ")" + c.id + R"(", )" + c.fields + "}]}";
        ry::TemplateLoadResult r = ry::LoadTemplateText(text, "BadExplosive.json", "Items/BadExplosive");
        EXPECT_EQ(r.value, nullptr);
        // One mistake must give exactly one error, even where two fields are set. This has to be
        // an ASSERT, as the loop below reads errors[0].
        ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
        for (const char* piece : {"BadExplosive.json", c.field, c.problem})
            EXPECT_NE(r.errors[0].find(piece), std::string::npos) << r.errors[0];
        const std::string good = std::string(R"({"name": "Good", "components": [{"type": "RigidBody"},)") +
                                 R"({"type": ")" + c.type + R"(", "objectID": ")" + c.id + R"("}]})";
        EXPECT_NE(ry::LoadTemplateText(good, "GoodExplosive.json", "Items/GoodExplosive").value, nullptr)
            << "the defaults are sound";
    }
}

// The bad cells come in two kinds: text or nothing where a number belongs, and a number that reads
// well but is out of range, like the smoke time of -2.
TEST_F(ExplosiveTemplatesTest, AnUnreadableRowNumberIsReportedByRowAndColumnAndASafeValueStands) {
    std::string items = "id,name,mass,damage,groupType,spriteUIPath,prefabPath,para1,para2,para3,para4,para5\n"
                        "RobotBomb,r,15,500,Explosive,Icons/RobotBomb,Items/RobotBomb,3,6000,900,fast,\n"
                        "SmokeGrenade,s,0.5,0,Explosive,Icons/SmokeGrenade,Items/SmokeGrenade,-2,0,0,,\n"
                        "PaperCanon,p,3,0,Explosive,Icons/PaperCanon,Items/PaperCanon,soon,,,,\n";
    // Only the items table is replaced; requests for other paths still get their text from
    // ReadDataText.
    const GameDataMgr data(nullptr, [&](std::string_view path) -> std::string {
        if (path == GameDataMgr::kItemsTable) return items;
        return ReadDataText(path);
    });
    ItemStandIns::Get().gameDataMgr = &data;
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors vector and must be in place before the
    // explosives are made, or their complaints would be missed.
    ry::SetLogSink([&](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) errors.emplace_back(line);
    });
    auto* robot = Explosive<RobotBombController>("Items/RobotBomb");
    auto* smoke = Explosive<SmokeGrenadeController>("Items/SmokeGrenade", {2, 0});
    auto* cannon = Explosive<PaperCanonController>("Items/PaperCanon", {4, 0});
    // Removed ahead of the ASSERT, which leaves the test at once on failure and would otherwise
    // leave a sink pointing at a dead vector.
    ry::SetLogSink(nullptr);
    ASSERT_TRUE(robot && smoke && cannon);
    EXPECT_FLOAT_EQ(robot->forceMove, 0);
    EXPECT_FLOAT_EQ(robot->Health(), 0);
    EXPECT_FLOAT_EQ(smoke->timeActive, 5);
    EXPECT_FLOAT_EQ(cannon->delaySpawnBullet, 1);
    const char* expected[] = {"dataItems, row RobotBomb, para4 (walking force): \"fast\" is not a number",
                              "dataItems, row RobotBomb, para5 (health): \"\" is not a number",
                              "dataItems, row SmokeGrenade, para1 (seconds of smoke): must be above 0",
                              "dataItems, row PaperCanon, para1 (cooldown): \"soon\" is not a number"};
    // Each expected text may sit anywhere within a logged line, in any order, and additional
    // errors do not fail the test.
    for (const char* line : expected) {
        bool found = false;
        for (const std::string& e : errors) found = found || e.find(line) != std::string::npos;
        EXPECT_TRUE(found) << line << "\n" << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace game
