// Pictures of the screens for looking at them: set RAGYARD_UI_PICTURES to a
// folder to write, for each screen shape (800x600, 1280x720, 1920x1080,
// 2340x1080 and 2520x1080), <shape>_home.png, <shape>_gameplay_entry.png,
// <shape>_tutorial.png, <shape>_settings.png,
// <shape>_gameplay_mechanics.png (the last tab, the menu's end scrolled into
// view), <shape>_gameplay_chosen.png and <shape>_gameplay_panels.png (every side
// panel and the action menu holder shown at once, to see where they land), and
// notch_2340x1080_gameplay_entry.png with a cut-out on the left. Skipped otherwise.

#include <cstdlib>
#include <string>

#include "engine/platform/screen.hpp"
#include "engine/ui/button.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/ui/ui_tutorial.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

struct Shape {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class ScreenPictures : public UITest {
protected:
    void TearDown() override {
        ry::Screen::SetSafeInsets({});
        UITest::TearDown();
    }
    void StartRendered(Shape shape) {
        host.reset();
        host = std::make_unique<ry::EngineHost>(ry::EngineHostOptions{
            .headless = true, .render = true, .width = shape.width, .height = shape.height, .offline = true,
            .dataDir = dataDir, .audio = false});
        hub = BuildFirstScene(*host);
        host->RunSeconds(3.6);
        ASSERT_TRUE(hub->entered());
    }
    void Save(const std::string& name) {
        std::string error;
        EXPECT_TRUE(host->SaveScreenshot(std::string(folder) + "/" + name + ".png", &error)) << error;
    }
    void DrawShape(Shape shape, const std::string& prefix) {
        StartRendered(shape);
        host->RunFrames(2);
        Save(prefix + "_home");

        PrefsMgr::ShowTutDone(TutorialType::DropItem);
        hub->gameDataMgr->LoadDataItemNew("Wall,Glass");  // two badges to look at
        hub->sceneMgr->LoadGameplay();
        host->RunFrames(2);
        UIGameplay& ui = *Gameplay();
        Save(prefix + "_gameplay_entry");
        TapOn(*ui.TabOf(CategoryItemType::Mechanics));
        host->RunSeconds(0.5);
        Save(prefix + "_gameplay_mechanics");

        TapOn(*ui.TabOf(CategoryItemType::Material));
        host->RunSeconds(0.5);
        if (ry::GameObject* wall = ui.ButtonOf(ObjectID::Wall)) TapOn(*wall);
        host->RunSeconds(0.2);
        Save(prefix + "_gameplay_chosen");

        ui.ShowMenuAction(CategoryItemType::Living);
        for (auto* panel : {ui.panelResizeObject.Get(), ui.panelChangeGravity.Get(), ui.panelChangeRangeAttack.Get(),
                            ui.panelSetTeam.Get()})
            if (panel) panel->SetActive(true);
        host->RunFrames(2);
        Save(prefix + "_gameplay_panels");

        for (auto* panel : {ui.panelResizeObject.Get(), ui.panelChangeGravity.Get(), ui.panelChangeRangeAttack.Get(),
                            ui.panelSetTeam.Get()})
            if (panel) panel->SetActive(false);
        UITutorial::Open(*hub, TutorialType::UsePower, true);
        host->RunSeconds(0.5);
        Save(prefix + "_tutorial");
        hub->popupMgr->HidePopUp(UIName::UITutorial);
        ui.OnClickSetting();
        host->RunFrames(2);
        Save(prefix + "_settings");
        hub->popupMgr->HidePopUp(UIName::PopupSettingGameplay);
    }

    const char* folder = nullptr;
};

TEST_F(ScreenPictures, HomeAndGameplay) {
    folder = std::getenv("RAGYARD_UI_PICTURES");
    if (!folder) GTEST_SKIP() << "set RAGYARD_UI_PICTURES to a folder to draw the screens";
    for (Shape shape : {Shape{800, 600}, Shape{1280, 720}, Shape{1920, 1080}, Shape{2340, 1080}, Shape{2520, 1080}}) {
        SCOPED_TRACE(shape.Name());
        DrawShape(shape, shape.Name());
    }
    // A phone held with its camera cut-out on the left.
    ry::Screen::SetSafeInsets({.left = 90});
    DrawShape({2340, 1080}, "notch_2340x1080");
}

}  // namespace
}  // namespace game::testing
