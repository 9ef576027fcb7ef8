// UI templates use the shared JSON template format and registry.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources/component_registry.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_components.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace ry::test {
namespace {

// A canvas with a scrolling grid menu and a slider. The menu is anchored to the full left edge
// with a size delta of -100, so on a 600-high screen it is 500 high with 50 free above and below.
// References such as "menu/Content" and "SliderGravity/area/handle" are paths that start below the
// root object. The items give no size or position, so the grid has to supply them.
constexpr const char* kPanel = R"({
  "name": "CanvasGameplay",
  "components": [ { "type": "Canvas", "sortOrder": 3 }, { "type": "RectTransform" } ],
  "children": [
    { "name": "menu",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
          "sizeDelta": [300, -100] },
        { "type": "Image", "color": "#20202080" },
        { "type": "RectMask2D" },
        { "type": "ScrollView", "content": "menu/Content" } ],
      "children": [
        { "name": "Content",
          "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 900] },
            { "type": "GridLayoutGroup", "cellSize": [83, 83], "spacing": [10, 10], "padding": [10, 10, 10, 10],
              "constraint": "FixedColumnCount", "constraintCount": 3 } ],
          "children": [
            { "name": "item0", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "UI/item" },
                                                { "type": "Button" } ] },
            { "name": "item1", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ] } ] },
    { "name": "SliderGravity",
      "components": [
        { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 50], "sizeDelta": [400, 20] },
        { "type": "Image" },
        { "type": "Slider", "minValue": 0, "maxValue": 200, "value": 100, "wholeNumbers": true,
          "handleRect": "SliderGravity/area/handle" } ],
      "children": [
        { "name": "area", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
          "children": [ { "name": "handle", "components": [ { "type": "RectTransform", "sizeDelta": [20, 0] }, { "type": "Image" } ] } ] },
        { "name": "txt_gravityScale",
          "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "100%", "fontSize": 20, "alignment": "MiddleLeft", "raycastTarget": false } ] } ] }
  ]
})";

// Adds the UI component types to the shared registry, which the loader needs to recognise names
// such as "Canvas" or "Slider". The registry outlives a single test and SetUp runs for each one,
// so registering the same types again has to be harmless.
class UITemplateTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterUIComponents(ComponentRegistry::Get());
    }
};

TEST_F(UITemplateTest, BuildsAWorkingPanel) {
    TemplateLoadResult loaded = LoadTemplateText(kPanel, "panel.json", "UI/panel");
    // The first load error is printed on failure. The list may be empty, so it is checked before
    // it is indexed.
    ASSERT_TRUE(loaded.value) << (loaded.errors.empty() ? "" : loaded.errors[0]);
    GameObject* root = Instantiate(*loaded.value, scene);
    ASSERT_TRUE(root);
    // Rects are read on screen below, so the grid has to be laid out first.
    Frame();

    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortOrder, 3);
    // The template lists a RectTransform next to the Canvas, and the root must still end up with
    // just one.
    EXPECT_EQ(root->GetComponents<RectTransform>().size(), 1u);

    auto* scroll = root->FindRecursive("menu")->GetComponent<ScrollView>();
    ASSERT_TRUE(scroll && scroll->content);
    // The path in the template has become a pointer to the object created in this scene.
    EXPECT_EQ(&scroll->content->gameObject(), root->FindRecursive("Content"));
    // Grid cell 1 sits right of cell 0: 10 + 83 + 10 from the content's left, 10 from its top.
    GameObject* item1 = root->FindRecursive("item1");
    Rect r = item1->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.x, 103, 1e-3);
    EXPECT_NEAR(r.y, 50 + 10, 1e-3) << "the menu leaves 50 units top and bottom";
    EXPECT_NEAR(r.w, 83, 1e-3);

    auto* slider = root->FindRecursive("SliderGravity")->GetComponent<Slider>();
    ASSERT_TRUE(slider && slider->handleRect);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    // The value 100 in a range of 0 to 200 puts the handle's anchor at half the width. The
    // template gives the handle no anchors, so this comes from the slider.
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.5f);
    EXPECT_EQ(root->FindRecursive("txt_gravityScale")->GetComponent<Text>()->alignment, TextAnchor::MiddleLeft);

    int clicks = 0;
    // The click goes through the whole path: the touch is tested against the laid-out, masked item
    // and reaches the button built from the template.
    item1->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    inject.Tap(r.Center());
    // A tap takes two frames, press and then release, and the click comes with the release.
    Frame(2);
    EXPECT_EQ(clicks, 1);
}

// Loading must fail as a whole, with no value, and still report all three mistakes, so one error
// does not hide the ones after it.
TEST_F(UITemplateTest, BadFieldsAreReportedWithTheirPlace) {
    // Each child has one mistake in its second component: an alignment name that does not exist, a
    // padding with two numbers, and a reference to an object that is not in the template.
    constexpr const char* kBad = R"({
      "name": "bad",
      "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "t", "components": [ { "type": "RectTransform" }, { "type": "Text", "alignment": "Middle" } ] },
        { "name": "g", "components": [ { "type": "RectTransform" }, { "type": "GridLayoutGroup", "padding": [1, 2] } ] },
        { "name": "s", "components": [ { "type": "RectTransform" }, { "type": "ScrollView", "content": "nowhere" } ] } ]
    })";
    TemplateLoadResult loaded = LoadTemplateText(kBad, "bad.json", "UI/bad");
    EXPECT_FALSE(loaded.value);
    // True if a single message holds the file name, the place and the reason together. Finding
    // them spread over several messages does not count.
    auto has = [&](const std::string& a, const std::string& b) {
        return std::any_of(loaded.errors.begin(), loaded.errors.end(), [&](const std::string& e) {
            return e.find("bad.json") != std::string::npos && e.find(a) != std::string::npos &&
                   e.find(b) != std::string::npos;
        });
    };
    // Places are written as paths with indices from zero, so components/1 is the second component
    // of the first child.
    EXPECT_TRUE(has("/children/0/components/1/alignment", "unknown value 'Middle'"));
    EXPECT_TRUE(has("/children/1/components/1/padding", "four numbers"));
    // Nothing has been instantiated here, so the unresolved path has to be found while loading.
    EXPECT_TRUE(has("/children/2/components/1/content", "nowhere"));
}

}  // namespace
}  // namespace ry::test
