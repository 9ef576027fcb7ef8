#pragma once
// `ragyard --demo engine`: a scene that exercises the engine's drawing: sprites
// in all four sorting layers, falling bodies, a rope spline, particles, world
// and screen text in English and Chinese, a button and a slider.

namespace ry {
class EngineHost;
}  // namespace ry

namespace ry::app {

// Fills the host's scene with the demo and registers its screen overlay.
void BuildEngineDemo(EngineHost& host);

}  // namespace ry::app
