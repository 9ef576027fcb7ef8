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

private:
    static inline uint64_t version_ = 1;
};

}  // namespace ry
