// The thunder hammer's electric blast and the Aquila's throw and stick, from
// their shipped templates against targets that record what is done to them.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/weapons/aquila_controller.hpp"
#include "game/weapons/thor_hammer_controller.hpp"
#include "tests/game/weapons/weapon_fixture.hpp"

namespace game::testing {
namespace {

using ThunderTest = WeaponTest;

// Each case spawns its own hammer and target, so neither a cooldown nor recorded damage carries
// over from the case before.
TEST_F(ThunderTest, OnlyAHardBlowOutsideTheCooldownBlastsAndAMirroredHammerBlastsAlike) {
    struct Case {
        float speed;
        bool mirrored;
        bool blasts;
    };
    // The two speeds bracket the blast threshold: 9.0 must stay an ordinary blow and 9.5 must
    // blast. The mirrored case repeats 9.5, so a difference there can only come from the flip.
    for (const Case& c : {Case{9.0f, false, false}, Case{9.5f, false, true}, Case{9.5f, true, true}}) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.mirrored ? " mirrored" : ""));
        auto* hammer = Weapon<ThorHammerController>("Items/PowerHammer", {0, 0});
        ASSERT_NE(hammer, nullptr);
        if (c.mirrored) hammer->FlipVerticle();
        // Past the first cooldown (counted from the start of the game).
        Run(hammer->delayExplosion + 0.1);
        ry::GameObject& blade = *hammer->gameObject().FindRecursive("blade");
        // Read after the flip and the wait, so the contact point lies on the blade where it is
        // now, not where it was spawned.
        const ry::Vec2 hit = blade.position();
        RecordingTarget* near = Target(hit + ry::Vec2{0.4f, 0});
        Run(0.02);
        // The impulse is left at its default of 0, so closing speed is all that tells the cases
        // apart.
        Touch(*hammer, blade, near->gameObject(), hit, {c.speed, 0});
        EXPECT_EQ(near->TotalDamage() > 0, c.blasts);
        // The recorder counts flesh burns only when no body part is named as the source, so
        // exactly one means the blast lit the target directly and once.
        EXPECT_EQ(near->fleshBurns, c.blasts ? 1 : 0);
        EXPECT_EQ(near->itemBurns, c.blasts ? 1 : 0);
        if (c.blasts) {
            EXPECT_LE(near->TotalDamage(), 100.0f + 1e-3f) << "no more than the data's damage, at the centre";
            // A second hard blow at once is only a blow: the blast is cooling down.
            const float after = near->TotalDamage();
            Touch(*hammer, blade, near->gameObject(), hit, {c.speed, 0});
            // An exact match: with the blast cooling down, the repeated contact adds no damage at
            // all.
            EXPECT_FLOAT_EQ(near->TotalDamage(), after);
        }
        ry::Destroy(&hammer->gameObject());
        ry::Destroy(&near->gameObject());
        Run(0.1);
    }
}

TEST_F(ThunderTest, AnAquilaIsThrownSpinningInTheThrowersFacingAndSticksInWhatItStrikes) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        auto* aquila = Weapon<AquilaController>("Items/Aquila", {0, 0});
        ASSERT_NE(aquila, nullptr);
        aquila->Throw(facing);
        auto* body = aquila->gameObject().GetComponent<ry::RigidBody>();
        EXPECT_EQ(body->velocity().x > 0, facing > 0);
        // The upward speed is a fifth of the horizontal speed's size, so 10 to either side needs 2
        // up. Without the absolute value a throw to the left would be expected to go downward.
        EXPECT_NEAR(body->velocity().y, 0.2f * std::fabs(body->velocity().x), 1e-3f) << "a little upward either way";
        // Both facings are compared with the same signed constant: the spin does not reverse with
        // the throw.
        EXPECT_NEAR(body->angularVelocity(), AquilaController::kThrowSpin, 1.0f);

        // The target is to the right for both facings. That works because the contact is handed
        // over directly and the flight never has to reach it.
        RecordingTarget* wood = Target(aquila->gameObject().position() + ry::Vec2{0.5f, 0});
        // The relative velocity is zero here, so the impulse of 5 alone carries the force of the
        // strike.
        Touch(*aquila, aquila->gameObject(), wood->gameObject(), aquila->gameObject().position(), {}, 5.0f);
        EXPECT_GT(wood->TotalDamage(), 0);
        ASSERT_NE(aquila->StuckJoint(), nullptr);
        // One joint only, however many contacts follow.
        Touch(*aquila, aquila->gameObject(), wood->gameObject(), aquila->gameObject().position(), {}, 5.0f);
        EXPECT_EQ(aquila->gameObject().GetComponents<ry::FixedJoint>().size(), 1u);
        ry::Destroy(&aquila->gameObject());
        ry::Destroy(&wood->gameObject());
        Run(0.1);
    }
}

}  // namespace
}  // namespace game::testing
