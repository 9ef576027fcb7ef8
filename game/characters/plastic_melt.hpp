#pragma once
// A burning plastic part drips away: each tick one random pixel that was
// visible when the fire started turns clear, until nothing of the part is left
// and the part itself is hidden.

#include <vector>

#include "engine/render/texture.hpp"
#include "game/core/utilities.hpp"

namespace game {

class MeltQueue {
public:
    // Lists the pixels with any alpha: the ones there are to melt.
    explicit MeltQueue(const ry::Texture& texture);

    // Clears one random listed pixel and uploads the texture; false when
    // nothing was left to melt.
    bool MeltOne(ry::Texture& texture);
    bool empty() const { return waiting_.empty(); }
    size_t remaining() const { return waiting_.size(); }

private:
    std::vector<Vector2Int> waiting_;
};

}  // namespace game
