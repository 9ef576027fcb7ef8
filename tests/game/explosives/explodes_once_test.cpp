// Every explosive kind explodes once, however its fuse, a blast, a bullet and
// a direct call arrive together; nothing of it goes off again afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::DamageLog;
using testing::ExplosiveTest;

using ExplodesOnceTest = ExplosiveTest;

TEST_F(ExplodesOnceTest, EveryKindExplodesOnceWhateverSetsItOff) {
    NoGravity();
    // What a kind leaves behind (a cluster bomb's bomblets) is cleared before the next.
    std::vector<ry::Ref<ry::GameObject>> left;
    ItemStandIns::Get().addObjectToList = [&left](ry::GameObject& piece) { left.emplace_back(&piece); };
    for (const char* path : {"Items/Grenade", "Items/TimeBomb", "Items/LandMine", "Items/Bomb", "Items/Tomahawk",
                             "Items/Firework", "Items/ClusterBomb", "Items/MiniClusterBomb", "Items/DroneBomb",
                             "Items/RobotBomb", "Items/PetrolBomb"}) {
        SCOPED_TRACE(path);
        ry::GameObject* go = SimplePool::Spawn(path, {0, 0}, 0);
        ASSERT_NE(go, nullptr);
        auto* explosive = go->GetComponent<BaseExplosiveObject>();
        ASSERT_NE(explosive, nullptr);
        DamageLog* witness = Target({0, 1});
        explosive->Active();
        explosive->TakeDamage(1000, {0, 0.5f}, SourceTakeDamage::Explosion);
        explosive->Explosion();
        explosive->Explosion();
        explosive->TakeDamage(1000, {0, 0.5f}, SourceTakeDamage::Bullet);
        explosive->TakeDamage(1000, {0, 0.5f}, SourceTakeDamage::Explosion);
        Run(6);  // every fuse, chain and engine would have run out by now
        EXPECT_EQ(witness->damage.size(), 1u);
        EXPECT_FALSE(go->activeSelf()) << "back in its pool";
        witness->gameObject().Destroy();
        for (auto& piece : left)
            if (piece) piece->Destroy();
        left.clear();
        Run(0.05);
    }
}

}  // namespace
}  // namespace game
