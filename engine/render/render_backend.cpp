/*
 * Draws the engine's draw lists through an SDL renderer, either on a window or into an offscreen
 * surface, and reads the result back as pixels or PNG. A frame runs from BeginFrame, which picks
 * the target and clears it, through the world and screen draws to EndFrame. Both draws end in one
 * loop that turns items into triangles and merges neighbours into batches, with a plain copy tried
 * first for quads in software. Render size can be smaller than output size, in which case the
 * frame goes to a texture that EndFrame stretches over the window.
 */
#include "engine/render/render_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/camera.hpp"
#include "engine/render/software_quads.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"

namespace ry {

std::unique_ptr<RenderBackend> RenderBackend::CreateForWindow(Window& window, bool vsync, std::string* error) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window.sdl(), -1, flags);
    if (!r) r = SDL_CreateRenderer(window.sdl(), -1, SDL_RENDERER_SOFTWARE);  // no GPU driver
    if (!r) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<RenderBackend> b(new RenderBackend(Kind::Hardware, r));
    b->id_ = RegisterBackendLifetime();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return b;
}

// Sizes below 1 are raised to 1. The surface stays owned here until the backend takes it over, so
// a failed renderer must free it by hand.
std::unique_ptr<RenderBackend> RenderBackend::CreateSoftware(int width, int height, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        if (error) *error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<RenderBackend> b(new RenderBackend(Kind::Software, r));
    b->surface_ = s;
    b->id_ = RegisterBackendLifetime();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return b;
}

// The order matters: the lifetime id is ended before the renderer goes, and the surface is freed
// last because the software renderer draws into it.
RenderBackend::~RenderBackend() {
    EndBackendLifetime(id_);
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees every texture made on it
    if (surface_) SDL_FreeSurface(surface_);
}

