#pragma once
// Tweens and delayed calls for one scene.
//
//   auto& tweens = Tweens::Of(scene);            // or Tweens::Current()
//   tweens.DelayedCall(1.2f, [this] { Explode(); });
//   tweens.Move(bullet, bullet->position() + bullet->right() * 1000, speed)
//         .SetSpeedBased().SetEase(Ease::Linear);
//   tweens.TweenColor(sprite, [=] { return sprite->color(); },
//                     [=](Color c) { sprite->SetColor(c); }, Color::Clear(), 0.5f);
//
// Game- and real-time tweens tick after the updates and timed routines of a
// frame; FixedStep tweens tick once per physics step. A tween advances only by
// time that passes after it was created (one made during a frame first moves
// in the next frame). Every tween may name a target object: KillAll(target)
// stops its tweens, and a destroyed target's tweens die without a callback.
// Tweens on deactivated objects keep running (only destruction stops them).
//
// Records are pooled, so running tweens allocate nothing per frame; tweens
// created or killed inside callbacks are safe.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_record.hpp"

namespace ry {

class GameObject;
class Scene;

enum class TweenAxis : uint8_t { X, Y };

class TweenSystem final : public SceneSystem, public Object {
public:
    // Registers itself with the scene; unregisters when destroyed.
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    // Tweens move things before any other system looks at them: before UI layout
    // in the late phase, before the physics world steps in the fixed phase.
    static constexpr int kPriority = -2000;
    int Priority() const override { return kPriority; }
    void OnFixedStep(float dt) override;
    void OnLateUpdate() override;
    void OnSceneClosed() override;

    Scene* scene() const { return scene_; }

    // --- delayed calls ------------------------------------------------------------
    // Calls back after `seconds`. The callback is the per-loop callback, so
    // DelayedCall(0.3f, cb).SetLoops(-1) calls cb every 0.3 s until killed.
    TweenHandle DelayedCall(float seconds, std::function<void()> callback, Object* target = nullptr);

    // --- value tweens (getter read at start, setter written every tick) -------------
    TweenHandle TweenFloat(Object* target, std::function<float()> get, std::function<void(float)> set,
                           float to, float duration);
    // Written rounded to the nearest integer.
    TweenHandle TweenInt(Object* target, std::function<int()> get, std::function<void(int)> set, int to,
                         float duration);
    // Anchored positions, sizes and any other pair of numbers.
    TweenHandle TweenVec2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                          float duration);
    // Sprite tints, image colours, text colours.
    TweenHandle TweenColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                           Color to, float duration);
    // An angle in degrees taking the shortest way round (rotations of UI rects, bodies).
    TweenHandle TweenAngle(Object* target, std::function<float()> get, std::function<void(float)> set,
                           float toDegrees, float duration);

    // --- transform tweens (the object is the target) ----------------------------------
    TweenHandle Move(GameObject* o, Vec2 toWorld, float duration);
    TweenHandle LocalMove(GameObject* o, Vec2 toLocal, float duration);
    TweenHandle LocalMoveAxis(GameObject* o, TweenAxis axis, float to, float duration);
    // Rotations take the shortest way round to the given angle (degrees CCW).
    TweenHandle Rotate(GameObject* o, float toDegrees, float duration);
    TweenHandle LocalRotate(GameObject* o, float toDegrees, float duration);
    TweenHandle Scale(GameObject* o, Vec2 toLocalScale, float duration);
    TweenHandle ScaleAxis(GameObject* o, TweenAxis axis, float to, float duration);

    // --- path moves -------------------------------------------------------------------
    // Travels a Catmull-Rom curve from the start value through every waypoint at
    // constant speed. setRotation, when given, receives the direction of travel
    // (degrees CCW, 0 = +x) on every tick.
    TweenHandle PathMove(Object* target, std::function<Vec2()> getStart, std::function<void(Vec2)> setPosition,
                         std::span<const Vec2> waypoints, float duration,
                         std::function<void(float)> setRotation = {});
    // Moves the object's world position; orientToPath turns its +x along the path.
    // An object with a kinematic body is moved through the body's sweeping moves
    // (it pushes what it meets on the way, and is at each point after the next
    // physics step).
    TweenHandle PathMove(GameObject* o, std::span<const Vec2> waypoints, float duration, bool orientToPath = false);

    // --- control ------------------------------------------------------------------------
    void Kill(const TweenHandle& h);
    // Kills every tween whose target is `target`. Returns how many.
    int KillAll(const Object* target);
    // Kills every tween of this system.
    int KillAll();
    void Pause(const TweenHandle& h);
    void Resume(const TweenHandle& h);
    bool Complete(const TweenHandle& h);
    bool IsActive(const TweenHandle& h) const;
    bool IsPlaying(const TweenHandle& h) const;

    // --- bookkeeping (tests, benchmarks) -------------------------------------------------
    // Tweens alive now.
    size_t ActiveCount() const { return active_; }
    // Pooled records, alive or free.
    size_t Capacity() const { return records_.size(); }
    // Grows the pool ahead of time so a burst of tweens does not allocate records.
    void Reserve(size_t records);

private:
    friend class TweenHandle;

    TweenRecord* Find(const TweenHandle& h);
    const TweenRecord* Find(const TweenHandle& h) const;
    TweenHandle Create(Object* target, float duration, TweenTrack track);
    TweenHandle HandleOf(const TweenRecord& r) { return TweenHandle(this, r.index, r.generation); }

    void Tick(bool fixedPass, float stepDt);
    void Advance(TweenRecord& r, float dt);
    void Begin(TweenRecord& r);
    void Apply(TweenRecord& r, float loopProgress, int loopIndex);
    void Finish(TweenRecord& r);
    void Retire(TweenRecord& r);
    void FreeRecord(TweenRecord& r);
    void FlushRetired();
    bool Invoke(TweenRecord& r, uint32_t generation, const std::function<void()>& cb);

    Scene* scene_;
    // A deque keeps records in place while callbacks create more tweens.
    std::deque<TweenRecord> records_;
    std::vector<uint32_t> freeList_;
    std::vector<uint32_t> retired_;  // freed when no callback is running
    size_t active_ = 0;
    int callbackDepth_ = 0;
    uint64_t stepsSeen_ = 0;
    bool inFixedPass_ = false;
};

// Finds the tween system of a scene, creating one the first time it is asked.
class Tweens {
public:
    static TweenSystem& Of(Scene& scene);
    // The system of the scene whose frame is running (Scene::Current()).
    static TweenSystem& Current();
};

}  // namespace ry
