// A bounded soak of the whole game through the real input path: scripted steps
// on the engine host pick every item the item table offers from the item menu
// (its tab, its button, a tap on the map), then drag, select, delete, undo,
// clear, go home and come back to the next map, round after round. Every frame, every rigid
// body must have a finite position and velocity and lie inside the map (or be
// on its way out of the scene).
//
// The items come from the data: every row of the item table whose item has a
// template and a menu button takes part, so each new item family joins by
// itself. Connectors are drawn from one item to another, or to an open spot
// in the air every other time. After each pass the humans pick up what is in
// reach, join teams and fight on their own.
//
// In ./test the run lasts a minute of game time. For a long soak by hand:
//   RAGYARD_SOAK_SECONDS=14400 build/release/tests/test_game_shell --gtest_filter='SoakTest.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/resources/preference_store.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"
#include "tests/game/shell/shell_fixture.hpp"

namespace game {
namespace {

constexpr double kShortSoakSeconds = 60;  // of game time
// Bodies stay within the map's collider bounds, this much wider on each side
// and below; above they may fly this high before gravity brings them back.
constexpr float kBoundsMargin = 1.0f;
constexpr float kSkyAbove = 40.0f;
constexpr int kSpawnTries = 6;

double SoakSeconds() {
    const char* text = std::getenv("RAGYARD_SOAK_SECONDS");
    if (!text || !*text) return kShortSoakSeconds;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    return (end != text && !*end && std::isfinite(seconds) && seconds > 0) ? seconds : kShortSoakSeconds;
}

std::string Describe(ry::Vec2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

bool Finite(ry::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool BeingRemoved(const ry::GameObject& o) {
    for (const ry::GameObject* at = &o; at; at = at->parent())
        if (at->IsBeingDestroyed()) return true;
    return false;
}

// Looks at every active rigid body each frame; keeps the first problem seen.
class BodyWatch : public ry::Component {
public:
    BodyWatch() : Component(kUpdate) {}
    void Update() override { Check(); }

    void Check() {
        if (!problem.empty()) return;
        if (ry::Time::FrameCount() != frame_) {
            frame_ = ry::Time::FrameCount();
            outside_.swap(outsideNow_);
            outsideNow_.clear();
        }
        ry::Scene& s = scene();
        const GameplayMgr* sandbox = GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
        const bool inMap = sandbox && sandbox->inMap();
        for (int i = 0; i < s.rootCount() && problem.empty(); ++i) {
            for (ry::RigidBody* body : s.root(i)->GetComponentsInChildren<ry::RigidBody>()) {
                const ry::GameObject& o = body->gameObject();
                const ry::Vec2 p = body->position(), v = body->velocity();
                std::string what;
                if (!Finite(p) || !Finite(v) || !std::isfinite(body->angularVelocity()))
                    what = "is not finite";
                else if (inMap && !BeingRemoved(o) && !InsideMap(*sandbox, p) && WasOutside(*body))
                    what = "left the map and was not taken away (bounds " + Describe(sandbox->minBoundMap()) +
                           " to " + Describe(sandbox->maxBoundMap()) + ")";
                if (what.empty()) continue;
                problem = "during " + step + ": body '" + o.name() + "' at " + Describe(p) + " moving " +
                          Describe(v) + " " + what;
                return;
            }
        }
    }

    // A body seen beyond the walls is given one frame for the sandbox to take
    // its item away as lost; still there at the next look, it is a fault.
    bool WasOutside(ry::RigidBody& body) {
        outsideNow_.emplace_back(&body);
        return std::find(outside_.begin(), outside_.end(), &body) != outside_.end();
    }

    static bool InsideMap(const GameplayMgr& sandbox, ry::Vec2 p) {
        return p.x >= sandbox.minBoundMap().x - kBoundsMargin && p.x <= sandbox.maxBoundMap().x + kBoundsMargin &&
               p.y >= sandbox.minBoundMap().y - kBoundsMargin && p.y <= sandbox.maxBoundMap().y + kSkyAbove;
    }

    std::string step = "start-up";
    std::string problem;

private:
    // Bodies seen beyond the walls in the last frame, and in this one.
    std::vector<ry::Ref<ry::RigidBody>> outside_, outsideNow_;
    uint64_t frame_ = 0;
};

// One item as the menu offers it.
struct OfferedItem {
    ObjectID id;
    CategoryItemType category;
    std::string tabPath, buttonPath;
};

class SoakTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        token = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) { OnEvent(e); });
        StartGame();
        ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
        watch = host->scene().CreateObject("body watch")->AddComponent<BodyWatch>();
        runner = std::make_unique<ry::ScenarioRunner>(*host);
    }

