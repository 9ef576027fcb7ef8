/*
 * Builds the demo's screen canvas: a text panel at the top left, a button at the bottom right and
 * a gravity slider at the bottom left. The UI sprites are painted and put in the sprite library
 * first, because images refer to them by path. Small helpers then create each element under its
 * parent and add its components. The button runs the callback handed in, while the slider writes
 * to the physics world and to its own label.
 */
#include "demo_ui.hpp"

#include <cmath>
#include <string>

#include "demo_art.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace ry::app {

namespace {

const Color kBodyText = Color::FromBytes(90, 60, 44);
const Color kButtonText = Color::FromBytes(255, 246, 226);
// The slider's fill draws with the same sprite as its track, so this tint is what sets the two
// apart.
const Color kFillTint = Color::FromBytes(255, 190, 90);

// Sprite paths of the UI art, painted in code at start-up.
constexpr const char* kPanelSprite = "Demo/uiPanel";
constexpr const char* kButtonSprite = "Demo/uiButton";
constexpr const char* kTrackSprite = "Demo/uiTrack";
constexpr const char* kKnobSprite = "Demo/uiKnob";

void PaintUiSprites() {
    SpriteLibrary& lib = SpriteLibrary::Get();
    // Panel, button and track are drawn 9-sliced: a level tone line.
    lib.Insert(kPanelSprite, PaintRoundRect(48, 48, 12, {{255, 246, 226, 230}, {246, 226, 198, 230}, kInk, 3, 0}));
    lib.Insert(kButtonSprite, PaintRoundRect(48, 48, 14, {{236, 124, 60, 255}, {206, 96, 44, 255}, kInk, 3, 0}));
    lib.Insert(kTrackSprite, PaintRoundRect(24, 16, 7, {{120, 86, 66, 255}, {100, 70, 54, 255}, kInk, 2, 0}));
    // The knob is drawn whole, not sliced, so it can keep the default tilted tone line.
    lib.Insert(kKnobSprite, PaintCircle(40, {{255, 214, 96, 255}, {236, 178, 60, 255}, kInk, 3}));
}

// Where an element sits in its parent: both anchors at one point unless
// anchorMax is given, the pivot on the anchored position.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    // Does not follow anchorMin: an element pinned to a corner has to give both, or its anchors
    // would span from that corner to the parent's centre.
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size;
};

// Positions count from the anchor with y up, so elements hung from a top edge pass a negative y.
RectTransform* AddElement(Scene& scene, GameObject& parent, const char* name, const Placement& p) {
    GameObject* o = scene.CreateObject(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.position);
    rt->SetSizeDelta(p.size);
    return rt;
}

// Fills the parent exactly.
RectTransform* AddStretched(Scene& scene, GameObject& parent, const char* name) {
    RectTransform* rt = AddElement(scene, parent, name, {});
    rt->Stretch();
    return rt;
}

// The border has to cover the rounded corner, or the corner would stretch with the middle: the
// panel uses 16 for radius 12, the button 18 for 14 and the track 8 for 7.
Image* AddSlicedImage(RectTransform& rt, const char* sprite, float border) {
    auto* image = rt.gameObject().AddComponent<Image>();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->borderLeft = image->borderBottom = image->borderRight = image->borderTop = border;
    return image;
}

// Labels never catch touches: a press on a button's label is a press on the button.
Text* AddLabel(RectTransform& rt, std::string text, float fontSize, Color color, TextAnchor alignment) {
    auto* label = rt.gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->wrap = false;  // every line break is in the text
    return label;
}

void BuildTitlePanel(Scene& scene, GameObject& canvas) {
    RectTransform* panel = AddElement(scene, canvas, "TitlePanel", {{0, 1}, {0, 1}, {0, 1}, {16, -16}, {330, 118}});
    AddSlicedImage(*panel, kPanelSprite, 16);
    const Placement titleAt{{0, 1}, {0, 1}, {0, 1}, {18, -10}, {300, 32}};
    AddLabel(*AddElement(scene, panel->gameObject(), "Title", titleAt), "Ragyard engine demo", 24, kInk.ToColor(),
             TextAnchor::UpperLeft);
    // The title ends 10 + 32 = 42 units below the panel's top; the body starts at 46 and ends at
    // 110, inside the panel's 118.
    const Placement bodyAt{{0, 1}, {0, 1}, {0, 1}, {18, -46}, {304, 64}};
    AddLabel(*AddElement(scene, panel->gameObject(), "Body", bodyAt),
             "选择项目，点击屏幕放下\n“激活” “自动攻击” · Limit Human", 19, kBodyText, TextAnchor::UpperLeft);
}

