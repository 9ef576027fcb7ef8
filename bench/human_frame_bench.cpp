// Humans in a crowded sandbox: the whole game frame (input, UI, sandbox, item
// and human components, physics, tweens; no drawing) with 13 or 60 humans of
// the four kinds standing, then walking, on the field map over a settled pile
// of 300 or 500 material items, against a bare Box2D copy of the game's own
// physics world stepped alone in the same run. Then 13 humans armed with
// pistols, in two teams, in auto attack against the same humans idle.
//
// The copy is taken once the humans stand (same bodies, shapes, masses,
// filters, hinges and sleep settings). A human stands and walks on the forces
// its controller sets every step; the copy's bodies get the very same forces
// each frame, read from the game's bodies before the copy's turn, so that it
// does the solver work a bare Box2D program pushing those bodies would do.
// Game and copy take turns every 10 frames so that both run under the same
// machine load, and the figures are medians over the turns. The humans are placed directly, past the 13 the sandbox
// allows, on the 13 human layers in turn.
//
//   human_frame_bench [--quick]

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/box2d_world_copy.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "tests/support/counting_allocator.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// Bricks, the smallest block, so that 500 of them make a pile the field map can hold.
constexpr game::ObjectID kItem = game::ObjectID::BrickCube;
constexpr game::ObjectID kHumans[] = {game::ObjectID::TomatoMan, game::ObjectID::PlasticMan,
                                      game::ObjectID::MetalMan, game::ObjectID::WoodMan};
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxSettleSeconds = 30;
constexpr int kTurnFrames = 10;
constexpr int kHumanLayers = 13;
constexpr float kFieldHalfWidth = 16.0f;

// Items are dropped in waves of rows above the pile, a grid that never overlaps.
constexpr int kColumns = 50;
constexpr int kWaveRows = 3;
constexpr float kCell = 0.62f;
ry::Vec2 Slot(int i, float above) {
    return {-15.2f + kCell * static_cast<float>(i % kColumns), above + kCell * static_cast<float>(i / kColumns % kWaveRows)};
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int AwakeBodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake();
    return n;
}

struct Figures {
    double gameMs = 0, rawMs = 0;  // per frame
    double ratio = 0;              // game / copy, turn by turn
    double newPerFrame = 0;        // C++ allocations per game frame
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A fresh headless host with its own data folder.
ry::EngineHostOptions Options(const std::string& data) {
    std::filesystem::remove_all(data);
    return {.headless = true, .frameSeconds = kFrameSeconds, .offline = true, .dataDir = data, .audio = false};
}

// One body's push as the game gave it, to hand to its copy.
struct Push {
    const ry::ConstantForce* from;
    b2Body* to;
    b2Vec2 force;
    float torque;
};

class Run {
public:
    Run(int items, int humans)
        : data_((std::filesystem::temp_directory_path() / "ragyard_human_frame_bench").string()),
          host_(Options(data_)) {
        hub_ = game::BuildFirstScene(host_);
        host_.RunSeconds(3.6);  // the home screen is up
        hub_->sceneMgr->LoadGameplay();
        host_.RunFrames(2);
        game::GameplayMgr& sandbox = *hub_->gameplayMgr;
        for (int i = 0; i < items; i += kColumns * kWaveRows) {
            const float above = PileTop() + 1.0f;
            for (int j = i; j < std::min(items, i + kColumns * kWaveRows); ++j) {
                sandbox.ClickItem(game::CategoryItemType::Material, kItem);
                sandbox.SpawnItemAtPos(Slot(j, above));
            }
            host_.RunSeconds(1);
        }
        spawned_ = static_cast<int>(sandbox.allObjects().size());
        settled_ = SettlePile();
        pileTop_ = PileTop();
        PlaceHumans(humans);
        host_.RunSeconds(4);  // they land on the pile and stand up
        ry::PhysicsWorld& physics = host_.physics();
        physics.SyncTransforms();
        copy_ = CopyOf(physics);
        for (game::HumanController* h : humans_)
            for (ry::ConstantForce* cf : h->gameObject().GetComponentsInChildren<ry::ConstantForce>(true))
                if (ry::RigidBody* body = cf->body(); body && body->b2body())
                    pushes_.push_back({cf, copy_.bodies[body->b2body()], {}, 0});
    }

