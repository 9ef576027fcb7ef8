// The whole game frame (input, UI, sandbox, item components, physics, tweens,
// routines; no drawing) on the gameplay screen with N material items on the
// field map, against a bare Box2D copy of the game's own physics world (same
// bodies, shapes, masses, filters, joints and sleep settings, taken right after
// the items are spawned) stepped alone, measured in the same run.
//
// Frames are the game's 1/60 s frames: the physics steps at 0.02 s from the
// accumulated time, so some frames step once and some not at all. The copy is
// stepped exactly as often, with the same step length and iteration counts, in
// each frame; the two take turns every 30 frames so that both run under the
// same machine load. Three phases:
//   falling  the first 2 s after spawning: items drop and pile up;
//   moving   3 s of gravity swinging sideways each second: the whole pile slides;
//   resting  once every body sleeps (both worlds): nothing moves.
// A second table gives heap allocations per frame in each phase: C++ ones (ours
// and the standard library's; the figure the allocation test holds at zero) and
// every malloc of the process (Box2D's scratch-stack overflow shows there, and in
// the copy's column).
//
// A last table: 20 grenades going off at once among 13 humans and 300 items,
// the frames after the blasts against the same scene, built the same way,
// whose grenades stay quiet. And a firefight: a minigun and four AK-47s held on
// the trigger into 13 humans and 300 items against the same scene's triggers
// released. And vehicles: a motorbike, a jeep, a pickup truck and a tank driving
// into a pile of crates and bricks, against the same scene with the engines off.
// And ten brick walls bursting at once under grenades against the same walls
// left standing beside their quiet grenades. And both in one scene: the ten
// walls burst while the four vehicles drive at them and over their pieces,
// against the same scene with the grenades quiet and the engines off.
//
//   game_frame_bench [--quick]

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/box2d_world_copy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/engine_host.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/mechanics/base_vehicle_controller.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "tests/support/counting_allocator.hpp"

// Every malloc of the process, Box2D's and SDL's included. Sanitizer builds own
// malloc themselves; there the column reads n/a.
#if defined(__SANITIZE_ADDRESS__)
namespace {
constexpr bool kCountsMalloc = false;
size_t MallocCount() { return 0; }
}  // namespace
#else
extern "C" void* __libc_malloc(size_t size);
namespace {
constexpr bool kCountsMalloc = true;
std::atomic<size_t> g_mallocs{0};
size_t MallocCount() { return g_mallocs.load(std::memory_order_relaxed); }
}  // namespace
extern "C" void* malloc(size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr game::ObjectID kItems[] = {game::ObjectID::Wood, game::ObjectID::BrickCube, game::ObjectID::Steel,
                                     game::ObjectID::Glass};
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kSideways = 5.0f;       // m/s² of sideways gravity while moving
constexpr double kMaxSettleSeconds = 30;
constexpr int kTurnFrames = 30;  // frames per turn when game and copy take turns

// Positions in the air above the field map, a grid that never overlaps.
ry::Vec2 Slot(int i) { return {-15.0f + 1.3f * static_cast<float>(i % 24), 0.5f + 1.6f * static_cast<float>(i / 24)}; }

// Gravity a phase sets at the start of frame `frame`, if any.
using GravityAt = bool (*)(int frame, b2Vec2& gravity);
bool NoChange(int, b2Vec2&) { return false; }
bool Swing(int frame, b2Vec2& g) {
    if (frame % 60 != 0) return false;
    g = {(frame / 60) % 2 == 0 ? kSideways : -kSideways, -9.81f};
    return true;
}

struct Phase {
    const char* name;
    int frames;
    GravityAt gravity;
};

struct Figures {
    double gameMs = 0, rawMs = 0;        // per frame
    double newPerFrame = 0;              // C++ allocations, game
    double mallocPerFrame = 0;           // every malloc, game
    double rawMallocPerFrame = 0;        // every malloc, the bare copy
    std::vector<int> steps;              // physics steps the game took in each frame
};

int Steps(const Figures& f) {
    int n = 0;
    for (int s : f.steps) n += s;
    return n;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int AwakeBodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) n += b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake();
    return n;
}

