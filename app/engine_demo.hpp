#pragma once
// `ragyard --demo engine`: a scene that exercises the engine: sprites in all
// four sorting layers, crates and balls falling as physics bodies onto the
// ground and the brick wall, a weight swinging on a rope joint, particles,
// world and screen text in English and Chinese, and a screen canvas with a
// "Drop crate" button and a "Gravity" slider.

namespace ry {
class EngineHost;
}  // namespace ry

namespace ry::app {

// Names of the dropped bodies' objects.
inline constexpr const char* kCrateName = "crate";
inline constexpr const char* kBallName = "ball";

// Fills the host's scene with the demo (its canvas draws through the host's UI).
void BuildEngineDemo(EngineHost& host);

}  // namespace ry::app
