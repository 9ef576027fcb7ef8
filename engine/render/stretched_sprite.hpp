#pragma once
// Stretched sprite lines (aim previews, tool bars, lasers): a sprite whose pivot
// sits at its left-middle, scaled along x so it spans from `from` to `to`.

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"

namespace ry {

// Places `go` at `from`, turns it towards `to` and sets its local x scale so a
// sprite `spriteWidth` units wide (at scale 1) reaches `to`. The y scale is kept.
inline void StretchBetween(GameObject& go, Vec2 from, Vec2 to, float spriteWidth) {
    Vec2 d = to - from;
    go.SetPosition(from);
    if (d.SqrLength() > 1e-12f) go.SetRotation(std::atan2(d.y, d.x) * kRad2Deg);
    float w = spriteWidth > 1e-6f ? spriteWidth : 1.0f;
    // The length is a world length: a parent's x scale is taken out, and with it
    // a parent's mirroring, which would otherwise point the bar back the other way
    // (an aim line on a flipped gun).
    const float parentX = go.parent() ? go.parent()->lossyScale().x : 1.0f;
    go.SetLocalScale({parentX != 0 ? d.Length() / w / parentX : 0.0f, go.localScale().y});
}

}  // namespace ry