void WakeAll(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

class Run {
public:
    explicit Run(int items)
        : data_((std::filesystem::temp_directory_path() / "ragyard_game_frame_bench").string()),
          host_(Options(data_)) {
        hub_ = game::BuildFirstScene(host_);
        host_.RunSeconds(3.6);  // the home screen is up
        hub_->sceneMgr->LoadGameplay();
        host_.RunFrames(2);
        game::GameplayMgr& sandbox = *hub_->gameplayMgr;
        for (int i = 0; i < items; ++i) {
            sandbox.ClickItem(game::CategoryItemType::Material, kItems[i % 4]);
            sandbox.SpawnItemAtPos(Slot(i));
        }
        spawned_ = static_cast<int>(sandbox.allObjects().size());
        ry::PhysicsWorld& physics = host_.physics();
        physics.SyncTransforms();
        copy_ = bench::CopyWorld(
            physics.b2world(),
            [](b2Fixture* f) {
                auto* c = reinterpret_cast<const ry::Collider*>(f->GetUserData().pointer);
                return c ? c->physicsLayer() : 0;
            },
            [](int a, int b) { return ry::Layers::Collide(a, b); });
    }

    int spawned() const { return spawned_; }
    int skippedJoints() const { return copy_.skippedJoints; }

    // Game frames and the copy's steps in turns of kTurnFrames, so that both
    // see the same machine load.
    Figures Measure(const Phase& phase) {
        Figures f;
        f.steps.reserve(static_cast<size_t>(phase.frames));
        ry::PhysicsWorld& physics = host_.physics();
        Clock::duration game{}, raw{};
        size_t news = 0, mallocs = 0, rawMallocs = 0;
        for (int start = 0; start < phase.frames; start += kTurnFrames) {
            const int end = std::min(phase.frames, start + kTurnFrames);
            const size_t news0 = counting_allocator::Count(), mallocs0 = MallocCount();
            auto t0 = Clock::now();
            for (int i = start; i < end; ++i) {
                b2Vec2 g(0, 0);
                if (phase.gravity(i, g)) physics.SetGravity({g.x, g.y});
                const uint64_t before = physics.stepCount();
                host_.Frame();
                f.steps.push_back(static_cast<int>(physics.stepCount() - before));
            }
            game += Clock::now() - t0;
            news += counting_allocator::Count() - news0;
            mallocs += MallocCount() - mallocs0;
            const size_t raw0 = MallocCount();
            t0 = Clock::now();
            StepCopy(phase, f.steps, start, end);
            raw += Clock::now() - t0;
            rawMallocs += MallocCount() - raw0;
        }
        f.gameMs = Ms(game) / phase.frames;
        f.rawMs = Ms(raw) / phase.frames;
        f.newPerFrame = static_cast<double>(news) / phase.frames;
        f.mallocPerFrame = static_cast<double>(mallocs) / phase.frames;
        f.rawMallocPerFrame = static_cast<double>(rawMallocs) / phase.frames;
        return f;
    }

    // Frames until every body of both worlds sleeps (or the limit); false at the limit.
    bool Settle() {
        ry::PhysicsWorld& physics = host_.physics();
        const int limit = static_cast<int>(kMaxSettleSeconds / kFrameSeconds);
        for (int i = 0; i < limit; ++i) {
            if (AwakeBodies(physics.b2world()) == 0 && AwakeBodies(*copy_.world) == 0) return true;
            const uint64_t before = physics.stepCount();
            host_.Frame();
            const std::vector<int> steps{static_cast<int>(physics.stepCount() - before)};
            StepCopy({"settle", 1, NoChange}, steps, 0, 1);
        }
        return false;
    }

    void EndSwing() {
        host_.physics().SetGravity({0, -9.81f});
        copy_.world->SetGravity({0, -9.81f});
        WakeAll(*copy_.world);
    }

    int awakeGame() { return AwakeBodies(host_.physics().b2world()); }
    int awakeCopy() { return AwakeBodies(*copy_.world); }

private:
    static ry::EngineHostOptions Options(const std::string& data) {
        std::filesystem::remove_all(data);
        return {.headless = true, .frameSeconds = kFrameSeconds, .offline = true, .dataDir = data, .audio = false};
    }

    // The copy's share of frames [start, end) of a phase: as many steps as the game took.
    void StepCopy(const Phase& phase, const std::vector<int>& steps, int start, int end) {
        const ry::PhysicsWorld& physics = host_.physics();
        const float dt = physics.lastStepDt();
        b2World& world = *copy_.world;
        for (int i = start; i < end; ++i) {
            b2Vec2 g(0, 0);
            if (phase.gravity(i, g)) {
                world.SetGravity(g);
                WakeAll(world);
            }
            for (int s = 0; s < steps[static_cast<size_t>(i)]; ++s)
                world.Step(dt, physics.velocityIterations, physics.positionIterations);
        }
    }

    std::string data_;
    ry::EngineHost host_;
    game::GameMgr* hub_ = nullptr;
    bench::WorldCopy copy_;
    int spawned_ = 0;
};

struct Row {
    int items = 0, spawned = 0;
    Figures falling, moving, resting;
    bool settled = false;
    int awakeGame = 0, awakeCopy = 0, skippedJoints = 0;
};

Row Measure(int items, int restingFrames) {
    Row row;
    row.items = items;
    Run run(items);
    row.spawned = run.spawned();
    row.skippedJoints = run.skippedJoints();
    row.falling = run.Measure({"falling", 120, NoChange});
    row.moving = run.Measure({"moving", 180, Swing});
    run.EndSwing();
    row.settled = run.Settle();
    row.resting = run.Measure({"resting", restingFrames, NoChange});
    row.awakeGame = run.awakeGame();
    row.awakeCopy = run.awakeCopy();
    return row;
}

void PrintTimes(const std::vector<Row>& rows) {
    std::printf("\nms per frame (game / bare copy = ratio)\n");
    std::printf("items     falling                     moving                      resting\n");
    for (const Row& r : rows) {
        auto cell = [](const Figures& f) {
            std::printf("  %7.4f / %7.4f = %5.2fx", f.gameMs, f.rawMs, f.rawMs > 0 ? f.gameMs / f.rawMs : 0.0);
        };
        std::printf("%5d", r.items);
        cell(r.falling);
        cell(r.moving);
        cell(r.resting);
        std::printf("\n");
    }
}

void PrintAllocations(const std::vector<Row>& rows) {
    std::printf("\nheap allocations per frame: C++ (game) | every malloc (game / bare copy)\n");
    std::printf("items     falling                  moving                   resting\n");
    for (const Row& r : rows) {
        auto cell = [](const Figures& f) {
            if (kCountsMalloc)
                std::printf("  %6.2f | %6.2f / %5.2f", f.newPerFrame, f.mallocPerFrame, f.rawMallocPerFrame);
            else
                std::printf("  %6.2f |    n/a /   n/a", f.newPerFrame);
        };
        std::printf("%5d", r.items);
        cell(r.falling);
        cell(r.moving);
        cell(r.resting);
        std::printf("\n");
    }
}

// --- scenes of their own ----------------------------------------------------------------

// Headless options over a player data folder of the given name, emptied first.
ry::EngineHostOptions FreshHeadless(const char* folder) {
    const std::string data = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::remove_all(data);
    return {.headless = true, .frameSeconds = kFrameSeconds, .offline = true, .dataDir = data, .audio = false};
}

// From the home screen to the gameplay screen on the field map.
game::GameplayMgr& OpenGameplay(ry::EngineHost& host) {
    game::GameMgr* hub = game::BuildFirstScene(host);
    host.RunSeconds(3.6);  // the home screen is up
    hub->sceneMgr->LoadGameplay();
    host.RunFrames(2);
    return *hub->gameplayMgr;
}

// The item placed from the menu, or null when the place was refused.
ry::GameObject* Place(game::GameplayMgr& sandbox, game::CategoryItemType c, game::ObjectID id, ry::Vec2 at) {
    const size_t before = sandbox.allObjects().size();
    sandbox.ClickItem(c, id);
    sandbox.SpawnItemAtPos(at);
    return sandbox.allObjects().size() > before ? sandbox.allObjects().back().Get() : nullptr;
}

// --- blasts among a crowd ------------------------------------------------------------

constexpr int kBlastHumans = 13;
constexpr int kBlastItems = 300;
constexpr int kBlastGrenades = 20;

struct BlastFigures {
    double ms = 0;           // per frame after the moment of the blasts
    double newPerFrame = 0;  // C++ allocations per frame over the same frames
    int alive = 0;           // grenades left when the frames end
    int humans = 0, items = 0, grenades = 0;  // as spawned
};

// A close grid filling the field map from the ground up: 33 to a row.
ry::Vec2 CrowdSlot(int i) { return {-16.8f + 1.05f * static_cast<float>(i % 33), -1.4f + 1.05f * static_cast<float>(i / 33)}; }

// 13 humans, 300 items and 20 grenades on the field map, settled; then, with
// `explode`, every grenade goes off in one frame; then `frames` frames are timed.
BlastFigures MeasureBlasts(bool explode, int frames) {
    ry::EngineHost host(FreshHeadless("ragyard_game_frame_bench_blasts"));
    game::GameplayMgr& sandbox = OpenGameplay(host);
    // The humans stand in a row over the pile, under the ceiling, and drop onto it.
    for (int i = 0; i < kBlastHumans; ++i)
        Place(sandbox, game::CategoryItemType::Living, game::ObjectID::TomatoMan, {-15.6f + 2.6f * static_cast<float>(i), 8.4f});
    std::vector<ry::Ref<ry::GameObject>> grenades;
    for (int i = 0, g = 0; i < kBlastItems + kBlastGrenades; ++i) {
        const ry::Vec2 at = CrowdSlot(i);
        if (i % 16 == 7 && g < kBlastGrenades) {
            grenades.emplace_back(Place(sandbox, game::CategoryItemType::Explosive, game::ObjectID::Grenade, at));
            ++g;
        } else {
            // Crates and bricks: the tall steel and glass would stand in their neighbours' places.
            Place(sandbox, game::CategoryItemType::Material, i % 2 ? game::ObjectID::BrickCube : game::ObjectID::Wood, at);
        }
    }
    BlastFigures f;
    f.humans = static_cast<int>(sandbox.livingObjects().size());
    for (auto& g : grenades) f.grenades += g != nullptr;
    f.items = static_cast<int>(sandbox.allObjects().size()) - f.humans - f.grenades;
    host.RunSeconds(6);  // the pile settles and the humans land on it
    if (explode) {
        for (auto& g : grenades)
            if (auto* grenade = g ? g->GetComponent<game::GrenadeController>() : nullptr) grenade->Explosion();
    }
    const size_t news0 = counting_allocator::Count();
    const auto t0 = Clock::now();
    host.RunFrames(frames);
    f.ms = Ms(Clock::now() - t0) / frames;
    f.newPerFrame = static_cast<double>(counting_allocator::Count() - news0) / frames;
    for (auto& g : grenades) f.alive += g && !g->IsBeingDestroyed();
    return f;
}

void PrintBlasts(int frames) {
    // Quiet and loud scenes in turns, twice, keeping each one's faster run.
    BlastFigures quiet, loud;
    for (int round = 0; round < 2; ++round) {
        const BlastFigures q = MeasureBlasts(false, frames), l = MeasureBlasts(true, frames);
        if (round == 0 || q.ms < quiet.ms) quiet = q;
        if (round == 0 || l.ms < loud.ms) loud = l;
    }
    std::printf("\n%d grenades at once among %d humans and %d items (%d, %d and %d spawned), %d frames after the blasts\n",
                kBlastGrenades, kBlastHumans, kBlastItems, loud.grenades, loud.humans, loud.items, frames);
    std::printf("ms per frame: with blasts %.4f / without %.4f = %.2fx; C++ allocations per frame %.2f / %.2f;"
                " grenades left %d / %d\n",
                loud.ms, quiet.ms, quiet.ms > 0 ? loud.ms / quiet.ms : 0.0, loud.newPerFrame, quiet.newPerFrame,
                loud.alive, quiet.alive);
}

// --- brick walls bursting under grenades -----------------------------------------------

constexpr int kWalls = 10;

struct WallFigures {
    double ms = 0;                // per frame after the blasts
    double newPerFrame = 0;       // C++ allocations per frame over the same frames
    double settledMs = 0;           // per frame once the debris lies still
    double settledNewPerFrame = 0;  // C++ allocations per frame then
    int walls = 0, broken = 0, items = 0;  // as spawned; walls gone; items listed at the end
};

// Ten brick walls standing in a row on the field map, a grenade at the foot of
// each; with `explode` every grenade goes off in one frame. Then `frames`
// frames are timed, and, once the debris rests, as many again for allocations.
WallFigures MeasureWalls(bool explode, int frames) {
    ry::EngineHost host(FreshHeadless("ragyard_game_frame_bench_walls"));
    game::GameplayMgr& sandbox = OpenGameplay(host);
    std::vector<ry::Ref<ry::GameObject>> walls;
    for (int i = 0; i < kWalls; ++i) {
        sandbox.ClickItem(game::CategoryItemType::Material, game::ObjectID::Wall);
        sandbox.SpawnItemAtPos({-13.0f + 2.6f * static_cast<float>(i), 0.0f});
        if (!sandbox.allObjects().empty()) walls.push_back(sandbox.allObjects().back());
    }
    host.RunSeconds(3);  // the walls land and stand
    std::vector<ry::Ref<ry::GameObject>> grenades;
    for (auto& w : walls) {
        if (!w) continue;
        if (ry::GameObject* g = Place(sandbox, game::CategoryItemType::Explosive, game::ObjectID::Grenade,
                                      w->position() + ry::Vec2{0.45f, -1.0f}))
            grenades.emplace_back(g);
    }
    host.RunSeconds(2);
    WallFigures f;
    f.walls = static_cast<int>(walls.size());
    if (explode)
        for (auto& g : grenades)
            if (auto* grenade = g ? g->GetComponent<game::GrenadeController>() : nullptr) grenade->Explosion();
    size_t news0 = counting_allocator::Count();
    const auto t0 = Clock::now();
    host.RunFrames(frames);
    f.ms = Ms(Clock::now() - t0) / frames;
    f.newPerFrame = static_cast<double>(counting_allocator::Count() - news0) / frames;
    host.RunSeconds(8);  // the pieces come to rest
    news0 = counting_allocator::Count();
    const auto t1 = Clock::now();
    host.RunFrames(frames);
    f.settledMs = Ms(Clock::now() - t1) / frames;
    f.settledNewPerFrame = static_cast<double>(counting_allocator::Count() - news0) / frames;
    for (auto& w : walls) f.broken += !w || w->IsBeingDestroyed();
    f.items = static_cast<int>(sandbox.allObjects().size());
    return f;
}

void PrintWalls(int frames) {
    // Standing and bursting scenes in turns, twice, keeping each one's faster run.
    WallFigures quiet, loud;
    for (int round = 0; round < 2; ++round) {
        const WallFigures q = MeasureWalls(false, frames), l = MeasureWalls(true, frames);
        if (round == 0 || q.ms < quiet.ms) quiet = q;
        if (round == 0 || l.ms < loud.ms) loud = l;
    }
    std::printf("\n%d brick walls bursting at once under grenades (%d broken, %d items listed after; standing: %d"
                " broken, %d items), %d frames after the blasts\n",
                loud.walls, loud.broken, loud.items, quiet.broken, quiet.items, frames);
    std::printf("ms per frame: bursting %.4f / standing %.4f = %.2fx; C++ allocations per frame %.2f / %.2f\n",
                loud.ms, quiet.ms, quiet.ms > 0 ? loud.ms / quiet.ms : 0.0, loud.newPerFrame, quiet.newPerFrame);
    std::printf("once the debris rests: ms per frame %.4f / %.4f = %.2fx; C++ allocations per frame %.2f / %.2f\n",
                loud.settledMs, quiet.settledMs, quiet.settledMs > 0 ? loud.settledMs / quiet.settledMs : 0.0,
                loud.settledNewPerFrame, quiet.settledNewPerFrame);
}

// --- a firefight: a minigun and four AK-47s held on the trigger into 13 humans
// and 300 items, against the same scene with the triggers released. Idle and
// firing take turns (kTurnFrames each) so that both see the same machine load
// and the same, slowly changing pile.
struct FirefightRow {
    int humans = 0, items = 0, guns = 0, shots = 0;
    double idleMs = 0, firingMs = 0;
    double newPerFiringFrame = 0;
};

FirefightRow MeasureFirefight(int turns) {
    ry::EngineHost host(FreshHeadless("ragyard_firefight_bench"));
    game::GameplayMgr& sandbox = OpenGameplay(host);
    FirefightRow row;
    for (int i = 0; i < 13; ++i) {
        sandbox.ClickItem(game::CategoryItemType::Living, game::ObjectID::TomatoMan);
        sandbox.SpawnItemAtPos({-12.0f + 0.6f * static_cast<float>(i), -1.0f});
    }
    host.RunSeconds(1);
    // In waves that fall and settle before the next: the spawner refuses places
    // above the map and inside other items.
    for (int i = 0, tries = 0; static_cast<int>(sandbox.allObjects().size()) < 313 && tries < 2000; ++tries, ++i) {
        if (i % 80 == 79) host.RunSeconds(2);
        sandbox.ClickItem(game::CategoryItemType::Material, kItems[i % 4]);
        sandbox.SpawnItemAtPos({-3.0f + 1.3f * static_cast<float>(i % 16), 0.5f + 1.6f * static_cast<float>((i % 80) / 16)});
    }
    row.humans = static_cast<int>(sandbox.livingObjects().size());
    row.items = static_cast<int>(sandbox.allObjects().size()) - row.humans;
    std::vector<game::PistolGunController*> guns;
    // Level with the humans' legs, bodies and heads, and over them into the pile.
    const std::pair<game::ObjectID, ry::Vec2> placed[] = {{game::ObjectID::MiniGun, {-15.5f, -2.9f}},
                                                          {game::ObjectID::Ak47, {-15.5f, -2.4f}},
                                                          {game::ObjectID::Ak47, {-15.5f, -2.0f}},
                                                          {game::ObjectID::Ak47, {-15.5f, -1.6f}},
                                                          {game::ObjectID::Ak47, {-15.5f, -0.5f}}};
    for (const auto& [id, at] : placed) {
        sandbox.ClickItem(game::CategoryItemType::FireArm, id);
        sandbox.SpawnItemAtPos(at);
        if (sandbox.allObjects().empty()) continue;
        ry::GameObject* go = sandbox.allObjects().back().Get();
        if (auto* gun = go ? go->GetComponent<game::PistolGunController>() : nullptr) {
            gun->Pin(true);
            guns.push_back(gun);
        }
    }
    row.guns = static_cast<int>(guns.size());
    host.RunSeconds(4);  // the pile falls, the humans stand, the guns are past their first cooldown

    auto trigger = [&](bool held) {
        for (game::PistolGunController* gun : guns) held ? gun->HoldActive() : gun->StopHoldActive();
    };
    trigger(true);
    host.RunSeconds(1);  // the pools fill
    Clock::duration idle{}, firing{};
    size_t news = 0;
    for (int t = 0; t < turns; ++t) {
        trigger(false);
        host.RunFrames(2);
        auto t0 = Clock::now();
        host.RunFrames(kTurnFrames);
        idle += Clock::now() - t0;
        trigger(true);
        host.RunFrames(2);
        double lastShots = 0;
        for (game::PistolGunController* gun : guns) lastShots += gun->LastTimeAttack();
        const size_t news0 = counting_allocator::Count();
        t0 = Clock::now();
        for (int f = 0; f < kTurnFrames; ++f) {
            host.RunFrames(1);
            double now = 0;
            for (game::PistolGunController* gun : guns) now += gun->LastTimeAttack();
            row.shots += now != lastShots;
            lastShots = now;
        }
        firing += Clock::now() - t0;
        news += counting_allocator::Count() - news0;
    }
    const double frames = static_cast<double>(turns) * kTurnFrames;
    row.idleMs = Ms(idle) / frames;
    row.firingMs = Ms(firing) / frames;
    row.newPerFiringFrame = static_cast<double>(news) / frames;
    return row;
}

void PrintFirefight(const FirefightRow& r) {
    std::printf("\nfirefight: %d guns held on the trigger into %d humans and %d items (shots in %d firing frames)\n",
                r.guns, r.humans, r.items, r.shots);
    std::printf("ms per frame: firing %.4f / idle %.4f = %.2fx; C++ allocations per firing frame %.2f\n", r.firingMs,
                r.idleMs, r.idleMs > 0 ? r.firingMs / r.idleMs : 0.0, r.newPerFiringFrame);
}

// --- four vehicles driving over debris -------------------------------------------------

// The motorbike, the jeep and the pickup truck on the left facing right, the
// tank on the right facing left, dropped on the ground. Handles: a blast may
// take a vehicle apart.
std::vector<ry::Ref<ry::GameObject>> PlaceVehicles(game::GameplayMgr& sandbox) {
    const std::pair<game::ObjectID, float> placed[] = {{game::ObjectID::Motobike, -15.6f},
                                                       {game::ObjectID::Jeep, -12.4f},
                                                       {game::ObjectID::PickupTruck, -7.4f},
                                                       {game::ObjectID::TankT90, 13.4f}};
    std::vector<ry::Ref<ry::GameObject>> vehicles;
    for (const auto& [id, x] : placed) {
        ry::GameObject* go = Place(sandbox, game::CategoryItemType::Vehicle, id, {x, -1.6f});
        if (auto* v = go ? go->GetComponent<game::BaseVehicleController>() : nullptr) {
            if (id == game::ObjectID::TankT90) v->Flip();
            vehicles.emplace_back(go);
        }
    }
    return vehicles;
}

void StartEngines(const std::vector<ry::Ref<ry::GameObject>>& vehicles) {
    for (const auto& v : vehicles)
        if (auto* drive = v ? v->GetComponent<game::BaseVehicleController>() : nullptr) drive->Active();
}

std::vector<ry::Vec2> Positions(const std::vector<ry::Ref<ry::GameObject>>& vehicles) {
    std::vector<ry::Vec2> at;
    for (const auto& v : vehicles) at.push_back(v ? v->position() : ry::Vec2{});
    return at;
}

// Metres covered in all since `start`, by the vehicles still there.
float Travelled(const std::vector<ry::Ref<ry::GameObject>>& vehicles, const std::vector<ry::Vec2>& start) {
    float metres = 0;
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i]) metres += ry::Distance(start[i], vehicles[i]->position());
    return metres;
}

