#pragma once
// The sandbox with the real human templates: humans are placed by a tap, as
// the player places them, and watched through their root and lower body.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/characters/base_body_part_controller.hpp"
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

    // Opens `map` and taps the human in; it has landed and had 2 s to stand.
    HumanController* PlaceStanding(ObjectID id, int map = 0) {
        gm->EnterGame(map);
        host->RunFrames(2);
        HumanController* h = Place(id, {0, 3});
        if (!h) return nullptr;
        RunUntilLanded(*h, 5);
        host->RunSeconds(2);
        return h;
    }

    // Runs until a foot touches something (at most `limit` seconds); the time taken.
    double RunUntilLanded(HumanController& h, double limit) {
        double t = 0;
        while (h.TotalFootCollision() == 0 && t < limit) {
            host->RunSeconds(kLandingStep);
            t += kLandingStep;
        }
        return t;
    }

    // The body part named `name`, or the head's for nullptr.
    static BaseBodyPartController& Part(HumanController& h, const char* name) {
        ry::GameObject* go = name ? h.gameObject().FindRecursive(name) : &h.gameObject();
        return *go->GetComponent<BaseBodyPartController>();
    }

    static constexpr double kLandingStep = 0.05;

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
