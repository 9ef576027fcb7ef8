/*
 * Turns the active UI objects of a scene into quads and text on a draw list. SubmitScreen walks
 * the canvases in draw order, and DrawTree visits the objects parents first, drawing images and
 * labels and narrowing the clip at masks. The Context passed down carries the sort key, the scale
 * and the clip in force; the clip reaches the list just before something is drawn. Geometry is
 * worked out in element space, y up, and ToScreen converts it to render pixels, y down.
 */
#include "engine/ui/ui_draw.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"

namespace ry {

// Lives for one SubmitScreen call. clip is what the tree walk wants and appliedClip what the list
// was last told; keeping them apart avoids a SetClip for masks with nothing to draw inside.
struct UIDrawSource::Context {
    DrawList& list;
    float renderScale;  // render pixels per input pixel (high-DPI back buffers)
    SortKey key;
    std::optional<Rect> clip;
    std::optional<Rect> appliedClip;
    bool clipApplied = false;

    // Element-local point -> render pixels, y down.
    Vec2 ToScreen(const Pose& pose, Vec2 local) const {
        return Canvas::WorldToScreen(pose.TransformPoint(local)) * renderScale;
    }
    void ApplyClip() {
        // Without clipApplied, a first call with no clip would match the empty appliedClip and
        // leave the list on whatever clip it had before.
        if (clipApplied && appliedClip.has_value() == clip.has_value() &&
            (!clip || (clip->x == appliedClip->x && clip->y == appliedClip->y && clip->w == appliedClip->w &&
                       clip->h == appliedClip->h)))
            return;
        list.SetClip(clip);
        appliedClip = clip;
        clipApplied = true;
    }
};

namespace {

// No value means unclipped, so rectangles that miss each other must give an empty one instead:
// 0..10 against 20..30 gives x 20 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

HAlign ToHAlign(TextAnchor a) {
    float x = AnchorFractions(a).x;
    return x < 0.25f ? HAlign::Left : x > 0.75f ? HAlign::Right : HAlign::Center;
}

VAlign ToVAlign(TextAnchor a) {
    float y = AnchorFractions(a).y;
    return y > 0.75f ? VAlign::Top : y < 0.25f ? VAlign::Bottom : VAlign::Middle;
}

// Shrinks `r` to the sprite's aspect ratio, keeping the pivot point in place.
Rect PreserveAspect(Rect r, Vec2 pivot, float spriteAspect) {
    if (spriteAspect <= 0 || r.h <= 0) return r;
    float rectAspect = r.w / r.h;
    Vec2 p{r.x + pivot.x * r.w, r.y + pivot.y * r.h};
    // Too wide: a 200 by 100 box with a square sprite and a pivot of 0.5 becomes 100 wide and
    // starts 50 further right.
    if (rectAspect > spriteAspect) {
        float w = r.h * spriteAspect;
        return {p.x - pivot.x * w, r.y, w, r.h};
    }
    float h = r.w / spriteAspect;
    return {r.x, p.y - pivot.y * h, r.w, h};
}

}  // namespace

void UIDrawSource::SubmitScreen(DrawList& screen, Vec2 screenSize) {
    Vec2 inputSize = Canvas::ScreenSize();
    // The width ratio serves both axes: 2400 render pixels over 1200 input pixels gives 2. An
    // input width of zero falls back to 1.
    Context ctx{screen, inputSize.x > 0 ? screenSize.x / inputSize.x : 1.0f, {}, std::nullopt, std::nullopt, false};
    int16_t layer = 0;
    for (Canvas* canvas : Canvas::DrawOrder(scene_)) {
        // A canvas gets one layer and its elements share one key, so within a canvas nothing but
        // submission order separates them.
        ctx.key = SortKey{layer++, 0};
        ctx.clip.reset();
        DrawTree(ctx, canvas->gameObject());
    }
    // Removes the last mask, so that what is added to the list next is not cut by it.
    screen.SetClip(std::nullopt);
}

void UIDrawSource::DrawTree(Context& ctx, GameObject& o) {
    if (!o.activeInHierarchy()) return;
    std::optional<Rect> outerClip = ctx.clip;
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c)) DrawImage(ctx, *image);
        else if (auto* text = dynamic_cast<Text*>(c)) DrawLabel(ctx, *text);
        else if (dynamic_cast<RectMask2D*>(c)) {
            // The mask takes effect from its place in the component list: an Image listed before
            // it is not clipped by it, while later ones and the children are. Nested masks can
            // only shrink the region.
            if (RectTransform* rt = o.GetComponent<RectTransform>()) {
                Rect r = rt->ScreenRect();
                ctx.clip = Intersect(ctx.clip, {r.x * ctx.renderScale, r.y * ctx.renderScale, r.w * ctx.renderScale,
                                                r.h * ctx.renderScale});
            }
        }
    }
    for (int i = 0; i < o.childCount(); ++i) DrawTree(ctx, *o.child(i));
    // Siblings of this object go back to the clip that was in force before it.
    ctx.clip = outerClip;
}

