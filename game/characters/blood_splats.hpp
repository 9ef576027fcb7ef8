#pragma once
// The splats of tomato juice stuck on one body part. A part carries at most
// three: a fourth wound moves one of them, picked at random, to the new place,
// so a much-hit limb never piles up splats. They come from a shared pool and
// ride on the part as its children.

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

    std::vector<ry::Ref<ry::GameObject>> splats_;
};

}  // namespace game
