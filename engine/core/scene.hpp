#pragma once
// The scene: owns the root objects, runs the frame loop in a fixed order and
// performs deferred destruction.
//
// Frame order: input and UI pointer events -> physics steps (pending starts,
// fixed updates, the step with its contact, trigger and joint-break callbacks)
// -> pending starts -> updates -> timed routines -> late systems (tweens) ->
// deferred destroys -> render.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_system.hpp"

namespace ry {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the frame loop is running; set by the constructor, cleared by the destructor.
    static Scene* Current() { return current_; }
    // Lets a tool that builds in a scratch scene (the template validator) put the
    // running scene back afterwards.
    static void SetCurrent(Scene* s) { current_ = s; }

    // New object, active unless told otherwise. nullptr parent = scene root.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* root(int i) const { return roots_[i].get(); }
    // First object with this name: roots first, then each root's subtree.
    GameObject* Find(std::string_view name) const;

    // Runs one frame of the given real length.
    void Frame(double realSeconds);
    // Steps only the physics part of a frame (used by tools and tests).
    void RunFixedSteps(float gameSeconds);

    void RequestDestroy(GameObject& o);
    void RequestDestroy(Component& c);
    // Performs pending destroys now (normally done at the end of the frame).
    void FlushDestroys();
    // Destroys every object that is not persistent.
    void UnloadNonPersistent();
    // Destroys every object, persistent ones too, running their hooks (teardown).
    void DestroyAll();

    void AddSystem(SceneSystem* s);
    void RemoveSystem(SceneSystem* s);
    // Game code asks for systems every frame: the answer is kept per type until
    // a system is added or removed (versions are unique across scenes).
    template <class T>
    T* FindSystem() const {
        struct Found {
            uint64_t version = 0;
            T* system = nullptr;
        };
        static thread_local Found found;
        if (found.version == systemsVersion_) return found.system;
        found = {systemsVersion_, nullptr};
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) {
                found.system = t;
                break;
            }
        return found.system;
    }

    RoutineScheduler& routines() { return routines_; }

    // Number of per-frame and per-step components currently registered.
    size_t updateCount() const { return updaters_.size(); }
    size_t fixedUpdateCount() const { return fixedUpdaters_.size(); }

private:
    friend class GameObject;
    friend class Component;

    void RegisterUpdates(Component& c);
    void UnregisterUpdates(Component& c);
    void QueueStart(Component& c);
    void FlushStarts();
    void RunUpdates(std::vector<Component*>& list, bool fixed);
    void DestroyNow(GameObject& o);
    // Removes (and frees) every object DestroyNow detached, one pass per child list.
    void RemoveDetached();
    void DestroyComponentNow(Component& c);
    void FireOnDestroy(GameObject& o);
    std::unique_ptr<GameObject> TakeFromParent(GameObject& o);

    static inline Scene* current_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<SceneSystem*> systems_;
    uint64_t systemsVersion_;  // a new value at every change of systems_
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    bool updatersDirty_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startsInFlight_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<GameObject*> parentsToCompact_;
    bool rootsDirty_ = false;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0;
};

// Destroying through a pointer that may be null, for callers holding a handle
// whose object may already be gone.
inline void Destroy(GameObject* o) {
    if (o) o->Destroy();
}
void Destroy(Component* c);

}  // namespace ry
