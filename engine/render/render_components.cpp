/*
 * Builds sprite, camera, line and text components from template fields. RegisterRenderComponents
 * hands the registry one lambda per type name; each adds its component to the given GameObject
 * first, then fills it from the FieldReader through setters or public members, and returns it. The
 * types that draw share ReadSorting for their place in the world list, while Camera has no sorting
 * fields.
 */
#include "engine/render/render_components.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/spline_line.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/resources/component_registry.hpp"

namespace ry {

namespace {

// Sets the layer only when the template names one, so otherwise the component keeps the layer it
// was created with. The order is written in either case, 0 when absent; 40000 would be reported,
// and nothing here clamps it.
void ReadSorting(FieldReader& f, RenderComponent& rc) {
    if (f.Has("sortingLayer")) ReadSortingLayer(f, rc);
    int order = f.Int("sortingOrder", 0);
    if (order < -32768 || order > 32767) f.Error("sortingOrder", "must be within -32768..32767");
    rc.SetSortingOrder(order);
}


// Table order carries no default here: the fallback is passed to f.Enum at each call.
constexpr std::pair<const char*, SpriteDrawMode> kDrawModes[] = {
    {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}};
constexpr std::pair<const char*, HAlign> kHAligns[] = {
    {"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}};
constexpr std::pair<const char*, VAlign> kVAligns[] = {
    {"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}};

}  // namespace

void RegisterRenderComponents(ComponentRegistry& r) {
    r.Register("SpriteRenderer", [](FieldReader& f, GameObject& go) -> Component* {
        auto* sr = go.AddComponent<SpriteRenderer>();
        // With an empty path nothing is loaded and SetSprite is not called.
        if (std::string path = f.String("sprite"); !path.empty()) sr->SetSprite(SpriteLibrary::Get().LoadSprite(path));
        sr->SetColor(f.Colour("color", Color::White()));
        ReadSorting(f, *sr);
        sr->SetDrawMode(f.Enum("drawMode", kDrawModes, SpriteDrawMode::Simple));
        if (f.Has("size")) sr->SetSize(f.Vector("size"));
        return sr;
    });
    r.Register("Camera", [](FieldReader& f, GameObject& go) -> Component* {
        auto* cam = go.AddComponent<Camera>();
        cam->SetOrthographicSize(f.Float("orthographicSize", 5.0f));
        // Renderer::RenderingCamera skips cameras with this off and picks the lowest depth among
        // the rest: of depths 0 and -1, the camera at -1 draws the scene.
        cam->SetRendersScene(f.Bool("rendersScene", true));
        cam->SetDepth(f.Int("depth", 0));
        cam->SetBackgroundColor(f.Colour("background", cam->backgroundColor()));
        return cam;
    });
    r.Register("SplineLine", [](FieldReader& f, GameObject& go) -> Component* {
        auto* line = go.AddComponent<SplineLine>();
        line->start = f.Vector("start");
        line->end = f.Vector("end");
        line->startControl = f.Vector("startControl");
        line->endControl = f.Vector("endControl");
        line->startWidth = f.Float("startWidth", line->startWidth);
        line->endWidth = f.Float("endWidth", line->endWidth);
        line->color = f.Colour("color", Color::White());
        line->useWorldSpace = f.Bool("useWorldSpace", true);
        line->segments = f.Int("segments", line->segments);
        ReadSorting(f, *line);
        return line;
    });
    r.Register("TextRenderer", [](FieldReader& f, GameObject& go) -> Component* {
        auto* t = go.AddComponent<TextRenderer>();
        t->SetText(f.String("text"));
        // style() refers to the component's own style, so its current size doubles as the
        // fallback.
        t->style().size = f.Int("size", t->style().size);
        t->style().color = f.Colour("color", Color::White());
        t->style().hAlign = f.Enum("hAlign", kHAligns, HAlign::Center);
        t->style().vAlign = f.Enum("vAlign", kVAligns, VAlign::Middle);
        t->SetBoxSize(f.Vector("box"));
        ReadSorting(f, *t);
        return t;
    });
}

}  // namespace ry
