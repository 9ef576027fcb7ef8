#pragma once
// A part burning in stages, one pixel per tick: every visible pixel is blended
// toward the stage's colour in a random order, and once most of them have had
// it the next stage starts over all of them. Tomato flesh goes red, brown,
// black and then away (its bone showing, darker as the fire goes on); wood goes
// grey, then black.

#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "game/characters/body_material_family.hpp"
#include "game/core/utilities.hpp"

namespace game {

class BurnProgress {
public:
    // Lists the visible pixels of `texture` as the fire finds them now.
    BurnProgress(const ry::Texture& texture, const BodyMaterialFamily& family);

    // Burns one random pixel of the current stage and uploads the texture;
    // false once the last stage has been through every pixel.
    bool Tick(ry::Texture& texture);

    bool finished() const { return finished_; }
    int stage() const { return stage_; }
    // The bone under tomato flesh: white at first, near black at the end.
    ry::Color BoneTint() const;

private:
    bool AtLastStage() const { return stage_ + 1 >= static_cast<int>(colours_.size()); }
    void AdvanceIfMostlyBurnt();

    std::vector<ry::Color32> colours_;
    std::vector<float> blends_;
    float stageShare_;
    std::vector<Vector2Int> all_;
    std::vector<Vector2Int> waiting_;
    int stage_ = 0;
    size_t burntThisStage_ = 0;
    bool finished_ = false;
};

}  // namespace game
