// What a player does with the new items, played through the scenario runner
// on the real game with the real tomato human: an ice sword dropped from the
// menu onto the human's head hurts it, and a grenade placed beside the human
// and set off with the Active action explodes once, hurts it and pushes it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/simple_pool.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/game/shell/shell_fixture.hpp"

namespace game {
namespace {

// Plays the game through JSON steps: a test writes them as text, Play parses and runs them on the
// host, and the test then reads the outcome from the sandbox and the human. SetUp goes from the
// home screen into the sandbox and places one human, which the tests use as victim or as landmark.
// Positions known only at run time are turned into JSON by World and spliced between the raw
// string pieces. The runner is built on the host, so it has to be created after the host and
// released before it.
class PlayerPathTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterScenarioSteps();  // "operation": the action menu's buttons
        StartGame();
        ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
        runner = std::make_unique<ry::ScenarioRunner>(*host);
        ASSERT_TRUE(Play(R"({"wait": 4}, {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
                           {"pressUI": "UIGameplay/containTabItem/tabLive"}, {"wait": 0.4},
                           {"pressUI": "UIGameplay/TomatoMan"}, {"wait": 0.3},
                           {"tap": {"world": [0, 1]}}, {"wait": 3})"));
        // Also guards the front() call below, which is undefined on an empty list.
        ASSERT_EQ(hub->gameplayMgr->livingObjects().size(), 1u);
        human = hub->gameplayMgr->livingObjects().front()->GetComponent<HumanController>();
        ASSERT_NE(human, nullptr);
    }

    void TearDown() override {
        // The order matters: the runner refers to the host, and the pools are emptied only after
        // the host and its scenes are gone.
        runner.reset();
        host.reset();
        SimplePool::Clear();
        ShellTest::TearDown();
    }

