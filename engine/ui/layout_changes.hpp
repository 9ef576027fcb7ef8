#pragma once
// Counts the edits that can move or resize screen UI elements, so that the UI
// system lays the canvases out only in frames after one happened: a rect value
// set, an element or layout group switched on or off, moved in the hierarchy,
// or its ignore-layout flag changed. (Layout group settings and canvas sort
// orders are plain fields; the UI system compares those itself.)

#include <cstdint>

namespace ry {

class LayoutChanges {
public:
    static void Mark() { ++version_; }
    static uint64_t version() { return version_; }
    // Layout passes run by any UI system (a pass can move elements without a
    // mark: a new screen size, layout groups placing their children).
    static void CountPass() { ++passes_; }
    static uint64_t passes() { return passes_; }

private:
    static inline uint64_t version_ = 1;
    static inline uint64_t passes_ = 0;
};

}  // namespace ry
