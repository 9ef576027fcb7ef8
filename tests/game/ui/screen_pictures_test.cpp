// Pictures of the screens for looking at them: set RAGYARD_UI_PICTURES to a
// folder to write home.png, gameplay_entry.png, gameplay_material.png and
// gameplay_chosen.png
// (1100 x 600, the reference size of the canvases). Skipped otherwise.

#include <cstdlib>
#include <string>

#include "engine/ui/button.hpp"
#include "game/data/game_data_mgr.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

class ScreenPictures : public UITest {
protected:
    void StartRendered() {
        host = std::make_unique<ry::EngineHost>(ry::EngineHostOptions{
            .headless = true, .render = true, .width = 1100, .height = 600, .offline = true, .dataDir = dataDir,
            .audio = false});
        hub = BuildFirstScene(*host);
        host->RunSeconds(3.6);
        ASSERT_TRUE(hub->entered());
    }
    void Save(const std::string& folder, const std::string& name) {
        std::string error;
        EXPECT_TRUE(host->SaveScreenshot(folder + "/" + name + ".png", &error)) << error;
    }
};

TEST_F(ScreenPictures, HomeAndGameplay) {
    const char* folder = std::getenv("RAGYARD_UI_PICTURES");
    if (!folder) GTEST_SKIP() << "set RAGYARD_UI_PICTURES to a folder to draw the screens";
    StartRendered();
    host->RunFrames(2);
    Save(folder, "home");

    PrefsMgr::ShowTutDone(TutorialType::DropItem);
    hub->gameDataMgr->LoadDataItemNew("Wall,Glass");  // two badges to look at
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    UIGameplay& ui = *Gameplay();
    Save(folder, "gameplay_entry");
    TapOn(*ui.TabOf(CategoryItemType::Material));
    host->RunSeconds(0.5);
    Save(folder, "gameplay_material");

    if (ry::GameObject* wall = ui.ButtonOf(ObjectID::Wall)) TapOn(*wall);
    host->RunSeconds(0.2);
    Save(folder, "gameplay_chosen");
}

}  // namespace
}  // namespace game::testing
