// The body-material table is read with the data tables at start-up: a broken
// one stops the run with one message naming the table, the line and the cell.

#include <string>

#include "game/characters/body_material_family.hpp"
#include "game/data/data_text.hpp"
#include "game/ui/ui_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

using BodyMaterialStartUp = ShellTest;

TEST_F(BodyMaterialStartUp, TheTableIsLoadedOnceWithTheData) {
    StartGame();
    ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
    ASSERT_NE(hub->bodyMaterials, nullptr);
    EXPECT_FLOAT_EQ(hub->bodyMaterials->For(CharacterType::Plastic).contactDamageFactor, 30);
}

TEST_F(BodyMaterialStartUp, ABrokenTableStopsStartUpNamingTheCell) {
    GameMgr::dataTextReader = [](std::string_view path) {
        std::string text = ReadDataText(path);
        if (path == BodyMaterialTable::kResource) {
            // The plastic row's damage threshold (line 3, column 3).
            const size_t row = text.find("\nPlastic,") + 1;
            const size_t cell = text.find(',', text.find(',', row) + 1) + 1;
            text.replace(cell, text.find(',', cell) - cell, "soft");
        }
        return text;
    };
    StartGame();
    ASSERT_TRUE(hub->startupFailed());
    EXPECT_NE(hub->startupError().find("bodyMaterials.csv:3, column 3"), std::string::npos) << hub->startupError();
    EXPECT_NE(hub->startupError().find("\"soft\""), std::string::npos) << hub->startupError();
    EXPECT_EQ(hub->bodyMaterials, nullptr);
    EXPECT_EQ(hub->uiMgr, nullptr) << "nothing after the tables was built";
    EXPECT_TRUE(host->quitRequested());
}

}  // namespace
}  // namespace game::testing
