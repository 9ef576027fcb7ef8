// Thirteen humans of every kind thrown together onto a map and handled
// roughly: dragged and flung by a finger, flipped, resized from 0.3 to 5 and
// killed in every way the game has (damage, gravity given back, a limb torn
// off). Throughout, every body stays finite and inside the map; once the dead
// have settled no hinge is stretched past its tear limit and nothing jitters.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/characters/hinge_stretch.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

constexpr ObjectID kKinds[] = {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan, ObjectID::WoodMan};
constexpr int kHumans = 13;
// Bodies stay within the map's bounds, this much wider at the sides and
// below, and at most this high above.
constexpr float kBoundsMargin = 1.0f;
constexpr float kSkyAbove = 40.0f;
// A hinge pulled past this share of its rest length has torn (the game's own limit).
constexpr float kTearStretch = 1.2f;
// At rest: the fastest a settled body may still move (units and degrees per second).
constexpr float kRestSpeed = 0.05f;
constexpr float kRestSpin = 5.0f;

std::string Describe(ry::Vec2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

class HumanStressTest : public HumanTest {
protected:
    struct Hinge {
        HumanController* human;
        ry::GameObject* part;
    };

    std::vector<HumanController*> humans;
    std::vector<Hinge> hinges;
    std::string problem;
    std::string phase = "placing";

    void PlaceAll() {
        for (int i = 0; i < kHumans; ++i) {
            // Close together and staggered in height: they land on each other.
            const ry::Vec2 at{-4.5f + 0.75f * static_cast<float>(i), i % 2 ? 4.5f : 2.0f};
            HumanController* h = Place(kKinds[i % 4], at);
            ASSERT_NE(h, nullptr) << "human " << i << " at " << Describe(at);
            humans.push_back(h);
            for (BaseBodyPartController* part : h->BodyParts())
                if (part->Hinge()) hinges.push_back({h, &part->gameObject()});
        }
    }

    // Runs `seconds` in short steps, checking every body after each.
    void Run(double seconds) {
        for (double t = 0; t < seconds && problem.empty(); t += kLandingStep) {
            host->RunSeconds(kLandingStep);
            CheckBodies();
        }
    }

    void CheckBodies() {
        const ry::Vec2 low = gm->minBoundMap() - ry::Vec2{kBoundsMargin, kBoundsMargin};
        const ry::Vec2 high = gm->maxBoundMap() + ry::Vec2{kBoundsMargin, kSkyAbove};
        for (HumanController* h : humans)
            for (ry::RigidBody* body : h->gameObject().GetComponentsInChildren<ry::RigidBody>(true)) {
                const ry::Vec2 p = body->position(), v = body->velocity();
                std::string what;
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y) ||
                    !std::isfinite(body->angularVelocity()) || !std::isfinite(body->rotation()))
                    what = "is not finite";
                else if (p.x < low.x || p.y < low.y || p.x > high.x || p.y > high.y)
                    what = "left the map (" + Describe(gm->minBoundMap()) + " to " + Describe(gm->maxBoundMap()) + ")";
                if (what.empty()) continue;
                problem = "while " + phase + ": " + h->gameObject().name() + " '" + body->gameObject().name() +
                          "' at " + Describe(p) + " moving " + Describe(v) + " " + what;
                return;
            }
    }

    // A finger grabs the human's head, flings it up and sideways, and lets go.
    void Fling(HumanController& h, ry::Vec2 throwBy) {
        const ry::Vec2 from = Head(h);
        in().FingerDown(0, Screen(from));
        host->RunFrames(2);
        for (int i = 1; i <= 20; ++i) {
            in().FingerMove(0, Screen(from + throwBy * (static_cast<float>(i) / 20)));
            host->RunFrames(1);
        }
        in().FingerUp(0, Screen(from + throwBy));
        host->RunFrames(2);
        CheckBodies();
    }

    std::string HumanOf(const ry::RigidBody& body) const {
        for (size_t i = 0; i < humans.size(); ++i)
            if (body.gameObject().GetComponentInParent<HumanController>() == humans[i])
                return "human " + std::to_string(i) + " (" + humans[i]->gameObject().name() + ")";
        return "a loose part";
    }

    void Resize(HumanController& h, float scale) { Part(h, nullptr).Resize(scale); }

    static float Scale(const Hinge& hinge) { return std::fabs(hinge.part->lossyScale().x); }
};

