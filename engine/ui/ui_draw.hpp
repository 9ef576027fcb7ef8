#pragma once
// Draws the screen UI through the renderer's screen draw list: each root canvas
// in draw order, each element in hierarchy order, images as (sliced / filled)
// sprite quads and texts through the glyph cache, clipped by RectMask2D.
//
// Register it with the renderer: renderer.AddSource(&uiDraw).

#include "engine/render/draw_list.hpp"

namespace ry {

class Scene;
class GameObject;
class Image;
class Text;

class UIDrawSource final : public DrawSource {
public:
    explicit UIDrawSource(Scene& scene) : scene_(scene) {}

    void SubmitScreen(DrawList& screen, Vec2 screenSize) override;

private:
    struct Context;
    void DrawTree(Context& ctx, GameObject& o);
    void DrawImage(Context& ctx, const Image& image);
    void DrawLabel(Context& ctx, const Text& text);

    Scene& scene_;
};

}  // namespace ry
