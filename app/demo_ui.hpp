#pragma once
// The engine demo's screen canvas: the title panel (English and Chinese), a
// "Drop crate" button and a "Gravity" slider that scales the world's gravity
// from 0 to 200 % and shows the percentage in its label.

#include <functional>

#include "engine/core/math.hpp"

namespace ry {
class Scene;
class PhysicsWorld;
}  // namespace ry

namespace ry::app {

// Object names, for tests and for whoever looks at the hierarchy.
inline constexpr const char* kDemoCanvasName = "DemoCanvas";
inline constexpr const char* kDropCrateButtonName = "DropCrateButton";
inline constexpr const char* kGravitySliderName = "GravitySlider";
inline constexpr const char* kGravityLabelName = "GravityLabel";

// The world's gravity when the canvas is built counts as 100 %. Canvas units are
// screen pixels of `screenSize`, the screen the demo starts on.
void BuildDemoCanvas(Scene& scene, Vec2 screenSize, PhysicsWorld& physics, std::function<void()> dropCrate);

}  // namespace ry::app