void UIDrawSource::DrawImage(Context& ctx, const Image& image) {
    RectTransform* rt = image.rectTransform();
    Color color = image.DrawColor();
    if (!rt || color.a <= 0) return;
    Rect r = rt->rect();
    if (r.w <= 0 || r.h <= 0) return;
    const Pose& pose = image.gameObject().worldPose();
    Color32 c32 = Color32::From(color);
    ctx.ApplyClip();

    Sprite sprite;
    if (!image.sprite.empty()) sprite = SpriteLibrary::Get().LoadSprite(image.sprite);
    const Texture* texture = sprite.valid() ? sprite.texture.get() : nullptr;
    auto uv = [&](Vec2 f) { return texture ? sprite.UvAt(f) : f; };
    auto quad = [&](Rect local, Rect fraction) {
        // Corners run bottom left, top left, top right, bottom right in element space; uvs must
        // follow the same order.
        Vec2 pos[4] = {ctx.ToScreen(pose, {local.x, local.y}), ctx.ToScreen(pose, {local.x, local.y + local.h}),
                       ctx.ToScreen(pose, {local.x + local.w, local.y + local.h}),
                       ctx.ToScreen(pose, {local.x + local.w, local.y})};
        Vec2 uvs[4] = {uv({fraction.x, fraction.y}), uv({fraction.x, fraction.y + fraction.h}),
                       uv({fraction.x + fraction.w, fraction.y + fraction.h}), uv({fraction.x + fraction.w, fraction.y})};
        ctx.list.AddQuad(texture, pos, uvs, c32, ctx.key);
    };

    if (image.preserveAspect && texture && sprite.rect.h > 0)
        r = PreserveAspect(r, rt->pivot(), sprite.rect.w / sprite.rect.h);

    switch (image.type) {
        case Image::Type::Simple: quad(r, {0, 0, 1, 1}); return;
        case Image::Type::Filled: {
            // The uv range shrinks with the quad, so the picture is cropped and not squashed: a
            // horizontal fill of 0.25 on a 200-unit width shows the left quarter on 50 units.
            float t = Clamp01(image.fillAmount);
            if (t <= 0) return;
            if (image.fillMethod == Image::FillMethod::Horizontal)
                quad({r.x, r.y, r.w * t, r.h}, {0, 0, t, 1});
            else
                quad({r.x, r.y, r.w, r.h * t}, {0, 0, 1, t});
            return;
        }
        case Image::Type::Sliced: break;
    }

    // Nine-patch: borders keep their size in canvas units (sprite pixels at 100 per unit).
    SpriteBorder b{image.borderLeft, image.borderBottom, image.borderRight, image.borderTop};
    if (b.IsZero() && texture) b = sprite.border;
    if (b.IsZero() || !texture || sprite.rect.w <= 0 || sprite.rect.h <= 0) {
        quad(r, {0, 0, 1, 1});
        return;
    }
    // With a multiplier of 1, a 20-pixel border of a sprite at 200 pixels per unit is drawn 10
    // units wide. The lower limits keep the divisors above zero.
    float unitsPerPixel = (100.0f / std::max(sprite.pixelsPerUnit, 1e-3f)) / std::max(image.pixelsPerUnitMultiplier, 1e-3f);
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // A rectangle smaller than its borders squeezes them.
    if (left + right > r.w) { float k = r.w / (left + right); left *= k; right *= k; }
    // Borders of 30 and 10 in a height of 20 become 15 and 5; their uvs stay put, so the border
    // art is compressed, not cut.
    if (bottom + top > r.h) { float k = r.h / (bottom + top); bottom *= k; top *= k; }
    const float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
    const float us[4] = {0, b.left / sprite.rect.w, 1 - b.right / sprite.rect.w, 1};
    const float vs[4] = {0, b.bottom / sprite.rect.h, 1 - b.top / sprite.rect.h, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips absent borders, and the middle once squeezing leaves it no room.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            quad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                 {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
}

void UIDrawSource::DrawLabel(Context& ctx, const Text& text) {
    RectTransform* rt = text.rectTransform();
    Color color = text.DrawColor();
    if (!rt || color.a <= 0 || text.text.empty()) return;
    Rect r = rt->rect();
    const Pose& pose = text.gameObject().worldPose();
    // Render pixels per canvas unit along each axis of the element.
    float kx = std::abs(pose.scale.x) * ctx.renderScale;
    float ky = std::abs(pose.scale.y) * ctx.renderScale;
    // Both factors are divisors when layout pixels are mapped back to element space below.
    if (kx <= 0 || ky <= 0) return;
    TextStyle style;
    // The text is laid out at its final pixel size, 24 at a scale of 1.5 being 36, in a box scaled
    // to match.
    style.size = std::max(1, static_cast<int>(std::lround(text.fontSize * ky)));
    style.color = color;
    style.hAlign = ToHAlign(text.alignment);
    style.vAlign = ToVAlign(text.alignment);
    style.wrap = text.wrap;
    style.lineSpacing = text.lineSpacing;
    TextLayout layout = LayoutText(text.text, style, {r.w * kx, r.h * ky});
    ctx.ApplyClip();
    // Layout pixels (from the box's top-left, y down) -> element space -> screen.
    EmitTextLayout(ctx.list, layout, color, ctx.key, [&](Vec2 p) {
        return ctx.ToScreen(pose, {r.x + p.x / kx, r.y + r.h - p.y / ky});
    });
}

}  // namespace ry