TEST_F(HumanStressTest, ThirteenHumansHandledRoughlyStayWholeInsideTheMapAndSettleStill) {
    PlaceAll();
    ASSERT_EQ(static_cast<int>(humans.size()), kHumans);
    phase = "landing on each other";
    Run(2);

    phase = "being flung";
    for (int i : {0, 4, 8, 12}) Fling(*humans[static_cast<size_t>(i)], {i < 6 ? 3.0f : -3.0f, 2.5f});
    Run(1);

    phase = "turning round";
    for (int i = 0; i < kHumans; i += 3) Part(*humans[static_cast<size_t>(i)], "MiddleBody").Flip();
    Run(0.5);

    phase = "being resized";
    const float scales[] = {0.3f, 5.0f, 2.5f, 0.5f, 1.8f};
    for (size_t i = 0; i < std::size(scales); ++i) Resize(*humans[i + 1], scales[i]);
    Run(1.5);
    Resize(*humans[2], 1);  // the giant shrinks back among the others
    Run(1);

    phase = "dying";
    // Damage: a limb at far below zero health comes off under its own weight.
    Part(*humans[6], "UpperLegFront").TakeDamage(1e6f, Head(*humans[6]), SourceTakeDamage::Trigger);
    // Gravity switched off floats the body; switched back on it kills.
    Part(*humans[7], "UpperBody").TurnOffGravityScale();
    Run(1);
    Part(*humans[7], "UpperBody").TurnOnGravityScale();
    // A limb at zero health torn off by a finger pulling its hand.
    Part(*humans[8], "ArmFront").SetHealth(0);
    {
        ry::GameObject* hand = humans[8]->gameObject().FindRecursive("HandFront");
        const ry::Vec2 from = hand->position();
        in().FingerDown(0, Screen(from));
        host->RunFrames(2);
        for (int i = 1; i <= 30; ++i) {
            in().FingerMove(0, Screen(from + ry::Vec2{0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i)}));
            host->RunFrames(1);
        }
        in().FingerUp(0, Screen(from + ry::Vec2{3, 3}));
        host->RunFrames(2);
    }
    Run(1);
    EXPECT_TRUE(humans[6]->IsDied()) << "a leg broke off";
    EXPECT_TRUE(humans[7]->IsDied()) << "gravity came back";
    EXPECT_TRUE(humans[8]->IsDied()) << "an arm was torn off";
    EXPECT_TRUE(humans[6]->IsBreakedPart() && humans[8]->IsBreakedPart());
    // The rest die where they are, and everyone lies still.
    for (HumanController* h : humans) h->Dead();
    phase = "settling";
    // A heap of thirteen bodies takes a few seconds to come to rest.
    Run(6);
    ASSERT_TRUE(problem.empty()) << problem;

    // The last second: every body of the dead keeps still.
    std::map<ry::RigidBody*, std::pair<float, float>> fastest;
    phase = "lying dead";
    for (int i = 0; i < 20 && problem.empty(); ++i) {
        Run(kLandingStep);
        for (HumanController* h : humans)
            for (ry::RigidBody* body : h->gameObject().GetComponentsInChildren<ry::RigidBody>(true)) {
                auto& [speed, spin] = fastest[body];
                speed = std::max(speed, body->velocity().Length());
                spin = std::max(spin, std::fabs(body->angularVelocity()));
            }
    }
    ASSERT_TRUE(problem.empty()) << problem;
    for (const auto& [body, most] : fastest) {
        const std::string who = HumanOf(*body) + " '" + body->gameObject().name() + "'";
        EXPECT_LT(most.first, kRestSpeed) << who << " still moves";
        EXPECT_LT(most.second, kRestSpin) << who << " still turns";
    }

    // Every hinge still holding holds its two anchors together.
    int holding = 0;
    for (const Hinge& hinge : hinges) {
        auto* part = hinge.part->GetComponent<BaseBodyPartController>();
        ry::HingeJoint* joint = part ? part->Hinge() : nullptr;
        if (!joint || !joint->enabled() || !joint->connectedBody()) continue;
        ++holding;
        EXPECT_LE(HingeStretch(*joint), kTearStretch)
            << hinge.human->gameObject().name() << " '" << hinge.part->name() << "' at scale " << Scale(hinge);
    }
    EXPECT_GT(holding, 13 * 12) << "most hinges still hold";
}

}  // namespace
}  // namespace game::testing
