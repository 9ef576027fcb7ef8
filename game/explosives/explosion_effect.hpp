#pragma once
// A pooled explosion effect: its particle children (flash, fireball, smoke,
// debris) restart whenever it is spawned, and it returns itself to its pool
// when the longest of them is over. The return is a delayed call, not a
// routine, so a warm effect costs no allocation per explosion.

#include "engine/core/component.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ry {
class FieldReader;
}

namespace game {

class ExplosionEffect final : public ry::Component {
public:
    // Seconds from spawn to the return to the pool (game time).
    float lifetime = 2.0f;

    static void ReadFields(ry::FieldReader& f, ExplosionEffect& c);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ry::TweenHandle return_;
};

}  // namespace game