    int spawned() const { return spawned_; }
    int humans() const { return static_cast<int>(humans_.size()); }
    bool settled() const { return settled_; }
    float pileTop() const { return pileTop_; }
    int skippedJoints() const { return copy_.skippedJoints; }
    int standing() const {
        int n = 0;
        for (game::HumanController* h : humans_) {
            ry::GameObject* lower = h->gameObject().FindRecursive("LowerBody");
            n += !h->IsDied() && lower && h->gameObject().position().y > lower->position().y + 0.3f;
        }
        return n;
    }

    // The game's own Box2D world stepped alone, against a fresh copy of it
    // taken now, from the same state: how much of the ratio is the world
    // itself (its broad-phase tree and memory, grown by everything spawned
    // and rebuilt) rather than the game's code. Leaves the game out of step
    // with its world: the last thing a run does.
    void MeasureBareWorlds(double& ownMs, double& freshMs) {
        ry::PhysicsWorld& physics = host_.physics();
        physics.SyncTransforms();
        bench::WorldCopy fresh = CopyOf(physics);
        const float dt = physics.lastStepDt();
        std::vector<double> own, copy;
        for (int turn = 0; turn < 5; ++turn) {
            const auto t0 = Clock::now();
            for (int i = 0; i < kTurnFrames; ++i)
                fresh.world->Step(dt, physics.velocityIterations, physics.positionIterations);
            const auto t1 = Clock::now();
            for (int i = 0; i < kTurnFrames; ++i)
                physics.b2world().Step(dt, physics.velocityIterations, physics.positionIterations);
            const auto t2 = Clock::now();
            copy.push_back(Ms(t1 - t0) / kTurnFrames);
            own.push_back(Ms(t2 - t1) / kTurnFrames);
        }
        ownMs = Median(own);
        freshMs = Median(copy);
    }

    void Walk() {
        for (game::HumanController* h : humans_) h->RunAnimWalk();
    }

    // Game frames and the copy's steps in turns; the figures are the medians
    // over the turns, so that a moment of load on the machine (a build beside
    // the run) moves neither.
    Figures Measure(int frames) {
        ry::PhysicsWorld& physics = host_.physics();
        std::vector<int> steps(static_cast<size_t>(frames));
        std::vector<double> gameMs, rawMs, ratios;
        size_t news = 0;
        for (int start = 0; start < frames; start += kTurnFrames) {
            const int end = std::min(frames, start + kTurnFrames);
            const size_t news0 = counting_allocator::Count();
            const auto t0 = Clock::now();
            for (int i = start; i < end; ++i) {
                const uint64_t before = physics.stepCount();
                host_.Frame();
                steps[static_cast<size_t>(i)] = static_cast<int>(physics.stepCount() - before);
            }
            const double game = Ms(Clock::now() - t0) / (end - start);
            news += counting_allocator::Count() - news0;
            ReadPushes();
            const auto t1 = Clock::now();
            StepCopy(steps, start, end);
            const double raw = Ms(Clock::now() - t1) / (end - start);
            gameMs.push_back(game);
            rawMs.push_back(raw);
            ratios.push_back(raw > 0 ? game / raw : 0);
        }
        Figures f;
        f.gameMs = Median(gameMs);
        f.rawMs = Median(rawMs);
        f.ratio = Median(ratios);
        f.newPerFrame = static_cast<double>(news) / frames;
        return f;
    }

private:
    static bench::WorldCopy CopyOf(ry::PhysicsWorld& physics) {
        return bench::CopyWorld(
            physics.b2world(),
            [](b2Fixture* f) {
                auto* c = reinterpret_cast<const ry::Collider*>(f->GetUserData().pointer);
                return c ? c->physicsLayer() : 0;
            },
            [](int a, int b) { return ry::Layers::Collide(a, b); });
    }

    bool SettlePile() {
        const int limit = static_cast<int>(kMaxSettleSeconds / kFrameSeconds);
        for (int i = 0; i < limit; ++i) {
            if (AwakeBodies(host_.physics().b2world()) == 0) return true;
            host_.Frame();
        }
        return false;
    }

    float PileTop() {
        float top = -4;
        for (b2Body* b = host_.physics().b2world().GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) top = std::max(top, b->GetPosition().y);
        return top;
    }