struct VehicleFigures {
    double ms = 0;           // per timed frame
    double newPerFrame = 0;  // C++ allocations per timed frame
    int vehicles = 0, debris = 0;
    float travelled = 0;  // metres the vehicles covered in all, over the timed frames
};

// Three vehicles on the left facing right and the tank on the right facing
// left, a pile of crates and bricks between them; with `driving` every engine
// is switched on half a second before `frames` frames are timed.
VehicleFigures MeasureVehicles(bool driving, int frames) {
    ry::EngineHost host(FreshHeadless("ragyard_vehicle_bench"));
    game::GameplayMgr& sandbox = OpenGameplay(host);
    VehicleFigures f;
    for (int i = 0; i < 48; ++i) {
        f.debris += Place(sandbox, game::CategoryItemType::Material, i % 2 ? game::ObjectID::BrickCube : game::ObjectID::Wood,
                          {-3.5f + 1.05f * static_cast<float>(i % 10), -2.9f + 1.05f * static_cast<float>(i / 10)}) !=
                    nullptr;
    }
    host.RunSeconds(2);
    const std::vector<ry::Ref<ry::GameObject>> vehicles = PlaceVehicles(sandbox);
    f.vehicles = static_cast<int>(vehicles.size());
    host.RunSeconds(2);  // on their wheels
    if (driving) StartEngines(vehicles);
    host.RunSeconds(0.5);
    const std::vector<ry::Vec2> start = Positions(vehicles);
    const size_t news0 = counting_allocator::Count();
    const auto t0 = Clock::now();
    host.RunFrames(frames);
    f.ms = Ms(Clock::now() - t0) / frames;
    f.newPerFrame = static_cast<double>(counting_allocator::Count() - news0) / frames;
    f.travelled = Travelled(vehicles, start);
    return f;
}