    void TearDown() override {
        GameEventLog::OnEvent().Remove(token);
        runner.reset();
        host.reset();
        SimplePool::Clear();
        ShellTest::TearDown();
    }

    void OnEvent(const nlohmann::json& e) {
        const std::string type = e.value("type", "");
        if (type == "itemSpawned" || type == "powerSpawned") ++spawned[e.value("objectID", "")];
        if (type == "itemSpawned" || type == "itemRefused") lastOutcome = type;
    }

    // Plays scripted steps through the host; false (and a failure) when one
    // cannot be played or a body went wrong.
    bool Play(const std::string& what, const std::string& steps) {
        watch->step = what;
        std::string err;
        auto scenario = ry::ParseScenario("[" + steps + "]", what, &err);
        if (!scenario || !runner->Run(*scenario, &err)) {
            ADD_FAILURE() << err;
            return false;
        }
        watch->Check();
        if (watch->problem.empty()) return true;
        ADD_FAILURE() << watch->problem;
        return false;
    }

    static std::string Screen(ry::Vec2 p) {
        return "{\"screen\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]}";
    }
    static std::string World(ry::Vec2 p) {
        return "{\"world\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]}";
    }

    UIGameplay* Ui() const { return hub->uiMgr ? hub->uiMgr->uiGameplay.Get() : nullptr; }
    GameplayMgr* Sandbox() const { return hub->gameplayMgr.Get(); }
    bool OverUI(ry::Vec2 screen) const { return host->ui().Raycast(screen) != nullptr; }

    // Every row of the item table whose item has a template and a menu button.
    std::vector<OfferedItem> OfferedItems() const {
        std::vector<OfferedItem> out;
        UIGameplay* ui = Ui();
        if (!ui) return out;
        const std::vector<std::string> templates = ry::ListTemplatePaths();
        auto hasTemplate = [&](const std::string& path) {
            return std::find(templates.begin(), templates.end(), path) != templates.end();
        };
        for (const auto& category : EnumEntries<CategoryItemType>()) {
            ry::GameObject* tab = ui->TabOf(category.value);
            for (ObjectID id : hub->gameDataMgr->GetWeaponsGroup(category.value)) {
                const DataWeapon row = hub->gameDataMgr->GetDataWeapon(id).value();
                ry::GameObject* button = ui->ButtonOf(id);
                if (!tab || !button || !button->activeSelf() || row.isHideItem) continue;
                if (category.value != CategoryItemType::Tool && !hasTemplate(row.prefabPath)) continue;
                const bool right = UIGameplay::IsRightSide(category.value);
                out.push_back({id, category.value, "UIGameplay/" + tab->name(),
                               std::string("UIGameplay/") + (right ? "containMenuTool/" : "containMenuItem/") +
                                   button->name()});
            }
        }
        return out;
    }

    // Open places on the map, in screen pixels: in the middle of the screen and
    // clear of every menu and button.
    std::vector<ry::Vec2> OpenSpots() const {
        std::vector<ry::Vec2> out;
        const ry::Vec2 size = host->screenSize();
        for (float fy : {0.30f, 0.42f, 0.54f, 0.66f})
            for (float fx = 0.36f; fx <= 0.92f; fx += 0.07f)
                if (const ry::Vec2 p{size.x * fx, size.y * fy}; !OverUI(p)) out.push_back(p);
        return out;
    }
    ry::Vec2 NextSpot() {
        if (spots.empty()) spots = OpenSpots();
        if (spots.empty()) return host->screenSize() * 0.5f;
        return spots[nextSpot++ % spots.size()];
    }

