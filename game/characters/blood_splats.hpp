#pragma once
// The splats stuck on one body: tomato juice on a body part, green blood on
// the alien bug. A body carries at most three: a fourth wound moves one of
// them, picked at random, to the new place, so a much-hit limb never piles up
// splats. They come from a shared pool and ride on the body as its children.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class GameObject;
class Template;
}  // namespace ry

namespace game {

class BloodSplats {
public:
    static constexpr size_t kMaxPerPart = 3;
    // The shapes a splat may take, one picked at random for each new splat.
    using SplatArt = std::array<std::string_view, 3>;
    static constexpr SplatArt kJuiceArt = {"Effects/blood_splat_1", "Effects/blood_splat_2", "Effects/blood_splat_3"};

    explicit BloodSplats(SplatArt art = kJuiceArt) : art_(art) {}

    // A splat at `local` (the part's own space), drawn just above the part.
    void SpawnAt(ry::GameObject& part, ry::Vec2 local, const ry::Template* splatTemplate);
    // Hidden under ice or at the end of a burn; shown again on thaw.
    void SetShown(bool shown);
    // Gives every splat back to its pool (a reused human starts clean).
    void Release();
    size_t count() const { return splats_.size(); }
    const std::vector<ry::Ref<ry::GameObject>>& splats() const { return splats_; }

private:
    void ForgetDestroyed();

    SplatArt art_;
    std::vector<ry::Ref<ry::GameObject>> splats_;
};

}  // namespace game
