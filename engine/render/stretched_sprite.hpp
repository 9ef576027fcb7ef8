#pragma once
// Stretched sprite lines (aim previews, tool bars, lasers): a sprite whose pivot
// sits at its left-middle, scaled along x so it spans from `from` to `to`.

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"

namespace ry {

// Places `go` at `from`, turns it towards `to` and sets its local x scale so a
// sprite `spriteWidth` world units wide reaches `to`. The y scale is kept.
inline void StretchBetween(GameObject& go, Vec2 from, Vec2 to, float spriteWidth) {
    Vec2 d = to - from;
    go.SetPosition(from);
    if (d.SqrLength() > 1e-12f) go.SetRotation(std::atan2(d.y, d.x) * kRad2Deg);
    float w = spriteWidth > 1e-6f ? spriteWidth : 1.0f;
    go.SetLocalScale({d.Length() / w, go.localScale().y});
}

}  // namespace ry