void PrintVehicles(int frames) {
    VehicleFigures rest, drive;
    for (int round = 0; round < 2; ++round) {
        const VehicleFigures r = MeasureVehicles(false, frames), d = MeasureVehicles(true, frames);
        if (round == 0 || r.ms < rest.ms) rest = r;
        if (round == 0 || d.ms < drive.ms) drive = d;
    }
    std::printf("\n%d vehicles driving into %d crates and bricks, %d frames (travelled %.1f m / %.1f m)\n", drive.vehicles,
                drive.debris, frames, drive.travelled, rest.travelled);
    std::printf("ms per frame: driving %.4f / at rest %.4f = %.2fx; C++ allocations per frame %.2f / %.2f\n", drive.ms,
                rest.ms, rest.ms > 0 ? drive.ms / rest.ms : 0.0, drive.newPerFrame, rest.newPerFrame);
}

// --- brick walls bursting while vehicles drive over the pieces ---------------------

struct WallsAndVehiclesFigures {
    double ms = 0;              // per timed frame
    double newPerFrame = 0;     // C++ allocations per timed frame
    double mallocPerFrame = 0;  // every malloc per timed frame
    int walls = 0, broken = 0, vehicles = 0, items = 0;  // spawned; walls gone; items listed at the end
    float travelled = 0;      // metres the vehicles covered in all, over the timed frames
    int pieceContacts = 0;    // touching contacts between a vehicle and a loose piece, summed over the frames
    int pieceOverlaps = 0;    // vehicle shapes lying inside a loose piece at the end
};

