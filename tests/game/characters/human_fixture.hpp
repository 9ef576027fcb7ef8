#pragma once
// The sandbox with the real human templates: humans are placed by a tap, as
// the player places them, and watched through their root and lower body.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/characters/human_controller.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {

class HumanTest : public SandboxTest {
protected:
    bool UsesPlaceholderLiving() const override { return false; }

    // Taps the human in at `at` (its head) and returns its controller.
    HumanController* Place(ObjectID id, ry::Vec2 at) {
        Choose(CategoryItemType::Living, id);
        Tap(at);
        if (gm->livingObjects().empty()) return nullptr;
        return gm->livingObjects().back()->GetComponent<HumanController>();
    }

    static ry::Vec2 Head(HumanController& h) { return h.gameObject().position(); }
    static ry::Vec2 LowerBody(HumanController& h) {
        ry::GameObject* lower = h.gameObject().FindRecursive("LowerBody");
        return lower ? lower->position() : Head(h);
    }
    // Upright: the head well above the lower body, not toppled sideways.
    static bool Upright(HumanController& h) {
        const ry::Vec2 d = Head(h) - LowerBody(h);
        return d.y > 0.3f && std::fabs(d.x) < d.y;
    }
};

}  // namespace game::testing