    // Takes a bare comma-separated list of steps and adds the array brackets itself. A parse error
    // and a failed step end up in the same message. ADD_FAILURE records it without stopping the
    // test, so callers wrap the call in ASSERT_TRUE.
    bool Play(const std::string& steps) {
        std::string error;
        auto scenario = ry::ParseScenario("[" + steps + "]", "player.json", &error);
        if (!scenario || !runner->Run(*scenario, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return true;
    }

    // std::to_string writes six decimals and no exponent, so {0.8, 0} becomes {"world": [0.800000,
    // 0.000000]}, which is valid JSON.
    static std::string World(ry::Vec2 p) {
        return "{\"world\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]}";
    }

    int CountOnMap(ObjectID id) const { return hub->gameplayMgr->CountObjectInMap(id); }

    std::unique_ptr<ry::ScenarioRunner> runner;
    HumanController* human = nullptr;
};

TEST_F(PlayerPathTest, AnIceSwordDroppedOnAHumansHeadHurtsIt) {
    const float before = human->Health();
    // This is the position of the human's root object; the tap adds 1.6 to it so that the sword
    // starts above the body and falls.
    const ry::Vec2 head = human->gameObject().position();
    ASSERT_TRUE(Play(R"({"pressUI": "UIGameplay/containTabItem/tabStabbing"}, {"wait": 0.4},
                       {"pressUI": "UIGameplay/IceSword"}, {"wait": 0.3},
                       {"tap": )" + World(head + ry::Vec2{0, 1.6f}) + R"(}, {"wait": 1.5})"));
    EXPECT_EQ(CountOnMap(ObjectID::IceSword), 1);
    EXPECT_LE(human->Health(), before - 50) << "the blade's damage reached the human";
}

TEST_F(PlayerPathTest, AGrenadeSetOffBesideAHumanExplodesOnceHurtsAndThrowsIt) {
    const float before = human->Health();
    // The throw is measured on this one body part, read here and again after the blast.
    const ry::Vec2 feet = human->gameObject().FindRecursive("LowerBody")->position();
    // A sideways offset of 0.8 is well inside the grenade's radius of 3, so the human gets a good
    // share of both damage and push.
    const ry::Vec2 spot = feet + ry::Vec2{0.8f, 0};
    ASSERT_TRUE(Play(R"({"pressUI": "UIGameplay/containTabItem/tabExplosive"}, {"wait": 0.4},
                       {"pressUI": "UIGameplay/Grenade"}, {"wait": 0.3},
                       {"tap": )" + World(spot) + R"(}, {"wait": 1})"));
    ASSERT_EQ(CountOnMap(ObjectID::Grenade), 1);
    ry::GameObject* grenade = nullptr;
    // The name search keeps the last match; the count of one just checked makes that the only
    // grenade. Entries can be null, hence the test before the name is read.
    for (auto& entry : hub->gameplayMgr->allObjects())
        if (entry && entry->name().find("Grenade") != std::string::npos) grenade = entry.Get();
    ASSERT_NE(grenade, nullptr);
    // Read after the one-second wait, because the grenade may have dropped from where it was
    // tapped. Both presses use this point: the second comes 0.5 s into a fuse of more than 1.1 s,
    // while the grenade is still there.
    const std::string at = World(grenade->position());
    ASSERT_TRUE(Play(R"({"operation": "active", "at": )" + at + R"(}, {"wait": 0.5},
                       {"operation": "active", "at": )" + at + R"(}, {"wait": 1.5})"));
    EXPECT_EQ(CountOnMap(ObjectID::Grenade), 0) << "it exploded and left the map";
    EXPECT_LT(human->Health(), before) << "the blast hurt the human";
    EXPECT_GT(ry::Distance(human->gameObject().FindRecursive("LowerBody")->position(), feet), 0.3f)
        << "and threw it";
}

// Every Stabbing and Explosive item comes out of its menu where the player
// taps and is listed by the snapshot step.
TEST_F(PlayerPathTest, EveryNewItemIsPlacedFromItsMenuAndShowsInTheSnapshot) {
    // The id serves twice: as the name of the menu button to press and as the objectID expected in
    // the snapshot.
    struct Item {
        const char* tab;
        const char* id;
    };
    const Item items[] = {
        {"tabStabbing", "Knife"},        {"tabStabbing", "Katana"},        {"tabStabbing", "Pike"},
        {"tabStabbing", "Axe"},          {"tabStabbing", "LightSaberBlue"}, {"tabStabbing", "LightSaberRed"},
        {"tabStabbing", "IceSword"},     {"tabStabbing", "Trident"},       {"tabStabbing", "BaseballBat"},
        {"tabExplosive", "Grenade"},     {"tabExplosive", "TimeBomb"},     {"tabExplosive", "LandMine"},
        {"tabExplosive", "Bomb"},        {"tabExplosive", "Tomahawk"},     {"tabExplosive", "Firework"},
    };
    nlohmann::json listed;
    // The snapshot arrives as an event, so its items are copied out here for the checks after the
    // run; other event types are ignored.
    const ry::EventToken token = GameEventLog::OnEvent().Add([&](const nlohmann::json& e) {
        if (e.value("type", "") == "snapshot") listed = e.at("items");
    });
    // Open places right of the human, clear of the menu: two rows of eight.
    int spot = 0;
    for (const Item& item : items) {
        // The integer division picks the row and the remainder the column: the tenth item, spot 9,
        // goes to x = 1.2 + 1 = 2.2 and y = 2 + 2 = 4.
        const ry::Vec2 at{1.2f + 1.0f * static_cast<float>(spot % 8), 2.0f + 2.0f * static_cast<float>(spot / 8)};
        ++spot;
        SCOPED_TRACE(item.id);
        ASSERT_TRUE(Play(std::string(R"({"pressUI": "UIGameplay/containTabItem/)") + item.tab +
                         R"("}, {"wait": 0.3}, {"pressUI": "UIGameplay/)" + item.id + R"("}, {"wait": 0.2},
                           {"tap": )" + World(at) + R"(}, {"wait": 0.3})"));
    }
    ASSERT_TRUE(Play(R"({"wait": 0.5}, {"snapshot": {}})"));
    GameEventLog::OnEvent().Remove(token);
    for (const Item& item : items) {
        int found = 0;
        // An entry without an objectID counts as no match. The sum must be exactly one: zero means
        // the item was not placed or not listed, two that it appeared twice.
        for (const nlohmann::json& entry : listed) found += entry.value("objectID", "") == item.id;
        EXPECT_EQ(found, 1) << item.id;
    }
}

}  // namespace
}  // namespace game
