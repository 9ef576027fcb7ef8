#pragma once
// Textures keep their pixels on the CPU (so game code can read and erode them)
// and a GPU copy per backend that is refreshed lazily: Apply() only marks the
// texture dirty, and the backend uploads it at most once per frame when it is
// next drawn, however many pixels changed.
//
// Pixel access is y-up like the world: GetPixel(0, 0) is the bottom-left
// pixel. The raw pixels() array is stored top row first (image order).
// Filtering is always point (nearest): the art is authored at 100 px/unit.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace ry {

class Texture {
public:
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Copies any SDL surface (converted to RGBA). nullptr on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // Loads a PNG (or any SDL_image format). On failure returns nullptr and sets *error.
    static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string* error = nullptr);
    // Magenta/black checkerboard shown where an asset is missing.
    static std::shared_ptr<Texture> MakePlaceholder();

    int width() const { return width_; }
    int height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // y-up pixel access; out-of-range reads return clear, writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Writes a block of pixels (y-up origin at the block's bottom-left); clipped.
    void FillRect(int x, int y, int w, int h, Color32 c);
    // Top row first, width() * height() entries.
    std::span<Color32> pixels() { return pixels_; }
    std::span<const Color32> pixels() const { return pixels_; }

    // Marks the GPU copy stale; it is uploaded the next time it is drawn.
    void Apply() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Number of GPU uploads so far (tests and stats).
    uint64_t uploadCount() const { return uploads_; }

    // Name shown in diagnostics (resource path or a made-up label).
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    bool isPlaceholder() const { return placeholder_; }

    // Backend side: the GPU copy for this renderer, created or refreshed when
    // dirty. `backendId` identifies the renderer's lifetime (see RenderBackend).
    SDL_Texture* GpuTexture(SDL_Renderer* renderer, uint64_t backendId) const;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::string name_;
    bool placeholder_ = false;
    mutable bool dirty_ = true;
    mutable uint64_t uploads_ = 0;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuBackend_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// Backend lifetimes, so a texture never frees a GPU copy whose renderer is gone.
uint64_t RegisterBackendLifetime();
void EndBackendLifetime(uint64_t id);
bool IsBackendAlive(uint64_t id);

}  // namespace ry