    // In rows along the field, above the top of the pile.
    void PlaceHumans(int count) {
        const float top = PileTop();
        const int perRow = std::min(count, 24);
        const float spacing = 2 * kFieldHalfWidth / static_cast<float>(perRow);
        for (int i = 0; i < count; ++i) {
            const ry::Vec2 at{-kFieldHalfWidth + spacing * (static_cast<float>(i % perRow) + 0.5f),
                              top + 2.5f + 2.5f * static_cast<float>(i / perRow)};
            const ry::Template* prefab = hub_->prefabMgr->GetPrefab(kHumans[i % 4]);
            ry::GameObject* go = prefab ? ry::Instantiate(*prefab, host_.scene(), at, 0) : nullptr;
            auto* human = go ? go->GetComponent<game::HumanController>() : nullptr;
            if (!human) continue;
            const int layer = i % kHumanLayers;
            human->SetInitLayer(ry::Layers::NameToLayer(layer == 0 ? "Human" : "Human" + std::to_string(layer)));
            human->EndDrag();
            humans_.push_back(human);
        }
    }

    void ReadPushes() {
        for (Push& p : pushes_) {
            const ry::RigidBody* body = p.from->body();
            const b2Body* b = body ? body->b2body() : nullptr;
            if (!b || !p.from->enabled() || !p.to) {
                p.force = {0, 0};
                p.torque = 0;
                continue;
            }
            const ry::Vec2 f = p.from->force + ry::Rotate(p.from->relativeForce, b->GetAngle() * ry::kRad2Deg);
            p.force = {f.x, f.y};
            p.torque = p.from->torque;
        }
    }

    void StepCopy(const std::vector<int>& steps, int start, int end) {
        const ry::PhysicsWorld& physics = host_.physics();
        const float dt = physics.lastStepDt();
        b2World& world = *copy_.world;
        for (int i = start; i < end; ++i)
            for (int s = 0; s < steps[static_cast<size_t>(i)]; ++s) {
                for (const Push& p : pushes_) {
                    if (!p.to) continue;
                    p.to->ApplyForceToCenter(p.force, true);
                    p.to->ApplyTorque(p.torque, true);
                }
                world.Step(dt, physics.velocityIterations, physics.positionIterations);
            }
    }

    std::string data_;
    ry::EngineHost host_;
    game::GameMgr* hub_ = nullptr;
    bench::WorldCopy copy_;
    std::vector<game::HumanController*> humans_;
    std::vector<Push> pushes_;
    int spawned_ = 0;
    bool settled_ = false;
    float pileTop_ = 0;
};

struct Row {
    int items = 0, humans = 0, spawned = 0, placed = 0, standing = 0, skippedJoints = 0;
    float pileTop = 0;
    double ownWorldMs = 0, freshWorldMs = 0;  // per step
    bool settled = false;
    Figures standingFigures, walkingFigures;
};

// 13 humans armed with pistols on the bare field map, neighbours on opposing
// teams: the game frame while they stand holding their guns, then while they
// fight in auto attack (searching, turning, swinging, firing), from the same run.
class FightRun {
public:
    FightRun() : data_((std::filesystem::temp_directory_path() / "ragyard_fight_bench").string()), host_(Options(data_)) {
        hub_ = game::BuildFirstScene(host_);
        host_.RunSeconds(3.6);
        hub_->sceneMgr->LoadGameplay();
        host_.RunFrames(2);
        game::GameplayMgr& sandbox = *hub_->gameplayMgr;
        for (int i = 0; i < kHumanLayers; ++i) {
            const ry::Vec2 at{-kFieldHalfWidth + 1.2f + 2.3f * static_cast<float>(i), 0.5f};
            const ry::Template* prefab = hub_->prefabMgr->GetPrefab(kHumans[i % 4]);
            ry::GameObject* go = prefab ? ry::Instantiate(*prefab, host_.scene(), at, 0) : nullptr;
            auto* human = go ? go->GetComponent<game::HumanController>() : nullptr;
            if (!human) continue;
            human->SetInitLayer(ry::Layers::NameToLayer(i == 0 ? "Human" : "Human" + std::to_string(i)));
            human->EndDrag();
            humans_.push_back(human);
        }
        host_.RunSeconds(4);
        for (size_t i = 0; i < humans_.size(); ++i) {
            game::HumanController* h = humans_[i];
            ry::GameObject* hips = h->gameObject().FindRecursive("LowerBody");
            if (!hips) continue;
            sandbox.ClickItem(game::CategoryItemType::FireArm, game::ObjectID::Pistol);
            sandbox.SpawnItemAtPos(hips->position() + ry::Vec2{0.35f, 0});
            host_.RunFrames(1);
            h->PickWeaponNearest(1.15f);
            h->ChangeTeam(i % 2 == 0 ? game::TeamLivingType::Red : game::TeamLivingType::Green);
            if (i % 2 == 1) h->FlipAllPart(false);  // facing its neighbour on the left
        }
        host_.RunSeconds(2);
    }

