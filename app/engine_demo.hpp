#pragma once
// `ragyard --demo engine`: a scene that exercises the engine's drawing: sprites
// in all four sorting layers, falling bodies, a rope spline, particles, world
// and screen text in English and Chinese, a button and a slider.

namespace ry {
class Scene;
class Renderer;
}  // namespace ry

namespace ry::app {

// Fills `scene` with the demo and registers its screen overlay on `renderer`.
// The returned object lives until the scene closes.
void BuildEngineDemo(Scene& scene, Renderer& renderer);

}  // namespace ry::app
