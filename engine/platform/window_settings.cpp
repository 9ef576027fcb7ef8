/*
 * Turns stored preferences into window settings, settings into a window size, and window changes
 * back into settings. LoadWindowSettings range-checks each stored number, and WindowedSize then
 * picks the remembered size or a fitted one. After a change, AfterWindowChange builds the new
 * settings and SaveWindowSettings stores them. A size of 0 by 0 means no remembered size
 * throughout.
 */
#include "engine/platform/window_settings.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/preference_store.hpp"

namespace ry {

namespace {

constexpr float kDisplayShare = 0.9f;
constexpr float kAspect = 16.0f / 9.0f;

// The stored whole number under `key` within [lo, hi]; nullopt when absent, and
// reported when present but unusable.
std::optional<int> ReadInt(const PreferenceStore& store, const char* key, int lo, int hi) {
    if (!store.HasKey(key)) return std::nullopt;
    // A value of another type reads as the fallback, which lies outside every range.
    const int v = store.GetInt(key, lo - 1);
    if (v >= lo && v <= hi) return v;
    LogError(store.FilePath() + ": \"" + key + "\" is not a whole number from " + std::to_string(lo) + " to " +
             std::to_string(hi) + "; the window opens as it does the first time");
    return std::nullopt;
}

// The minimum check also rejects the unset size 0 by 0, so WindowedSize needs no separate test for
// it.
bool Fits(int width, int height, const Rect& usable) {
    return width >= kMinWindowWidth && height >= kMinWindowHeight && width <= usable.w && height <= usable.h;
}

}  // namespace

WindowSettings LoadWindowSettings(const PreferenceStore& store) {
    WindowSettings s;
    if (auto full = ReadInt(store, kWindowFullScreenKey, 0, 1)) s.fullscreen = *full != 0;
    const auto w = ReadInt(store, kWindowWidthKey, kMinWindowWidth, kMaxWindowSide);
    const auto h = ReadInt(store, kWindowHeightKey, kMinWindowHeight, kMaxWindowSide);
    // Width and height count only as a pair: if either is missing or out of range, both stay 0.
    if (w && h) {
        s.width = *w;
        s.height = *h;
    }
    return s;
}

void SaveWindowSettings(PreferenceStore& store, const WindowSettings& settings) {
    auto put = [&store](const char* key, int value) {
        // The fallback value + 1 differs from value, so an entry of another type is overwritten
        // too.
        if (!store.HasKey(key) || store.GetInt(key, value + 1) != value) store.SetInt(key, value);
    };
    put(kWindowFullScreenKey, settings.fullscreen ? 1 : 0);
    // Without a size, the stored width and height stay as they are.
    if (settings.width > 0 && settings.height > 0) {
        put(kWindowWidthKey, settings.width);
        put(kWindowHeightKey, settings.height);
    }
}

Vec2 FittedWindowSize(const Rect& usable) {
    const float w = std::floor(usable.w * kDisplayShare), h = std::floor(usable.h * kDisplayShare);
    if (w <= 0 || h <= 0) return {static_cast<float>(kMinWindowWidth), static_cast<float>(kMinWindowHeight)};
    // A usable area of 2560 by 1080 gives 2304 by 972, which is wider than 16:9, so the height
    // rules and the result is 1728 by 972.
    if (w / h > kAspect) return {std::floor(h * kAspect), h};
    return {w, std::floor(w / kAspect)};
}

Vec2 WindowedSize(const WindowSettings& settings, const Rect& usable) {
    if (Fits(settings.width, settings.height, usable))
        return {static_cast<float>(settings.width), static_cast<float>(settings.height)};
    return FittedWindowSize(usable);
}

WindowSettings AfterWindowChange(WindowSettings settings, bool fullscreen, Vec2 windowPoints) {
    settings.fullscreen = fullscreen;
    if (!fullscreen && windowPoints.x > 0 && windowPoints.y > 0) {
        settings.width = static_cast<int>(std::lround(windowPoints.x));
        settings.height = static_cast<int>(std::lround(windowPoints.y));
    }
    return settings;
}

}  // namespace ry
