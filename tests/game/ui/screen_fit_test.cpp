// The home and gameplay screens on every screen shape from 4:3 to 21:9: every
// button and menu lies inside the screen's safe area, the menus and side panels
// keep clear of the toolbars and tabs, every tab can be tapped, and the layout
// follows the window when it is resized. The canvas is always 1100 reference
// units wide, so these shapes give it heights from 825 (4:3) down to 471 (21:9).

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/platform/screen.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/template_library.hpp"
#include "game/shell/game_components.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

struct Shape {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Shape kShapes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2520, 1080}};

// Half a pixel of rounding either way.
constexpr float kTolerance = 0.5f;
// Below this height in reference units a tab is too small to hit reliably.
constexpr float kSmallestTab = 40.0f;

bool Inside(const ry::Rect& outer, const ry::Rect& inner) {
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
           inner.x + inner.w <= outer.x + outer.w + kTolerance && inner.y + inner.h <= outer.y + outer.h + kTolerance;
}

bool Overlap(const ry::Rect& a, const ry::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kTolerance && h > kTolerance;
}

std::string Describe(const ry::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

class ScreenFit : public UITest {
protected:
    void TearDown() override {
        ry::Screen::SetSafeInsets({});
        UITest::TearDown();
    }

    void StartAt(Shape shape, ry::SafeAreaInsets insets = {}) {
        host.reset();
        ry::Screen::SetSafeInsets(insets);
        host = std::make_unique<ry::EngineHost>(ry::EngineHostOptions{
            .headless = true, .width = shape.width, .height = shape.height, .offline = true, .dataDir = dataDir,
            .audio = false});
        hub = BuildFirstScene(*host);
        host->RunSeconds(3.6);
        ASSERT_TRUE(hub->entered());
        host->RunFrames(2);
    }
    void EnterGameplayAt(Shape shape, ry::SafeAreaInsets insets = {}) {
        StartAt(shape, insets);
        PrefsMgr::ShowTutDone(TutorialType::DropItem);
        hub->sceneMgr->LoadGameplay();
        host->RunFrames(2);
        ASSERT_NE(Gameplay(), nullptr);
    }

    // The screen (as the input and the canvases see it) less its insets, pixels, y down.
    ry::Rect SafeRect() const {
        const ry::Vec2 size = host->input().screenSize();
        const ry::SafeAreaInsets in = ry::Screen::SafeInsets();
        return {in.left, in.top, size.x - in.left - in.right, size.y - in.top - in.bottom};
    }
    // Pixels per reference unit.
    float Scale() const { return host->input().screenSize().x / 1100.0f; }

    struct Part {
        std::string name;
        ry::Rect rect;
    };
    Part PartOf(ry::GameObject& root, const char* name) {
        ry::GameObject* o = root.FindRecursive(name);
        if (!o) {
            ADD_FAILURE() << "no \"" << name << "\"";
            return {name, {}};
        }
        return {name, o->GetComponent<ry::RectTransform>()->ScreenRect()};
    }

    // The gameplay screen with every side panel and both menu holders shown.
    void ShowEveryPanel() {
        UIGameplay& ui = *Gameplay();
        for (auto* panel : {ui.panelResizeObject.Get(), ui.panelChangeGravity.Get(), ui.panelChangeRangeAttack.Get(),
                            ui.panelSetTeam.Get()})
            panel->SetActive(true);
        ui.rectContainMenuAction->gameObject().SetActive(true);
        ui.rectContainMenuTool->gameObject().SetActive(true);
        host->RunFrames(2);
    }

    // Everything inside the safe area; menus and panels clear of the toolbars,
    // the tabs and one another (the item and action menus share one place and
    // are never shown together).
    void ExpectGameplayFits() {
        ry::GameObject& screen = Gameplay()->gameObject();
        std::vector<Part> controls = {PartOf(screen, "bottomLeft"), PartOf(screen, "bottomRight"),
                                      PartOf(screen, "topRight"), PartOf(screen, "bt_ShowHideMenuItem")};
        for (const auto& [category, tab] : Gameplay()->dictTabMenuLeft) {
            controls.push_back({"tab " + EnumToString(category), tab->GetComponent<ry::RectTransform>()->ScreenRect()});
            EXPECT_GE(controls.back().rect.h / Scale(), kSmallestTab - 0.01f) << controls.back().name;
        }
        const std::vector<Part> panels = {
            PartOf(screen, "containMenuItem"),      PartOf(screen, "containMenuTool"),
            PartOf(screen, "panelChangeGravity"),   PartOf(screen, "panelChangeRangeAttack"),
            PartOf(screen, "panelResizeObject"),    PartOf(screen, "panelSetTeam")};
        const Part actionMenu = PartOf(screen, "containMenuAction");

        const ry::Rect safe = SafeRect();
        for (const Part& p : controls) EXPECT_TRUE(Inside(safe, p.rect)) << p.name << " " << Describe(p.rect);
        for (const Part& p : panels) EXPECT_TRUE(Inside(safe, p.rect)) << p.name << " " << Describe(p.rect);
        EXPECT_TRUE(Inside(safe, actionMenu.rect)) << Describe(actionMenu.rect);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect)) << controls[i].name << " / " << controls[j].name;
        for (const Part& p : panels) {
            for (const Part& c : controls) EXPECT_FALSE(Overlap(p.rect, c.rect)) << p.name << " / " << c.name;
            for (const Part& q : panels)
                if (&p < &q) {
                    EXPECT_FALSE(Overlap(p.rect, q.rect)) << p.name << " / " << q.name;
                }
        }
        for (const Part& c : controls) EXPECT_FALSE(Overlap(actionMenu.rect, c.rect)) << c.name;
    }

    // A tap on each tab opens its category: nothing covers it.
    void ExpectEveryTabOpensItsMenu() {
        UIGameplay& ui = *Gameplay();
        for (const auto& entry : EnumEntries<CategoryItemType>()) {
            SCOPED_TRACE(entry.name);
            ry::GameObject* tab = ui.TabOf(entry.value);
            ASSERT_NE(tab, nullptr);
            TapOn(*tab);
            EXPECT_TRUE(Shown(tab, "active"));
            EXPECT_TRUE(ui.MenuOf(entry.value)->activeInHierarchy());
        }
    }
};

