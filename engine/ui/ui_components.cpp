/*
 * Registers, under template names, functions that add a UI component to an object and fill it from
 * the template's fields. Absent fields fall back to defaults, some given here and some taken from
 * the freshly built component. Several values that make no sense are reported through
 * FieldReader::Error with the key at fault. Small tables map template words to enum values, and
 * shared readers handle the fields common to graphics and to layout groups. References to other
 * objects go to FieldReader::Ref along with the member to fill.
 */
#include "engine/ui/ui_components.hpp"

#include <string>
#include <utility>

#include "engine/resources/component_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace ry {

namespace {


// Shared by the alignment of Text and the childAlignment of layout groups. The strings are what
// templates contain, so renaming one breaks the templates that use it.
constexpr std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
constexpr std::pair<const char*, Image::Type> kImageTypes[] = {
    {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
constexpr std::pair<const char*, Image::FillMethod> kFillMethods[] = {
    {"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}};
constexpr std::pair<const char*, GridLayoutGroup::Constraint> kConstraints[] = {
    {"Flexible", GridLayoutGroup::Constraint::Flexible},
    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};

// [a, b, c, d] with exactly four numbers, or the default.
bool ReadFour(FieldReader& f, std::string_view key, float (&out)[4], const char* meaning) {
    // Absence and a wrong count both return false without touching out, so callers may read the
    // array only on true. Of the two, just the wrong count is reported.
    if (!f.Has(key)) return false;
    std::vector<float> v = f.Floats(key);
    if (v.size() != 4) {
        f.Error(key, std::string("expected four numbers [") + meaning + "]");
        return false;
    }
    for (int i = 0; i < 4; ++i) out[i] = v[static_cast<size_t>(i)];
    return true;
}

void ReadGraphic(FieldReader& f, Graphic& g) {
    g.color = f.Colour("color", Color::White());
    g.raycastTarget = f.Bool("raycastTarget", true);
}

void ReadLayoutGroup(FieldReader& f, LayoutGroup& g) {
    // p has no initial values and is read only when ReadFour succeeds; otherwise the group keeps
    // the padding it was built with.
    float p[4];
    if (ReadFour(f, "padding", p, "left, right, top, bottom")) g.padding = {p[0], p[1], p[2], p[3]};
    g.childAlignment = f.Enum("childAlignment", kAnchors, TextAnchor::UpperLeft);
}

template <class Group>
Component* MakeRowOrColumn(FieldReader& f, GameObject& go) {
    // One body serves both directions, so a field added here must exist on the horizontal and the
    // vertical group alike.
    auto* g = go.AddComponent<Group>();
    ReadLayoutGroup(f, *g);
    g->spacing = f.Float("spacing", 0);
    g->childControlWidth = f.Bool("childControlWidth", false);
    g->childControlHeight = f.Bool("childControlHeight", false);
    g->childForceExpandWidth = f.Bool("childForceExpandWidth", false);
    g->childForceExpandHeight = f.Bool("childForceExpandHeight", false);
    return g;
}

}  // namespace

void RegisterUIComponents(ComponentRegistry& r) {
    r.Register("Canvas", [](FieldReader& f, GameObject& go) -> Component* {
        auto* c = go.AddComponent<Canvas>();
        c->sortOrder = f.Int("sortOrder", 0);
        c->referenceResolution = f.Vector("referenceResolution", Canvas::kReferenceResolution);
        if (c->referenceResolution.x <= 0) f.Error("referenceResolution", "width must be positive");
        return c;
    });
    r.Register("RectTransform", [](FieldReader& f, GameObject& go) -> Component* {
        // One per object: a Canvas listed first may already have made it.
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) rt = go.AddComponent<RectTransform>();
        // These fields are written even when the component already existed, so an absent one
        // resets it to the default given here, such as a size of 100 by 100.
        rt->SetAnchors(f.Vector("anchorMin", {0.5f, 0.5f}), f.Vector("anchorMax", {0.5f, 0.5f}));
        rt->SetPivot(f.Vector("pivot", {0.5f, 0.5f}));
        rt->SetSizeDelta(f.Vector("sizeDelta", {100, 100}));
        rt->SetAnchoredPosition(f.Vector("anchoredPosition", {}));
        // Edge offsets (for stretched elements) override size and position.
        if (f.Has("offsetMin")) rt->SetOffsetMin(f.Vector("offsetMin"));
        if (f.Has("offsetMax")) rt->SetOffsetMax(f.Vector("offsetMax"));
        rt->SetIgnoreLayout(f.Bool("ignoreLayout", false));
        return rt;
    });
    r.Register("Image", [](FieldReader& f, GameObject& go) -> Component* {
        auto* img = go.AddComponent<Image>();
        ReadGraphic(f, *img);
        // Just the name is kept; DrawImage loads the sprite when it draws.
        img->sprite = f.String("sprite");
        img->type = f.Enum("imageType", kImageTypes, Image::Type::Simple);
        float b[4];
        // The order differs from that of padding, which is left, right, top, bottom. When the
        // field is absent the borders stay as constructed, and if those are zero DrawImage uses
        // the sprite's own border.
        if (ReadFour(f, "border", b, "left, bottom, right, top")) {
            img->borderLeft = b[0];
            img->borderBottom = b[1];
            img->borderRight = b[2];
            img->borderTop = b[3];
        }
        img->pixelsPerUnitMultiplier = f.Float("pixelsPerUnitMultiplier", 1);
        if (img->pixelsPerUnitMultiplier <= 0) f.Error("pixelsPerUnitMultiplier", "must be positive");
        img->preserveAspect = f.Bool("preserveAspect", false);
        img->fillMethod = f.Enum("fillMethod", kFillMethods, Image::FillMethod::Horizontal);
        // Not limited here: DrawImage clamps it to 0..1 on use.
        img->fillAmount = f.Float("fillAmount", 1);
        return img;
    });
    r.Register("Text", [](FieldReader& f, GameObject& go) -> Component* {
        auto* t = go.AddComponent<Text>();
        ReadGraphic(f, *t);
        t->text = f.String("text");
        // The default is read from the new component, so it is defined in one place, the member's
        // initialiser.
        t->fontSize = f.Float("fontSize", t->fontSize);
        if (t->fontSize <= 0) f.Error("fontSize", "must be positive");
        t->alignment = f.Enum("alignment", kAnchors, TextAnchor::MiddleCenter);
        t->font = f.String("font");
        t->lineSpacing = f.Float("lineSpacing", 1);
        t->wrap = f.Bool("wrap", true);
        return t;
    });
    r.Register("Button", [](FieldReader& f, GameObject& go) -> Component* {
        auto* b = go.AddComponent<Button>();
        b->SetInteractable(f.Bool("interactable", true));
        f.Ref("targetGraphic", b->targetGraphic);
        b->normalColor = f.Colour("normalColor", b->normalColor);
        b->pressedColor = f.Colour("pressedColor", b->pressedColor);
        b->disabledColor = f.Colour("disabledColor", b->disabledColor);
        return b;
    });
    r.Register("Slider", [](FieldReader& f, GameObject& go) -> Component* {
        auto* s = go.AddComponent<Slider>();
        float min = f.Float("minValue", 0), max = f.Float("maxValue", 1);
        if (min > max) f.Error("minValue", "minValue is larger than maxValue");
        s->SetWholeNumbers(f.Bool("wholeNumbers", false));
        // The range goes in before the value because Set clamps against the range in force: under
        // the initial 0..1, a value of 50 would become 1.
        s->SetRange(min, max);
        s->SetValueWithoutNotify(f.Float("value", min));
        s->interactable = f.Bool("interactable", true);
        // Filled in last, so the setters above found neither rectangle and moved nothing; a later
        // UpdateVisuals, from OnEnable or Set, places them.
        f.Ref("fillRect", s->fillRect);
        f.Ref("handleRect", s->handleRect);
        return s;
    });
    r.Register("ScrollView", [](FieldReader& f, GameObject& go) -> Component* {
        auto* s = go.AddComponent<ScrollView>();
        f.Ref("content", s->content);
        // Left unset, the view falls back to the object's own RectTransform. Without content, by
        // contrast, Update returns early and nothing scrolls.
        f.Ref("viewport", s->viewport);
        s->vertical = f.Bool("vertical", true);
        s->horizontal = f.Bool("horizontal", false);
        s->sidewaysDragLeaves = f.Bool("sidewaysDragLeaves", true);
        s->inertia = f.Bool("inertia", true);
        s->decelerationRate = f.Float("decelerationRate", s->decelerationRate);
        // Update raises this rate to the power of the frame time: above 1 the glide would speed
        // up, and a negative base with a fractional exponent yields NaN.
        if (s->decelerationRate < 0 || s->decelerationRate > 1) f.Error("decelerationRate", "must be within 0..1");
        return s;
    });
    // There are no fields to read: DrawTree takes the clip from the object's RectTransform, and
    // applies none if the object lacks one.
    r.Register("RectMask2D", [](FieldReader&, GameObject& go) -> Component* { return go.AddComponent<RectMask2D>(); });
    r.Register("EventTrigger", [](FieldReader&, GameObject& go) -> Component* { return go.AddComponent<EventTrigger>(); });
    r.Register("HorizontalLayoutGroup", MakeRowOrColumn<HorizontalLayoutGroup>);
    r.Register("VerticalLayoutGroup", MakeRowOrColumn<VerticalLayoutGroup>);
    r.Register("GridLayoutGroup", [](FieldReader& f, GameObject& go) -> Component* {
        auto* g = go.AddComponent<GridLayoutGroup>();
        ReadLayoutGroup(f, *g);
        g->cellSize = f.Vector("cellSize", g->cellSize);
        // A pair here, for x and y, where rows and columns read a single number.
        g->spacing = f.Vector("spacing", {});
        g->constraint = f.Enum("constraint", kConstraints, GridLayoutGroup::Constraint::Flexible);
        g->constraintCount = f.Int("constraintCount", g->constraintCount);
        if (g->constraintCount < 1) f.Error("constraintCount", "must be at least 1");
        return g;
    });
}

}  // namespace ry
