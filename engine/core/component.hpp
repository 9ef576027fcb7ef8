#pragma once
// Behaviour attached to a scene object. Override the hooks you need; set the
// update flags in the constructor so idle components cost nothing per frame.

#include <cstdint>
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace ry {

class GameObject;
class Scene;
// Physics and animation callback payloads live in their own modules.
struct Collision;
class Collider;
class Joint;

class Component : public Object {
public:
    enum UpdateFlags : uint8_t { kNone = 0, kUpdate = 1, kFixedUpdate = 2 };

    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Scene& scene() const;

    // The component's own switch (objects have SetActive; components have this).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy: its hooks run.
    bool IsActiveAndEnabled() const { return isOn_; }
    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }
    bool IsBeingDestroyed() const { return destroyRequested_; }

    // Timed routines owned by this component: they stop when its object is
    // deactivated or destroyed (disabling only the component does not stop them).
    // An inactive object cannot start one: the call returns an empty handle.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object, or one of its ancestors, got a new parent or a new place among
    // its siblings (screen UI lays itself out again).
    virtual void OnHierarchyPlaceChanged() {}

    // Physics callbacks, delivered after the step to components of the body's
    // object and of the touched child collider's object.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnJointBreak(Joint&) {}
    // A particle of an emitter with world collision touched this object.
    virtual void OnParticleCollision(GameObject&) {}
    // An animation event named at a keyframe; return true when handled.
    virtual bool OnAnimationEvent(std::string_view) { return false; }

protected:
    explicit Component(uint8_t updateFlags = kNone) : updateFlags_(updateFlags) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    uint8_t updateFlags_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool isOn_ = false;
    bool destroyRequested_ = false;
    int updateSlot_ = -1;
    int fixedSlot_ = -1;
};

}  // namespace ry