    // Items on the map whose centres a finger can reach (on screen, not under a menu).
    std::vector<ry::GameObject*> ReachableItems() {
        std::vector<ry::GameObject*> out;
        GameplayMgr* sandbox = Sandbox();
        if (!sandbox || !hub->mainCamera) return out;
        host->injector().UseCamera(*hub->mainCamera);
        const ry::Vec2 size = host->screenSize();
        for (auto& entry : sandbox->allObjects()) {
            ry::GameObject* o = entry.Get();
            if (!o || o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
            const ry::Vec2 p = host->injector().WorldToScreen(o->position());
            if (p.x > 0 && p.y > 0 && p.x < size.x && p.y < size.y && !OverUI(p)) out.push_back(o);
        }
        return out;
    }

    bool TimeIsUp() const { return ry::Time::RealTime() >= soakSeconds; }

    // --- the player's moves ---------------------------------------------------------
    bool Choose(const OfferedItem& item) {
        return Play("choosing " + item.buttonPath,
                    "{\"pressUI\": \"" + item.tabPath + "\"}, {\"wait\": 0.3}, {\"pressUI\": \"" + item.buttonPath +
                        "\"}, {\"wait\": 0.2}");
    }

    bool Use(const OfferedItem& item) {
        const std::string name = item.buttonPath;
        if (item.category == CategoryItemType::Tool) {
            // A connector is drawn from one item to another, or to a point in
            // the air; a player picks another pair when the first could not be
            // joined (an item that went off, a point that missed).
            const bool toWorld = ++connections % 2 == 0;
            for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
                std::vector<ry::GameObject*> items = ReachableItems();
                if (items.size() < 2) return true;
                std::shuffle(items.begin(), items.end(), random);
                const std::string to = toWorld ? Screen(NextSpot()) : World(items[1]->position());
                lastOutcome.clear();
                if (!Play("connecting with " + name, "{\"drag\": {\"from\": " + World(items[0]->position()) +
                                                         ", \"to\": " + to + "}, \"seconds\": 0.4}, {\"wait\": 0.5}"))
                    return false;
                if (lastOutcome == "itemSpawned") break;
            }
            return true;
        }
        if (item.category == CategoryItemType::Power) {
            // The power menu opens over part of the map: a player touches beside it.
            ry::Vec2 spot = NextSpot();
            for (size_t tries = 0; OverUI(spot) && tries < spots.size(); ++tries) spot = NextSpot();
            return Play("using " + name, "{\"press\": " + Screen(spot) +
                                             "}, {\"wait\": 0.8}, {\"release\": {}}, {\"wait\": 0.3}");
        }
        // A tap spawns; a player taps somewhere else when the place is taken,
        // and with a crowded map goes on looking round every open spot.
        if (spots.empty()) spots = OpenSpots();
        const size_t tries = std::max(static_cast<size_t>(kSpawnTries), spots.size());
        for (size_t attempt = 0; attempt < tries; ++attempt) {
            lastOutcome.clear();
            if (!Play("placing " + name, "{\"tap\": " + Screen(NextSpot()) + "}, {\"wait\": 0.4}")) return false;
            if (lastOutcome == "itemSpawned") break;  // refused, or the tap landed on an item
        }
        return true;
    }

    // Every human picks up what is in reach, joins a team (or none) and
    // fights on its own for the rest of the round.
    void ArmTheHumans() {
        GameplayMgr* sandbox = Sandbox();
        if (!sandbox) return;
        int n = 0;
        for (auto& entry : sandbox->livingObjects()) {
            ry::GameObject* o = entry.Get();
            auto* part = o && !o->IsBeingDestroyed() ? o->GetComponent<BaseBodyPartController>() : nullptr;
            if (!part) continue;
            part->Active();
            part->SetHumanTeam(static_cast<TeamLivingType>(n++ % 4));
            part->AutoAttack(true);
        }
    }

    bool DragSomething() {
        std::vector<ry::GameObject*> items = ReachableItems();
        if (items.empty()) return true;
        ry::GameObject* item = items[random() % items.size()];
        return Play("dragging '" + item->name() + "'", "{\"drag\": {\"from\": " + World(item->position()) +
                                                           ", \"to\": " + Screen(NextSpot()) +
                                                           "}, \"seconds\": 0.5}, {\"wait\": 0.8}");
    }

