#include "game/characters/plastic_melt.hpp"

#include "engine/core/random.hpp"

namespace game {

MeltQueue::MeltQueue(const ry::Texture& texture) {
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            if (texture.GetPixel(x, y).a > 0) waiting_.push_back({x, y});
}

bool MeltQueue::MeltOne(ry::Texture& texture) {
    if (waiting_.empty()) return false;
    const size_t pick = static_cast<size_t>(ry::Random::Range(0, static_cast<int>(waiting_.size())));
    const Vector2Int p = waiting_[pick];
    texture.SetPixel(p.x, p.y, {0, 0, 0, 0});
    texture.Apply();
    // Order does not matter (the pick is random), so the last entry fills the gap.
    waiting_[pick] = waiting_.back();
    waiting_.pop_back();
    return true;
}

}  // namespace game