void BuildDropButton(Scene& scene, GameObject& canvas, std::function<void()> dropCrate) {
    RectTransform* rt =
        AddElement(scene, canvas, kDropCrateButtonName, {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {216, 58}});
    AddSlicedImage(*rt, kButtonSprite, 18);
    AddLabel(*AddStretched(scene, rt->gameObject(), "Label"), "Drop crate 放下箱子", 21, kButtonText,
             TextAnchor::MiddleCenter);
    auto* button = rt->gameObject().AddComponent<Button>();
    button->onClick.Add(std::move(dropCrate));
}

std::string GravityText(float percent) { return "Gravity " + std::to_string(std::lround(percent)) + "%"; }

void BuildGravitySlider(Scene& scene, GameObject& canvas, PhysicsWorld& physics) {
    RectTransform* root =
        AddElement(scene, canvas, kGravitySliderName, {{0, 0}, {0, 0}, {0, 0}, {24, 24}, {260, 38}});
    // Invisible, but it catches touches over the whole slider height, not only the thin track.
    root->gameObject().AddComponent<Image>()->color = Color{1, 1, 1, 0};

    // The anchors span the parent's width, so a width of 0 adds nothing to it: the result is 260
    // by 18, centred in the root's height of 38. Background and Fill Area share this placement so
    // that the fill lines up with the track.
    const Placement trackAt{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 18}};
    AddSlicedImage(*AddElement(scene, root->gameObject(), "Background", trackAt), kTrackSprite, 8);
    RectTransform* fillArea = AddElement(scene, root->gameObject(), "Fill Area", trackAt);
    RectTransform* fill = AddStretched(scene, fillArea->gameObject(), "Fill");
    Image* fillImage = AddSlicedImage(*fill, kTrackSprite, 8);
    fillImage->color = kFillTint;
    fillImage->raycastTarget = false;
    RectTransform* handleArea = AddStretched(scene, root->gameObject(), "Handle Slide Area");
    RectTransform* handle = AddElement(scene, handleArea->gameObject(), "Handle", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36}});
    handle->gameObject().AddComponent<Image>()->sprite = kKnobSprite;

    // Puts the label's bottom-left corner 2 units above the slider's top-left corner.
    const Placement labelAt{{0, 1}, {0, 1}, {0, 0}, {0, 2}, {240, 30}};
    // The text has to match the slider's starting value: that value is set without a notification,
    // so the callback does not write it.
    Text* label = AddLabel(*AddElement(scene, root->gameObject(), kGravityLabelName, labelAt), GravityText(100), 24,
                           kInk.ToColor(), TextAnchor::LowerLeft);

    auto* slider = root->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The range comes before the value so that 100 lies inside it when it is set.
    slider->SetRange(0, 200);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(100);
    // Each change scales this saved vector, not the current gravity. Scaling the current one would
    // compound, with two moves to 50 % giving 25 %, and could not recover from 0.
    const Vec2 normalGravity = physics.gravity();
    // The slider and its label die with the scene, as does the physics world's use here.
    slider->onValueChanged.Add([&physics, label, normalGravity](float percent) {
        physics.SetGravity(normalGravity * (percent / 100.0f));
        label->text = GravityText(percent);
    });
}

}  // namespace

void BuildDemoCanvas(Scene& scene, Vec2 /*screenSize*/, PhysicsWorld& physics, std::function<void()> dropCrate) {
    PaintUiSprites();
    GameObject* canvas = scene.CreateObject(kDemoCanvasName);
    canvas->AddComponent<Canvas>();
    BuildTitlePanel(scene, *canvas);
    // Hands the callback over to the button, so dropCrate must not be used after this line.
    BuildDropButton(scene, *canvas, std::move(dropCrate));
    BuildGravitySlider(scene, *canvas, physics);
}

}  // namespace ry::app
