// The whole game frame (input, UI, sandbox, item components, physics, tweens,
// routines; no drawing) with N material items resting on the field map, against
// a raw Box2D world stepping the same number of boxes on a ground edge, measured
// in the same run. One physics step per frame on both sides (0.02 s frames).
//
//   game_frame_bench [--quick]

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr game::ObjectID kItems[] = {game::ObjectID::Wood, game::ObjectID::BrickCube, game::ObjectID::Steel,
                                     game::ObjectID::Glass};

constexpr int kFallFrames = 100;  // two seconds of dropping and piling up

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Positions in the air above the field map, a grid that never overlaps.
ry::Vec2 Slot(int i) { return {-15.0f + 1.3f * static_cast<float>(i % 24), 0.5f + 1.6f * static_cast<float>(i / 24)}; }

struct Timing {
    double falling;  // ms per frame while the items drop and pile up
    double resting;  // ms per frame once the pile sleeps
};

Timing GameFrameMs(int items, int frames) {
    const std::string data = (std::filesystem::temp_directory_path() / "ragyard_game_frame_bench").string();
    std::filesystem::remove_all(data);
    ry::EngineHost host({.headless = true, .frameSeconds = 0.02, .offline = true, .dataDir = data, .audio = false});
    game::GameMgr* hub = game::BuildFirstScene(host);
    host.RunSeconds(3.6);
    hub->sceneMgr->LoadGameplay();
    host.RunFrames(2);
    game::GameplayMgr& sandbox = *hub->gameplayMgr;
    for (int i = 0; i < items; ++i) {
        sandbox.ClickItem(game::CategoryItemType::Material, kItems[i % 4]);
        sandbox.SpawnItemAtPos(Slot(i));
    }
    Timing t{};
    auto t0 = Clock::now();
    host.RunFrames(kFallFrames);
    t.falling = Ms(Clock::now() - t0) / kFallFrames;
    host.RunSeconds(3);  // let the pile settle
    t0 = Clock::now();
    host.RunFrames(frames);
    t.resting = Ms(Clock::now() - t0) / frames;
    return t;
}

Timing RawBox2dStepMs(int items, int frames) {
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided({-18, -3.5f}, {18, -3.5f});
    ground->CreateFixture(&edge, 0);
    for (int i = 0; i < items; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const ry::Vec2 p = Slot(i);
        def.position = {p.x, p.y};
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        world.CreateBody(&def)->CreateFixture(&box, 1.0f);
    }
    Timing t{};
    auto t0 = Clock::now();
    for (int i = 0; i < kFallFrames; ++i) world.Step(0.02f, 8, 3);
    t.falling = Ms(Clock::now() - t0) / kFallFrames;
    for (int i = 0; i < 150; ++i) world.Step(0.02f, 8, 3);
    t0 = Clock::now();
    for (int i = 0; i < frames; ++i) world.Step(0.02f, 8, 3);
    t.resting = Ms(Clock::now() - t0) / frames;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int frames = quick ? 30 : 300;
    ry::SetLogSink([](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(line.size()), line.data());
    });
    std::printf("game frame (no drawing) with N material items vs raw Box2D step of N boxes, %d frames\n", frames);
    std::printf("(falling: the first 2 s after spawning; resting: 3 s later — a pile of tall pieces may still be awake)\n");
    std::printf("items   falling: game ms  raw ms  ratio   resting: game ms  raw ms   share of a 90 fps frame (falling)\n");
    for (int n : {25, 100, 200}) {
        const Timing game = GameFrameMs(n, frames);
        const Timing raw = RawBox2dStepMs(n, frames);
        std::printf("%5d            %7.3f  %6.3f  %5.2f            %7.3f  %6.3f   %5.1f %%\n", n, game.falling,
                    raw.falling, game.falling / raw.falling, game.resting, raw.resting,
                    game.falling / (1000.0 / 90.0) * 100);
    }
    return 0;
}