bool BelongsTo(const ry::GameObject& go, const std::vector<ry::GameObject*>& owners) {
    for (const ry::GameObject* o : owners)
        if (&go == o || go.IsChildOf(*o)) return true;
    return false;
}

// Which of a fixture's sides is a vehicle's and which a wall's loose piece
// (pieces keep the layer the wall gave them).
struct FixtureSide {
    bool vehicle = false, piece = false;
};
FixtureSide SideOf(b2Fixture* f, const std::vector<ry::GameObject*>& vehicles, int pieceLayer) {
    auto* c = reinterpret_cast<const ry::Collider*>(f->GetUserData().pointer);
    if (!c) return {};
    return {BelongsTo(c->gameObject(), vehicles), c->physicsLayer() == pieceLayer};
}

int VehiclePieceContacts(b2World& world, const std::vector<ry::GameObject*>& vehicles, int pieceLayer) {
    int n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const FixtureSide a = SideOf(c->GetFixtureA(), vehicles, pieceLayer);
        const FixtureSide b = SideOf(c->GetFixtureB(), vehicles, pieceLayer);
        n += (a.vehicle && b.piece) || (a.piece && b.vehicle);
    }
    return n;
}

// Pairs of shapes, one a vehicle's and one a loose piece's, that overlap: the
// vehicle drove into the piece instead of over it.
int VehiclePieceOverlaps(b2World& world, const std::vector<ry::GameObject*>& vehicles, int pieceLayer) {
    std::vector<b2Fixture*> ours, pieces;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const FixtureSide side = SideOf(f, vehicles, pieceLayer);
            if (side.vehicle) ours.push_back(f);
            else if (side.piece && b->IsEnabled()) pieces.push_back(f);
        }
    int n = 0;
    for (b2Fixture* v : ours)
        for (b2Fixture* p : pieces)
            n += b2TestOverlap(v->GetShape(), 0, p->GetShape(), 0, v->GetBody()->GetTransform(),
                               p->GetBody()->GetTransform());
    return n;
}