TEST_F(ScreenFit, GameplayFitsEveryShapeAndEveryTabCanBeTapped) {
    for (Shape shape : kShapes) {
        SCOPED_TRACE(shape.Name());
        EnterGameplayAt(shape);
        ExpectEveryTabOpensItsMenu();
        ShowEveryPanel();
        ExpectGameplayFits();
    }
}

TEST_F(ScreenFit, GameplayKeepsInsideTheSafeArea) {
    // A phone held with its camera cut-out on the left, rounded corners on the
    // right and a gesture bar along the bottom.
    const ry::SafeAreaInsets insets{.left = 96, .right = 40, .top = 12, .bottom = 30};
    EnterGameplayAt({2340, 1080}, insets);
    const ry::RectTransform& rt = *Gameplay()->gameObject().GetComponent<ry::RectTransform>();
    const float perPixel = 1100.0f / 2340.0f;
    EXPECT_NEAR(rt.offsetMin().x, insets.left * perPixel, 1e-3f);
    EXPECT_NEAR(rt.offsetMin().y, insets.bottom * perPixel, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().x, -insets.right * perPixel, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().y, -insets.top * perPixel, 1e-3f);
    ExpectEveryTabOpensItsMenu();
    ShowEveryPanel();
    ExpectGameplayFits();
}

TEST_F(ScreenFit, GameplayRefitsWhenTheWindowChangesShape) {
    EnterGameplayAt({1280, 720});
    ShowEveryPanel();
    for (Shape shape : {Shape{2520, 1080}, Shape{800, 600}}) {
        SCOPED_TRACE(shape.Name());
        const ry::Vec2 size{static_cast<float>(shape.width), static_cast<float>(shape.height)};
        host->input().SetScreenSize(size);
        ry::Screen::SetSize(shape.width, shape.height);
        host->RunFrames(2);
        ExpectGameplayFits();
    }
}

