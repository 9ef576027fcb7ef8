// Fire particles set alight what they touch: flesh through IEffectHuman, items
// through IGeneralObject; a frame without touches lights nothing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/particles_emitter.hpp"
#include "game/objects/fire_particle_controller.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/wood_box_controller.hpp"
#include "block_fixture.hpp"

namespace game {
namespace {

// Each test builds flames and something to burn, then calls OnParticleHit by hand with a made-up
// list of touches, so no particle has to fly. Flesh stands for a body part: it ignores the other
// effects and keeps the source of each StartBurn in call order. The crate shows the same result
// through IsFiring.
class Flesh : public ry::Component, public IEffectHuman {
public:
    void BleedingEffect(ry::Vec2, int, float) override {}
    void StartBurn(BaseBodyPartController* source) override { burns.push_back(source); }
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(ry::Vec2) override {}
    void InjectDead(ry::Vec2) override {}
    void InjectZombie(ry::Vec2) override {}
    void InjectRevive(ry::Vec2) override {}
    std::vector<BaseBodyPartController*> burns;
};

class FireParticleTest : public testing::BlockTest {
protected:
    FirePaticleController* Flames() {
        ry::GameObject* go = world.scene().CreateObject("flames");
        go->AddComponent<ry::ParticleEmitter>();
        return go->AddComponent<FirePaticleController>();
    }
    // Gives n equal events whose last field is the touched object; with n = 0 the list is empty,
    // as in a frame without touches.
    static std::vector<ry::ParticleCollisionEvent> Touches(ry::GameObject& other, int n) {
        return std::vector<ry::ParticleCollisionEvent>(static_cast<size_t>(n), {{}, {}, {}, &other});
    }
};

TEST_F(FireParticleTest, TakesTheParticleSystemOfItsObject) {
    FirePaticleController* fire = Flames();
    // The emitter is compared only after one frame, which leaves the controller time to start up.
    world.host.RunFrames(1);
    EXPECT_EQ(fire->particles(), fire->gameObject().GetComponent<ry::ParticleEmitter>());
}

TEST_F(FireParticleTest, TouchedFleshAndItemsCatchFire) {
    FirePaticleController* fire = Flames();
    ry::GameObject* arm = world.scene().CreateObject("arm");
    auto* flesh = arm->AddComponent<Flesh>();
    auto* box = Block<WoodBoxController>("Items/Wood", {2, 0});

    // The empty lists come first, while both targets are still unlit; after a real touch these
    // checks could prove nothing.
    fire->OnParticleHit(*arm, Touches(*arm, 0));
    fire->OnParticleHit(box->gameObject(), Touches(box->gameObject(), 0));
    EXPECT_TRUE(flesh->burns.empty());
    EXPECT_FALSE(box->IsFiring());

    fire->OnParticleHit(*arm, Touches(*arm, 3));
    fire->OnParticleHit(box->gameObject(), Touches(box->gameObject(), 2));
    // Three touches handed over in one call light the flesh once, not three times.
    ASSERT_EQ(flesh->burns.size(), 1u);
    EXPECT_EQ(flesh->burns[0], nullptr);  // set alight by a fire, not by a burning part
    EXPECT_TRUE(box->IsFiring());
}

TEST_F(FireParticleTest, AnItemAlreadyGoingDoesNotCatchFire) {
    FirePaticleController* fire = Flames();
    auto* box = Block<WoodBoxController>("Items/Wood", {2, 0});
    // No frame runs between Destroy and the touch, so the box is marked as going but can still be
    // asked whether it burns.
    box->gameObject().Destroy();
    fire->OnParticleHit(box->gameObject(), Touches(box->gameObject(), 2));
    EXPECT_FALSE(box->IsFiring());
}

}  // namespace
}  // namespace game
