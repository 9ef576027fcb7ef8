// Pieces of a broken block are items of the sandbox: undo takes them back one
// by one, clear-all and leaving the map take them all, a selected wall that
// breaks closes its menus, and a piece lost off the map goes as any item does.

#include <vector>

#include "engine/core/scene.hpp"
#include "game/objects/brickwall_controller.hpp"
#include "game/objects/wood_box_controller.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

class BrokenPiecesTest : public SandboxTest {
protected:
    // A wall placed by tap and broken where it stands; its pieces, as listed.
    std::vector<ry::Ref<ry::GameObject>> PlaceAndBreak(ObjectID id, ry::Vec2 at) {
        Choose(CategoryItemType::Material, id);
        Tap(at);
        ry::GameObject* block = Last();
        EXPECT_NE(block, nullptr);
        if (!block) return {};
        const size_t before = gm->allObjects().size();
        block->GetComponent<IDamage>()->TakeDamage(1e6f, block->position(), SourceTakeDamage::Explosion);
        host->RunFrames(1);
        std::vector<ry::Ref<ry::GameObject>> pieces(gm->allObjects().begin() + static_cast<long>(before),
                                                    gm->allObjects().end());
        return pieces;
    }
    static int Alive(const std::vector<ry::Ref<ry::GameObject>>& list) {
        int n = 0;
        for (const auto& o : list) n += o && !o->IsBeingDestroyed();
        return n;
    }
};

TEST_F(BrokenPiecesTest, UndoTakesThePiecesBackOneByOneAndClearTakesThemAll) {
    auto pieces = PlaceAndBreak(ObjectID::Wall, {-2, 3});
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(Alive(pieces), 8);
    gm->Undo();
    host->RunFrames(1);
    EXPECT_EQ(Alive(pieces), 7);
    EXPECT_FALSE(pieces.back());

    auto planks = PlaceAndBreak(ObjectID::Wood, {2, 3});
    ASSERT_EQ(planks.size(), 6u);
    gm->ClearEverything();
    host->RunFrames(1);
    EXPECT_EQ(Alive(pieces) + Alive(planks), 0);
}

TEST_F(BrokenPiecesTest, LeavingTheMapTakesThePiecesAlong) {
    auto pieces = PlaceAndBreak(ObjectID::StoneWall, {0, 3});
    ASSERT_FALSE(pieces.empty());
    gm->ResetGame();
    host->RunFrames(1);
    EXPECT_EQ(Alive(pieces), 0);
}

TEST_F(BrokenPiecesTest, APieceLostOffTheMapGoesLikeAnyItem) {
    auto pieces = PlaceAndBreak(ObjectID::Wall, {0, 3});
    ASSERT_FALSE(pieces.empty());
    pieces.front()->SetPosition({gm->maxBoundMap().x + 5, 0});
    host->RunFrames(3);
    EXPECT_FALSE(pieces.front());
    EXPECT_EQ(Alive(pieces), static_cast<int>(pieces.size()) - 1);
}

TEST_F(BrokenPiecesTest, ASelectedWallThatBreaksClosesTheMenus) {
    int hides = 0;
    gm->screens().hideMenus = [&] { ++hides; };
    Choose(CategoryItemType::Material, ObjectID::Wall);
    Tap({-3, 3});
    Tap({3, 3});
    host->RunSeconds(1.0);  // both stand on the ground
    ry::GameObject* selected = gm->allObjects()[0].Get();
    ry::GameObject* other = gm->allObjects()[1].Get();
    gm->OpenMenuUnder(Screen(selected->position()));  // as a right click on it
    ASSERT_EQ(gm->objectSelected(), selected);
    hides = 0;  // opening a menu closes the others first
    other->GetComponent<IDamage>()->TakeDamage(1e6f, {}, SourceTakeDamage::Bullet);
    EXPECT_EQ(hides, 0);  // another wall's break leaves the menus alone
    selected->GetComponent<IDamage>()->TakeDamage(1e6f, {}, SourceTakeDamage::Bullet);
    EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace game::testing