    int armed() const {
        int n = 0;
        for (game::HumanController* h : humans_) n += h->IsHoldWeapon();
        return n;
    }
    int alive() const {
        int n = 0;
        for (game::HumanController* h : humans_) n += !h->IsDied();
        return n;
    }
    void Attack() {
        for (game::HumanController* h : humans_) h->AutoAttack(true);
    }
    // Median game-frame cost over 10-frame turns.
    double Measure(int frames) {
        std::vector<double> turns;
        for (int start = 0; start < frames; start += kTurnFrames) {
            const int end = std::min(frames, start + kTurnFrames);
            const auto t0 = Clock::now();
            for (int i = start; i < end; ++i) host_.Frame();
            turns.push_back(Ms(Clock::now() - t0) / (end - start));
        }
        return Median(turns);
    }

private:
    std::string data_;
    ry::EngineHost host_;
    game::GameMgr* hub_ = nullptr;
    std::vector<game::HumanController*> humans_;
};

Row Measure(int items, int humans, int frames) {
    Row row;
    row.items = items;
    row.humans = humans;
    Run run(items, humans);
    row.spawned = run.spawned();
    row.placed = run.humans();
    row.settled = run.settled();
    row.pileTop = run.pileTop();
    row.skippedJoints = run.skippedJoints();
    row.standingFigures = run.Measure(frames);
    row.standing = run.standing();
    run.Walk();
    row.walkingFigures = run.Measure(frames);
    run.MeasureBareWorlds(row.ownWorldMs, row.freshWorldMs);
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    ry::SetLogSink([](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(line.size()), line.data());
    });
    std::printf("game frame with humans vs a bare Box2D copy of its world pushed alike, 1/60 s frames, 0.02 s steps\n");
    const int frames = quick ? 60 : 300;
    std::vector<Row> rows;
    for (int items : quick ? std::vector<int>{300} : std::vector<int>{300, 500})
        for (int humans : quick ? std::vector<int>{13} : std::vector<int>{13, 60})
            rows.push_back(Measure(items, humans, frames));
    for (const Row& r : rows) {
        std::printf("%d items (%d spawned, pile top at %.1f%s), %d humans placed, %d standing after %d frames%s\n", r.items, r.spawned, r.pileTop,
                    r.settled ? "" : ", pile never settled", r.placed, r.standing, frames,
                    r.skippedJoints ? ", some joints not copied" : "");
    }
    std::printf("\nms per frame, medians over 10-frame turns (game / bare copy = ratio); C++ allocations per game frame\n");
    std::printf("items humans   standing                               walking\n");
    for (const Row& r : rows) {
        auto cell = [](const Figures& f) {
            std::printf("   %7.3f / %7.3f = %5.2fx  %5.2f new", f.gameMs, f.rawMs, f.ratio, f.newPerFrame);
        };
        std::printf("%5d %6d", r.items, r.humans);
        cell(r.standingFigures);
        cell(r.walkingFigures);
        std::printf("\n");
    }
    {
        FightRun fight;
        const int armed = fight.armed();
        const double idle = fight.Measure(frames);
        fight.Attack();
        const double attacking = fight.Measure(frames);
        std::printf("\n13 humans with pistols on the field, ms per game frame (medians over 10-frame turns)\n");
        std::printf("  idle, holding their guns %7.3f; in auto attack %7.3f = %5.2fx idle (%d armed, %d alive at the end)\n",
                    idle, attacking, idle > 0 ? attacking / idle : 0.0, armed, fight.alive());
    }
    std::printf("\nthe game's own Box2D world stepped alone vs a fresh copy of it, same state, ms per step\n");
    for (const Row& r : rows)
        std::printf("%5d %6d   %7.3f / %7.3f = %5.2fx\n", r.items, r.humans, r.ownWorldMs, r.freshWorldMs,
                    r.freshWorldMs > 0 ? r.ownWorldMs / r.freshWorldMs : 0.0);
    return 0;
}