// Ten brick walls in a row in the middle of the field map with a grenade at
// each foot; the motorbike, the jeep and the pickup truck on the left facing
// right, the tank on the right facing left. With `action` the engines start,
// and half a second later, as the vehicles arrive, every grenade goes off in
// one frame; `frames` frames from the blasts are timed. Without it the same
// scene stands still.
WallsAndVehiclesFigures MeasureWallsAndVehicles(bool action, int frames) {
    ry::EngineHost host(FreshHeadless("ragyard_walls_vehicles_bench"));
    game::GameplayMgr& sandbox = OpenGameplay(host);
    WallsAndVehiclesFigures f;
    std::vector<ry::Ref<ry::GameObject>> walls;
    for (int i = 0; i < kWalls; ++i)
        if (ry::GameObject* w = Place(sandbox, game::CategoryItemType::Material, game::ObjectID::Wall,
                                      {-4.0f + 1.2f * static_cast<float>(i), 0.0f}))
            walls.emplace_back(w);
    f.walls = static_cast<int>(walls.size());
    const std::vector<ry::Ref<ry::GameObject>> vehicles = PlaceVehicles(sandbox);
    f.vehicles = static_cast<int>(vehicles.size());
    // The vehicles still there, refilled in place each frame.
    std::vector<ry::GameObject*> present;
    present.reserve(vehicles.size());
    auto refresh = [&] {
        present.clear();
        for (auto& v : vehicles)
            if (v) present.push_back(v.Get());
    };
    host.RunSeconds(3);  // the walls stand, the vehicles are on their wheels
    std::vector<ry::Ref<ry::GameObject>> grenades;
    for (auto& w : walls)
        if (w)
            if (ry::GameObject* g = Place(sandbox, game::CategoryItemType::Explosive, game::ObjectID::Grenade,
                                          w->position() + ry::Vec2{0.45f, -1.0f}))
                grenades.emplace_back(g);
    host.RunSeconds(2);
    if (action) StartEngines(vehicles);
    host.RunSeconds(0.5);
    if (action)
        for (auto& g : grenades)
            if (auto* grenade = g ? g->GetComponent<game::GrenadeController>() : nullptr) grenade->Explosion();
    const std::vector<ry::Vec2> start = Positions(vehicles);
    const int pieceLayer = game::LayermaskConfig::LayerOf(game::LayermaskConfig::Layer_TriggerGround);
    b2World& world = host.physics().b2world();
    const size_t news0 = counting_allocator::Count(), mallocs0 = MallocCount();
    Clock::duration timed{};
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        host.Frame();
        timed += Clock::now() - t0;
        // Outside the timing; it walks Box2D's own lists and allocates nothing,
        // so the allocation count stays the game's.
        refresh();
        f.pieceContacts += VehiclePieceContacts(world, present, pieceLayer);
    }
    f.ms = Ms(timed) / frames;
    f.newPerFrame = static_cast<double>(counting_allocator::Count() - news0) / frames;
    f.mallocPerFrame = static_cast<double>(MallocCount() - mallocs0) / frames;
    f.travelled = Travelled(vehicles, start);
    refresh();
    f.pieceOverlaps = VehiclePieceOverlaps(world, present, pieceLayer);
    for (auto& w : walls) f.broken += !w || w->IsBeingDestroyed();
    f.items = static_cast<int>(sandbox.allObjects().size());
    return f;
}