    // A double tap selects an item; Delete removes it; Ctrl+Z brings it back.
    bool SelectDeleteUndo() {
        std::vector<ry::GameObject*> items = ReachableItems();
        if (items.empty()) return true;
        const std::string at = World(items[random() % items.size()]->position());
        return Play("selecting and deleting one item", "{\"tap\": " + at + "}, {\"tap\": " + at +
                                                           "}, {\"wait\": 0.3}, {\"key\": \"Delete\"}, {\"wait\": 0.3}") &&
               Play("undoing", "{\"key\": \"Z\", \"ctrl\": true}, {\"wait\": 0.3}, {\"key\": \"Z\", \"ctrl\": true}, "
                               "{\"wait\": 0.5}");
    }

    // A long press in the open starts a rectangle; everything inside goes.
    bool SelectAreaAndDelete() {
        const ry::Vec2 size = host->screenSize();
        const ry::Vec2 from{size.x * 0.34f, size.y * 0.22f}, to{size.x * 0.97f, size.y * 0.84f};
        if (OverUI(from)) return true;
        return Play("selecting an area and deleting it", "{\"press\": " + Screen(from) +
                                                             "}, {\"wait\": 0.7}, {\"move\": " + Screen(to) +
                                                             ", \"seconds\": 0.4}, {\"release\": {}}, {\"wait\": 0.3}, "
                                                             "{\"key\": \"Delete\"}, {\"wait\": 0.5}");
    }

    // Home by the button or by Escape and the settings popup's home button, then the next map.
    bool ClearHomeAndBack(int round) {
        const std::string leave = round % 2 ? "{\"pressUI\": \"UIGameplay/bt_home\"}"
                                            : "{\"key\": \"Escape\"}, {\"wait\": 0.3}, "
                                              "{\"pressUI\": \"CanvasPopupGameplay/bt_quit\"}";
        if (!Play("clearing", "{\"pressUI\": \"UIGameplay/bt_clearAll\"}, {\"wait\": 0.5}") ||
            !Play("going home", leave + ", {\"wait\": 1}"))
            return false;
        std::string map;
        if (ry::GameObject* home = host->scene().Find("UIHome"))
            if (ry::GameObject* maps = home->FindRecursive("containMap"); maps && maps->childCount() > 0)
                map = "{\"pressUI\": \"UIHome/containMap/" + maps->child((round + 1) % maps->childCount())->name() +
                      "\"}, {\"wait\": 0.3}, ";
        return Play("coming back", map + "{\"pressUI\": \"CanvasHome/UIHome/bt_play\"}, {\"wait\": 1}");
    }

    BodyWatch* watch = nullptr;
    std::unique_ptr<ry::ScenarioRunner> runner;
    ry::EventToken token = 0;
    std::map<std::string, int> spawned;
    std::string lastOutcome;
    std::vector<ry::Vec2> spots;
    size_t nextSpot = 0;
    int connections = 0;
    std::minstd_rand random{20240601};
    double soakSeconds = SoakSeconds();
};

TEST_F(SoakTest, EveryItemThroughTheMenuThenDragSelectDeleteUndoClearHomeAndBack) {
    ASSERT_TRUE(Play("opening the map", R"({"wait": 4}, {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1})"));
    const std::vector<OfferedItem> offered = OfferedItems();
    ASSERT_FALSE(offered.empty()) << "the item table offers nothing to spawn";

    int rounds = 0;
    while (!TimeIsUp()) {
        for (const OfferedItem& item : offered)
            if (!Choose(item) || !Use(item)) return;
        ArmTheHumans();
        if (!DragSomething() || !SelectDeleteUndo() || !DragSomething() || !SelectAreaAndDelete()) return;
        if (!ClearHomeAndBack(rounds)) return;
        ++rounds;
    }
    EXPECT_GE(rounds, 1);
    for (const OfferedItem& item : offered)
        EXPECT_GE(spawned[EnumToString(item.id)], 1) << item.buttonPath << " never came into the map";
}

}  // namespace
}  // namespace game
