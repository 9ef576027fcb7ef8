#pragma once
// Draws sorted DrawLists through an SDL_Renderer. Two kinds share the one
// drawing path:
//   Hardware - the window's accelerated renderer with vsync; when the window is
//              wider than the render-width cap, the frame is drawn into a
//              smaller target texture (same aspect) and scaled up on present;
//   Software - SDL's software renderer into an offscreen surface: needs no
//              display, used headless and for screenshots.
// Tests that only run logic use no backend at all.
//
// Consecutive items with the same texture and clip go out as one
// SDL_RenderGeometry call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_render.h>
#include <SDL_rwops.h>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"


namespace ry {

class Camera;
class Window;

struct RenderStats {
    int items = 0;
    int batches = 0;  // SDL draw calls
    int vertices = 0;
    // Source texels of the rectangles drawn as copies (software backend): what
    // the copies had to scale, turn and blend.
    long copiedTexels = 0;
};

class RenderBackend {
public:
    enum class Kind { Hardware, Software };

    static std::unique_ptr<RenderBackend> CreateForWindow(Window& window, bool vsync, std::string* error);
    static std::unique_ptr<RenderBackend> CreateSoftware(int width, int height, std::string* error);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    Kind kind() const { return kind_; }
    SDL_Renderer* sdl() const { return renderer_; }
    uint64_t id() const { return id_; }

    // Widest frame drawn (0 = the full output). Height follows the aspect.
    void SetMaxRenderWidth(int pixels) { maxRenderWidth_ = pixels; }
    int maxRenderWidth() const { return maxRenderWidth_; }
    // Output pixels (window drawable or offscreen surface).
    Vec2 outputSize() const;
    // Pixels of the frame actually drawn (output size under the width cap).
    Vec2 renderSize() const;

    void BeginFrame(Color clear);
    void DrawWorld(const DrawList& list, const Camera& camera);
    void DrawScreen(const DrawList& list);
    // Hardware: scale the frame to the window and present. Software: no-op.
    void EndFrame();

    // Pixels of the last frame (render size, top row first).
    std::vector<Color32> ReadPixels(int* width, int* height) const;
    bool SaveScreenshot(const std::string& pngFile, std::string* error) const;
    // Into an open file descriptor (closed afterwards); `name` is for messages.
    bool SaveScreenshot(int fd, const std::string& name, std::string* error) const;

    const RenderStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

    // Software backend only: draw rectangular quads as rotated copies (on by
    // default; much faster there than triangles). Off, everything is batched geometry.
    void SetSoftwareCopies(bool on) { softwareCopies_ = on; }

private:
    RenderBackend(Kind k, SDL_Renderer* r) : kind_(k), renderer_(r) {}
    void Draw(const DrawList& list, Vec2 scale, Vec2 offset);
    void Flush(const Texture* texture, int clip, const DrawList& list);
    // Encodes the last frame into `out` and closes it.
    bool WritePng(SDL_RWops* out, const std::string& name, std::string* error) const;
    // Software backend: one rotated copy instead of two triangles, when the item allows.
    bool DrawAsCopy(const DrawItem& item, const DrawList& list, Vec2 scale, Vec2 offset);

    Kind kind_;
    bool softwareCopies_ = true;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software target
    SDL_Texture* frameTarget_ = nullptr;  // hardware, when the width cap applies
    int targetW_ = 0, targetH_ = 0;
    int maxRenderWidth_ = 0;
    uint64_t id_ = 0;
    RenderStats stats_;
    std::vector<SDL_Vertex> batch_;
};

}  // namespace ry