void PrintWallsAndVehicles(int frames) {
    // The scene at rest and in action in turns, twice, keeping each one's faster run.
    WallsAndVehiclesFigures rest, loud;
    for (int round = 0; round < 2; ++round) {
        const WallsAndVehiclesFigures r = MeasureWallsAndVehicles(false, frames),
                                      l = MeasureWallsAndVehicles(true, frames);
        if (round == 0 || r.ms < rest.ms) rest = r;
        if (round == 0 || l.ms < loud.ms) loud = l;
    }
    std::printf("\n%d brick walls bursting at once under grenades while %d vehicles drive over the pieces (%d broken,"
                " %d items listed after; at rest: %d broken, %d items), %d frames from the blasts (travelled %.1f m /"
                " %.1f m)\n",
                loud.walls, loud.vehicles, loud.broken, loud.items, rest.broken, rest.items, frames, loud.travelled,
                rest.travelled);
    std::printf("ms per frame: in action %.4f / at rest %.4f = %.2fx; C++ allocations per frame %.2f / %.2f",
                loud.ms, rest.ms, rest.ms > 0 ? loud.ms / rest.ms : 0.0, loud.newPerFrame, rest.newPerFrame);
    if (kCountsMalloc)
        std::printf("; every malloc per frame %.2f / %.2f\n", loud.mallocPerFrame, rest.mallocPerFrame);
    else
        std::printf("\n");
    std::printf("vehicle-piece contacts over the frames %d; vehicle shapes inside a piece at the end %d\n",
                loud.pieceContacts, loud.pieceOverlaps);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    ry::SetLogSink([](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(line.size()), line.data());
    });
    std::printf("game frame on the gameplay screen vs a bare Box2D copy of its world, 1/60 s frames, 0.02 s steps\n");
    std::vector<Row> rows;
    for (int n : quick ? std::vector<int>{25} : std::vector<int>{25, 100, 200}) rows.push_back(Measure(n, quick ? 60 : 600));
    for (const Row& r : rows) {
        std::printf("%d items: %d spawned, %d/%d/%d steps in %zu/%zu/%zu frames falling/moving/resting", r.items,
                    r.spawned, Steps(r.falling), Steps(r.moving), Steps(r.resting), r.falling.steps.size(),
                    r.moving.steps.size(), r.resting.steps.size());
        std::printf(", awake at rest %d (copy %d)%s", r.awakeGame, r.awakeCopy, r.settled ? "" : " - did not settle");
        if (r.skippedJoints) std::printf(", %d joints not copied", r.skippedJoints);
        std::printf("\n");
    }
    PrintTimes(rows);
    PrintAllocations(rows);
    PrintBlasts(quick ? 60 : 180);
    PrintWalls(quick ? 60 : 180);
    PrintFirefight(MeasureFirefight(quick ? 2 : 10));
    PrintVehicles(quick ? 60 : 180);
    PrintWallsAndVehicles(quick ? 60 : 180);
    return 0;
}
