// The breakable blocks as shipped: placed anywhere in the map's height and
// dropped, walls and crates land whole and uncracked; a glass pane survives a
// middling drop and shatters when dropped from near the ceiling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/objects/breakable_block.hpp"
#include "block_fixture.hpp"

namespace game {
namespace {

// The map's floor lies 13 units under its ceiling.
constexpr float kMapHeight = 13.0f;

class ShippedBlocksTest : public testing::BlockTest {};

TEST_F(ShippedBlocksTest, DroppedWithinTheMapOnlyGlassFromHighBreaks) {
    struct Case {
        const char* path;
        float drop;  // from the block's bottom to the ground
        bool breaks;
    };
    const Case cases[] = {
        {"Items/Wall", kMapHeight - 2.4f, false},     {"Items/WallHorz", kMapHeight - 0.4f, false},
        {"Items/StoneWall", kMapHeight - 2.4f, false}, {"Items/Wood", kMapHeight - 1.0f, false},
        {"Items/Glass", 6.0f, false},                  {"Items/Glass", kMapHeight - 1.0f, true},
    };
    world.Ground(0);
    std::vector<ry::Ref<ry::GameObject>> dropped;
    float x = -12;
    for (const Case& c : cases) {
        ry::GameObject* go = world.Spawn(c.path, {x, 0});
        ASSERT_NE(go, nullptr) << c.path;
        const ry::Bounds b = go->GetComponent<ry::Collider>()->bounds();
        go->SetPosition({x, c.drop + (go->position().y - b.min.y)});
        go->GetComponent<IGeneralObject>()->EndDrag();  // as the spawner does
        dropped.emplace_back(go);
        x += 4;
    }
    Run(4);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.path) + " dropped " + std::to_string(c.drop));
        EXPECT_EQ(Gone(dropped[i]), c.breaks);
        if (Gone(dropped[i])) continue;
        if (auto* block = dropped[i]->GetComponent<BreakableBlock>()) {
            EXPECT_FLOAT_EQ(block->currentHealthValue(), block->maxHealthValue());
        }
    }
}

// An item with no row in the data is told once each time its block is
// enabled, not once for each of its numbers; the fallbacks stand.
TEST_F(ShippedBlocksTest, AMissingDataRowIsReportedOnceEachTimeTheBlockIsEnabled) {
    const std::pair<const char*, ObjectID> cases[] = {{"Items/Wall", ObjectID::Wall}, {"Items/Wood", ObjectID::Wood}};
    for (const auto& [path, id] : cases) {
        SCOPED_TRACE(path);
        rows.dictDataWeapons.erase(id);
        ry::GameObject* go = world.Spawn(path, {0, 5});
        ASSERT_NE(go, nullptr);
        auto* block = go->GetComponent<BreakableBlock>();
        ASSERT_NE(block, nullptr);
        EXPECT_FLOAT_EQ(block->maxHealthValue(), 100);
        int missing = 0;
        ry::SetLogSink([&](ry::LogLevel level, std::string_view m) {
            missing += level == ry::LogLevel::Error && m.find("dataItems has no row") != std::string_view::npos;
        });
        go->SetActive(false);
        go->SetActive(true);
        ry::SetLogSink(nullptr);
        EXPECT_EQ(missing, 1);
        go->Destroy();
    }
}

}  // namespace
}  // namespace game