Vec2 RenderBackend::outputSize() const {
    if (surface_) return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 RenderBackend::renderSize() const {
    Vec2 out = outputSize();
    // The cap applies to hardware only and keeps the aspect ratio: a 2560x1440 output capped to
    // 1280 renders at 1280x720. The height is kept to at least one pixel.
    if (maxRenderWidth_ <= 0 || out.x <= maxRenderWidth_ || kind_ == Kind::Software) return out;
    float w = static_cast<float>(maxRenderWidth_);
    return {w, std::max(1.0f, std::round(out.y * w / out.x))};
}

void RenderBackend::BeginFrame(Color clear) {
    stats_ = {};
    Vec2 size = renderSize(), out = outputSize();
    bool capped = size.x < out.x;
    if (capped) {
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        // The target texture is kept between frames and made again only when the capped size
        // changes, for example after a window resize.
        if (!frameTarget_ || w != targetW_ || h != targetH_) {
            if (frameTarget_) SDL_DestroyTexture(frameTarget_);
            frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            targetW_ = w;
            targetH_ = h;
            if (frameTarget_) SDL_SetTextureScaleMode(frameTarget_, SDL_ScaleModeLinear);
        }
    }
    SDL_SetRenderTarget(renderer_, capped ? frameTarget_ : nullptr);
    Color32 c = Color32::From(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void RenderBackend::DrawWorld(const DrawList& list, const Camera& camera) {
    Vec2 size = renderSize();
    Rect view = camera.viewRect();
    // World y points up and screen y down, hence the negative y scale. With a view of x -8, y
    // -4.5, 16 by 9, on 1280x720, both factors are 80 and the offset is (640, 360), so the world's
    // top left (-8, 4.5) lands on pixel (0, 0).
    float kx = size.x / view.w, ky = size.y / view.h;
    // screen = world * (kx, -ky) + (-left * kx, top * ky)
    Draw(list, {kx, -ky}, {-view.x * kx, (view.y + view.h) * ky});
}

// Screen lists are already in render pixels with y down, so they need no transform.
void RenderBackend::DrawScreen(const DrawList& list) { Draw(list, {1, 1}, {0, 0}); }

// Merges only neighbouring items that share texture and clip, because sorting them further would
// change what overlaps what. Textures A, A, B, A therefore give three batches when no item is
// copied.
void RenderBackend::Draw(const DrawList& list, Vec2 scale, Vec2 offset) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    batch_.clear();
    const Texture* runTexture = nullptr;
    int runClip = -1;
    for (const DrawItem& item : list.items()) {
        if (item.indexCount == 0) continue;
        if (!batch_.empty() && (item.texture != runTexture || item.clip != runClip)) Flush(runTexture, runClip, list);
        if (kind_ == Kind::Software && softwareCopies_ && item.indexCount == 6) {
            if (!batch_.empty()) Flush(runTexture, runClip, list);  // keep the drawing order
            // A refused copy falls through and is batched as ordinary triangles.
            if (DrawAsCopy(item, list, scale, offset)) continue;
        }
        runTexture = item.texture;
        runClip = item.clip;
        for (uint32_t i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i) {
            const DrawVertex& v = verts[idx[i]];
            SDL_Vertex sv;
            sv.position = {v.pos.x * scale.x + offset.x, v.pos.y * scale.y + offset.y};
            sv.color = {v.color.r, v.color.g, v.color.b, v.color.a};
            sv.tex_coord = {v.uv.x, v.uv.y};
            batch_.push_back(sv);
        }
        ++stats_.items;
    }
    if (!batch_.empty()) Flush(runTexture, runClip, list);
}

// Tries to draw one quad as a copy instead of triangles. False means it was not drawn and the
// caller must still batch it; counters for items and batches move only on success.
bool RenderBackend::DrawAsCopy(const DrawItem& item, const DrawList& list, Vec2 scale, Vec2 offset) {
    const auto& verts = list.vertices();
    const uint32_t* idx = list.indices().data() + item.firstIndex;
    // AddQuad's layout: triangles (0,1,2) and (0,2,3) over four consecutive vertices.
    const uint32_t base = idx[0];
    // With base 4 the indices must read 4, 5, 6, 4, 6, 7. The vertex reads below rely on this
    // check.
    if (idx[1] != base + 1 || idx[2] != base + 2 || idx[3] != base || idx[4] != base + 2 || idx[5] != base + 3)
        return false;
    const DrawVertex quad[4] = {verts[base], verts[base + 1], verts[base + 2], verts[base + 3]};
    SDL_Texture* t = item.texture ? item.texture->GpuTexture(renderer_, id_) : nullptr;
    if (item.texture && !t) return false;
    const Vec2 size = renderSize();
    Rect visible{0, 0, size.x, size.y};
    if (item.clip >= 0) {
        const Rect& r = list.clips()[item.clip];
        SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                    static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
        SDL_RenderSetClipRect(renderer_, &sr);
        const float x0 = std::max(visible.x, static_cast<float>(sr.x)), y0 = std::max(visible.y, static_cast<float>(sr.y));
        const float x1 = std::min(visible.x + visible.w, static_cast<float>(sr.x + sr.w));
        const float y1 = std::min(visible.y + visible.h, static_cast<float>(sr.y + sr.h));
        // Part of the render area left inside the clip. A clip from 1200 to 1400 on a 1280 wide
        // frame leaves a width of 80; without overlap the size becomes 0, not negative.
        visible = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    const int tw = item.texture ? item.texture->width() : 0, th = item.texture ? item.texture->height() : 0;
    const bool drawn = DrawQuadAsCopy(renderer_, t, tw, th, quad, scale, offset, visible, &stats_.copiedTexels);
    // The clip is renderer state and would otherwise cut off later draws.
    if (item.clip >= 0) SDL_RenderSetClipRect(renderer_, nullptr);
    if (drawn) {
        ++stats_.items;
        ++stats_.batches;
    }
    return drawn;
}

// Sends the collected vertices as one draw call and empties the batch for the next run. Texture
// and clip must be those of the run, not of the item that ended it.
void RenderBackend::Flush(const Texture* texture, int clip, const DrawList& list) {
    SDL_Texture* t = texture ? texture->GpuTexture(renderer_, id_) : nullptr;
    if (clip >= 0) {
        const Rect& r = list.clips()[clip];
        SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                    static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
        SDL_RenderSetClipRect(renderer_, &sr);
    }
    // No index array is passed: Draw has already expanded the indices, so each three vertices form
    // a triangle.
    SDL_RenderGeometry(renderer_, t, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    if (clip >= 0) SDL_RenderSetClipRect(renderer_, nullptr);
    ++stats_.batches;
    stats_.vertices += static_cast<int>(batch_.size());
    batch_.clear();
}

void RenderBackend::EndFrame() {
    if (kind_ != Kind::Hardware) return;
    // A set target means the frame was capped. It must be unset before the copy, so that the copy
    // goes to the window, stretched to fill it.
    if (SDL_GetRenderTarget(renderer_)) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

std::vector<Color32> RenderBackend::ReadPixels(int* width, int* height) const {
    // After EndFrame a hardware backend reads the window itself (full output size).
    Vec2 size = (kind_ == Kind::Hardware && !SDL_GetRenderTarget(renderer_)) ? outputSize() : renderSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    if (surface_) {
        // Converts from the surface's own format and row pitch into tightly packed rows of four
        // bytes per pixel.
        SDL_ConvertPixels(w, h, surface_->format->format, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                          px.data(), w * 4);
    } else {
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    }
    if (width) *width = w;
    if (height) *height = h;
    return px;
}

bool RenderBackend::SaveScreenshot(const std::string& file, std::string* error) const {
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    if (!out) {
        if (error) *error = "cannot write screenshot '" + file + "': " + SDL_GetError();
        return false;
    }
    return WritePng(out, file, error);
}

// Takes over the descriptor: it is closed on success and on each failure path, so the caller must
// not close it again. Once fdopen succeeds, closing the FILE closes it too.
bool RenderBackend::SaveScreenshot(int fd, const std::string& name, std::string* error) const {
    FILE* file = fdopen(fd, "wb");
    SDL_RWops* out = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!out) {
        if (error) *error = "cannot write screenshot '" + name + "': " + (file ? SDL_GetError() : "fdopen failed");
        if (file) std::fclose(file);
        else ::close(fd);
        return false;
    }
    return WritePng(out, name, error);
}

// Takes over the stream and closes it on both success and failure.
bool RenderBackend::WritePng(SDL_RWops* out, const std::string& name, std::string* error) const {
    int w = 0, h = 0;
    std::vector<Color32> px = ReadPixels(&w, &h);
    for (auto& p : px) p.a = 255;  // the frame is opaque; keep viewers from showing a checkerboard
    // The surface borrows the pixel memory instead of copying it, so the vector must stay alive
    // and unresized until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot wrap the frame: ") + SDL_GetError();
        SDL_RWclose(out);
        return false;
    }
    // The 0 leaves the stream open, so that the result of closing it can be checked separately.
    const int written = IMG_SavePNG_RW(s, out, 0);
    SDL_FreeSurface(s);
    // Closing flushes: a full disk may only show here.
    const int closed = SDL_RWclose(out);
    if (written != 0 || closed != 0) {
        if (error) *error = "cannot write screenshot '" + name + "': " + (written != 0 ? IMG_GetError() : SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace ry