TEST_F(ScreenFit, TabColumnScrollsWhenSqueezedBelowAComfortableSize) {
    // Wider than 21:9: the canvas is only 371 units tall, too short for nine
    // comfortable tabs, so the column scrolls instead of shrinking them further.
    EnterGameplayAt({3200, 1080});
    UIGameplay& ui = *Gameplay();
    ry::GameObject& column = *ui.goContainTabItem->parent();
    const ry::Rect view = column.GetComponent<ry::RectTransform>()->ScreenRect();
    ry::GameObject& last = *ui.TabOf(CategoryItemType::Mechanics);
    for (const auto& [category, tab] : ui.dictTabMenuLeft)
        EXPECT_GE(tab->GetComponent<ry::RectTransform>()->ScreenRect().h / Scale(), kSmallestTab - 0.01f);
    EXPECT_FALSE(Inside(view, last.GetComponent<ry::RectTransform>()->ScreenRect()));

    const ry::Vec2 from{view.x + view.w / 2, view.y + view.h - 20};
    host->injector().Drag(from, from - ry::Vec2{0, view.h * 0.6f}, 10);
    host->RunSeconds(1.0);  // the glide settles against the end of the column
    EXPECT_TRUE(Inside(view, last.GetComponent<ry::RectTransform>()->ScreenRect()));
    TapOn(last);
    EXPECT_EQ(ui.categorySelected, CategoryItemType::Mechanics);
}

TEST_F(ScreenFit, HomeFitsEveryShape) {
    for (Shape shape : kShapes) {
        SCOPED_TRACE(shape.Name());
        StartAt(shape);
        ry::GameObject* home = Popups().ActiveInstance(UIName::UIHome);
        ASSERT_NE(home, nullptr);
        std::vector<Part> parts = {PartOf(*home, "txt_title"), PartOf(*home, "bt_play")};
        ry::GameObject* maps = home->FindRecursive("containMap");
        ASSERT_NE(maps, nullptr);
        for (int i = 0; i < maps->childCount(); ++i)
            parts.push_back({"map " + std::to_string(i), maps->child(i)->GetComponent<ry::RectTransform>()->ScreenRect()});
        for (const Part& p : parts) EXPECT_TRUE(Inside(SafeRect(), p.rect)) << p.name << " " << Describe(p.rect);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].name << " / " << parts[j].name;
    }
}

TEST(FitHeightTemplate, BadFieldsAreReportedWithTheirPlace) {
    ry::RegisterEngineComponents();
    RegisterGameComponents(ry::ComponentRegistry::Get());
    const ry::TemplateLoadResult loaded = ry::LoadTemplateText(R"({
      "name": "menu",
      "components": [
        { "type": "RectTransform" },
        { "type": "FitHeight", "top": -2, "minHeight": 300, "maxHeight": 200 }
      ]
    })", "menu.json", "UI/menu");
    EXPECT_EQ(loaded.value, nullptr);
    EXPECT_EQ(loaded.errors.size(), 2u) << ::testing::PrintToString(loaded.errors);
    auto reported = [&](const std::string& text) {
        return std::any_of(loaded.errors.begin(), loaded.errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(reported("menu.json: /components/1/top: must not be negative")) << ::testing::PrintToString(loaded.errors);
    EXPECT_TRUE(reported("menu.json: /components/1/maxHeight: is smaller than minHeight"));
    const ry::TemplateLoadResult missing = ry::LoadTemplateText(
        R"({ "name": "menu", "components": [ { "type": "RectTransform" }, { "type": "FitHeight" } ] })", "menu.json",
        "UI/menu");
    EXPECT_EQ(missing.value, nullptr);
    ASSERT_EQ(missing.errors.size(), 1u) << ::testing::PrintToString(missing.errors);
    EXPECT_NE(missing.errors[0].find("/components/1/maxHeight: missing required number"), std::string::npos)
        << missing.errors[0];
}

}  // namespace
}  // namespace game::testing
