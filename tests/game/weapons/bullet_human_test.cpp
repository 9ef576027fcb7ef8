// Bullets against a real standing human: a hit lowers the struck part's and the
// human's health, and a bullet at full speed never steps over a limb.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game {
namespace {

class BulletHumanTest : public testing::HumanTest {
protected:
    static float PartsHealth(HumanController& h) {
        float sum = 0;
        for (auto* part : h.gameObject().GetComponentsInChildren<BaseBodyPartController>(true)) sum += part->Health();
        return sum;
    }
};

TEST_F(BulletHumanTest, AFullSpeedBulletNeverStepsOverAnArmAndHurtsIt) {
    HumanController* human = PlaceStanding(ObjectID::MetalMan);
    ASSERT_NE(human, nullptr);
    ry::GameObject* gunObject = ry::Instantiate("Items/Sniper", {-8, 0}, 0);
    ASSERT_NE(gunObject, nullptr);
    auto* gun = gunObject->GetComponent<SniperController>();
    auto* body = gunObject->GetComponent<ry::RigidBody>();
    body->SetGravityScale(0);
    // The shot leaves at eight points spread over one frame's flight, so every
    // way the frames can fall across the arm is tried; a metal human keeps its
    // arm through all eight.
    const float frameFlight = 40.0f / 60.0f;  // the sniper bullet's speedMove over one frame
    for (float distance = 3.0f; distance < 3.0f + frameFlight; distance += frameFlight / 8) {
        SCOPED_TRACE(distance);
        ry::GameObject* arm = human->gameObject().FindRecursive("ArmFront");
        const ry::Vec2 muzzleOffset = gun->PointSpawnBullet()->position() - gunObject->position();
        body->SetPosition(arm->position() - muzzleOffset - ry::Vec2{distance, 0});
        body->SetRotation(0);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        host->RunFrames(1);
        const float partsBefore = PartsHealth(*human), humanBefore = human->Health();
        gun->SpawnBullet();
        host->RunSeconds(0.2);
        // The arm, or what stands in front of it: never nothing.
        EXPECT_LT(PartsHealth(*human), partsBefore) << "a part took the shot";
        EXPECT_LT(human->Health(), humanBefore);
    }
}

}  // namespace
}  // namespace game
