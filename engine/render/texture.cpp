/*
 * Holds an image as CPU pixels and mirrors it into an SDL texture on demand. Loading goes from
 * file to SDL surface to RGBA32 pixels. Edits touch only the pixel array; GpuTexture later creates
 * the GPU copy if needed and uploads the whole array when the dirty flag is set. A process-wide
 * set of live backend ids tells whether a GPU handle may still be destroyed.
 */
#include "engine/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace ry {

namespace {
std::unordered_set<uint64_t>& LiveBackends() {
    // Never freed: textures held by static caches are destroyed after everything else.
    static auto* live = new std::unordered_set<uint64_t>;
    return *live;
}
}  // namespace

// Ids start at 1 and count up, so the 0 in a new texture's gpuBackend_ matches no registered
// backend.
uint64_t RegisterBackendLifetime() {
    static uint64_t next = 1;
    LiveBackends().insert(next);
    return next++;
}
void EndBackendLifetime(uint64_t id) { LiveBackends().erase(id); }
bool IsBackendAlive(uint64_t id) { return LiveBackends().count(id) != 0; }

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Texture::~Texture() {
    // SDL frees a renderer's textures together with the renderer, so a handle whose backend has
    // ended must not be destroyed again.
    if (gpu_ && IsBackendAlive(gpuBackend_)) SDL_DestroyTexture(gpu_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto t = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad rows: pitch can exceed w * 4, while pixels_ is tightly
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&t->pixels_[static_cast<size_t>(y) * t->width_],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string* error) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        if (error) *error = "cannot load image '" + file + "': " + IMG_GetError();
        return nullptr;
    }
    auto t = FromSurface(s);
    SDL_FreeSurface(s);
    if (!t && error) *error = "cannot convert image '" + file + "': " + SDL_GetError();
    if (t) t->name_ = file;
    return t;
}

std::shared_ptr<Texture> Texture::MakePlaceholder() {
    auto t = std::make_shared<Texture>(16, 16);
    // Cells are 4 pixels wide: (5, 0) gives 1 + 0, odd, so magenta; (5, 5) gives 1 + 1, even, so
    // dark.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t->pixels_[y * 16 + x] = ((x / 4 + y / 4) % 2) ? Color32{255, 0, 255, 255} : Color32{20, 20, 20, 255};
    t->placeholder_ = true;
    t->name_ = "<missing>";
    return t;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!Contains(x, y)) return {0, 0, 0, 0};
    // Flips y into top-first storage: with height 16, y = 0 reads row 15 and y = 15 reads row 0.
    return pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (!Contains(x, y)) return;
    pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x] = c;
}

void Texture::FillRect(int x, int y, int w, int h, Color32 c) {
    // Clipping happens once, before the loops: x = -2 with w = 5 leaves columns 0 to 2, and a
    // block wholly outside runs no iterations.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) pixels_[static_cast<size_t>(height_ - 1 - yy) * width_ + xx] = c;
}

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer, uint64_t backendId) const {
    if (gpu_ && gpuBackend_ != backendId) {
        if (IsBackendAlive(gpuBackend_)) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeNearest);
        gpuBackend_ = backendId;
        // A new SDL texture has no defined contents, so the upload below is forced even when the
        // pixels have not changed since the last one.
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), width_ * 4);
        dirty_ = false;
        ++uploads_;
    }
    return gpu_;
}

}  // namespace ry
