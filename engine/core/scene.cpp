#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace ry {

namespace {
// Counting starts at 1, so the zero version of an empty FindSystem cache matches no scene. The
// counter is shared by the scenes, which keeps an answer cached for one from passing as valid in
// another.
uint64_t NextSystemsVersion() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

Scene::Scene() : systemsVersion_(NextSystemsVersion()) {
    current_ = this;
    updaters_.reserve(256);
    fixedUpdaters_.reserve(256);
    pendingStarts_.reserve(256);
    startsInFlight_.reserve(256);
    pendingObjectDestroys_.reserve(256);
    pendingComponentDestroys_.reserve(64);
    // Pieces set loose at the root in the middle of play (a wall bursting) find room.
    roots_.reserve(1024);
}

Scene::~Scene() {
    // Tear down like a scene unload: disable and destroy hooks run, in order.
    DestroyAll();
    routines_.StopEverything();
    // Systems close after the objects, so destroy hooks can still reach them. The loop walks a
    // copy because a system may call RemoveSystem from OnSceneClosed.
    for (auto* s : std::vector<SceneSystem*>(systems_)) s->OnSceneClosed();
    if (current_ == this) current_ = nullptr;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent, bool active) {
    std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name)));
    GameObject* raw = o.get();
    raw->activeSelf_ = active;
    raw->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(o));
        parent->ChildrenChanged();
    } else {
        roots_.push_back(std::move(o));
    }
    raw->RefreshActivation();
    return raw;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    for (auto& r : roots_)
        if (GameObject* o = r->FindRecursive(name)) return o;
    return nullptr;
}

std::unique_ptr<GameObject> Scene::TakeFromParent(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &o) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

// --- systems --------------------------------------------------------------------

void Scene::AddSystem(SceneSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
    systems_.push_back(s);
    // The stable sort keeps systems of equal priority in the order they were added: adding another
    // 0 to priorities 0, 10 puts it between them.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->Priority() < b->Priority(); });
    systemsVersion_ = NextSystemsVersion();
}

void Scene::RemoveSystem(SceneSystem* s) {
    std::erase(systems_, s);
    systemsVersion_ = NextSystemsVersion();
}

// --- update lists -------------------------------------------------------------------

void Scene::RegisterUpdates(Component& c) {
    // A slot is the component's index in the list, and a negative one means not listed, so
    // registering twice adds nothing.
    if ((c.updateFlags_ & Component::kUpdate) && c.updateSlot_ < 0) {
        c.updateSlot_ = static_cast<int>(updaters_.size());
        updaters_.push_back(&c);
    }
    if ((c.updateFlags_ & Component::kFixedUpdate) && c.fixedSlot_ < 0) {
        c.fixedSlot_ = static_cast<int>(fixedUpdaters_.size());
        fixedUpdaters_.push_back(&c);
    }
}

void Scene::UnregisterUpdates(Component& c) {
    // Leave a hole so that a list being walked keeps its order; compacted later.
    if (c.updateSlot_ >= 0) {
        updaters_[static_cast<size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        updatersDirty_ = true;
    }
    if (c.fixedSlot_ >= 0) {
        fixedUpdaters_[static_cast<size_t>(c.fixedSlot_)] = nullptr;
        c.fixedSlot_ = -1;
        updatersDirty_ = true;
    }
}

void Scene::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void Scene::FlushStarts() {
    // Starts may activate more objects, whose starts then run in the same flush.
    while (!pendingStarts_.empty()) {
        // Start may queue more components, so the walk uses one vector while new entries go to the
        // other. Swapping also keeps the capacity of both.
        startsInFlight_.swap(pendingStarts_);
        for (auto& ref : startsInFlight_) {
            Component* c = ref.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_) continue;
            if (!c->isOn_) continue;  // queued again at its next enable
            // Set before the call: if Start gets this component queued again, the next pass finds
            // it started and skips it.
            c->started_ = true;
            c->Start();
        }
        startsInFlight_.clear();
    }
}

void Scene::RunUpdates(std::vector<Component*>& list, bool fixed) {
    const size_t n = list.size();  // components enabled during the walk wait a frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        if (fixed)
            c->FixedUpdate();
        else
            c->Update();
    }
    // Only now, with the walk over, may entries move. Each survivor's slot is rewritten with its
    // new place: [A, null, C] becomes [A, C] and C goes from slot 2 to 1.
    if (updatersDirty_) {
        auto compact = [](std::vector<Component*>& v, bool isFixed) {
            size_t w = 0;
            for (size_t r = 0; r < v.size(); ++r) {
                if (!v[r]) continue;
                (isFixed ? v[r]->fixedSlot_ : v[r]->updateSlot_) = static_cast<int>(w);
                v[w++] = v[r];
            }
            v.resize(w);
        };
        compact(updaters_, false);
        compact(fixedUpdaters_, true);
        updatersDirty_ = false;
    }
}

// --- the frame ----------------------------------------------------------------------

void Scene::Frame(double realSeconds) {
    current_ = this;
    Time::BeginFrame(realSeconds);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();

    RunFixedSteps(Time::DeltaTime());

    // Needed again here, since a short frame may run no fixed step and fixed callbacks may have
    // queued more starts.
    FlushStarts();
    RunUpdates(updaters_, false);
    routines_.Tick();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
    FlushDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
}

// Whole steps are taken from an accumulator and the rest carries over: 0.05 s at a 0.02 s step
// runs two steps and keeps 0.01 s. With the limit at 16 steps, 0.5 s uses 0.32 s; the remaining
// 0.18 s exceeds a step and is dropped.
void Scene::RunFixedSteps(float gameSeconds) {
    if (Time::TimeScale() <= 0) return;  // nothing steps while paused
    fixedAccumulator_ += gameSeconds;
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    // A tiny tolerance keeps 0.02 s frames from drifting into 0 or 2 steps.
    while (fixedAccumulator_ + 1e-7 >= step && steps < Time::MaxStepsPerFrame()) {
        FlushStarts();
        Time::SetInFixedStep(true);
        RunUpdates(fixedUpdaters_, true);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(static_cast<float>(step));
        Time::SetInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
    // After a long frame, drop the steps we could not afford instead of spiralling.
    if (steps == Time::MaxStepsPerFrame() && fixedAccumulator_ > step) fixedAccumulator_ = 0;
    // The tolerance can let a step run slightly early and leave a tiny negative rest.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// --- destruction ----------------------------------------------------------------------

void Scene::RequestDestroy(GameObject& o) {
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    pendingObjectDestroys_.emplace_back(&o);
}

void Scene::RequestDestroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    pendingComponentDestroys_.emplace_back(&c);
}

void Destroy(Component* c) {
    if (c) c->scene().RequestDestroy(*c);
}

void Scene::FlushDestroys() {
    // Destroy hooks may request more destroys; keep going until none are left.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        if (!pendingComponentDestroys_.empty()) {
            std::vector<Ref<Component>> list;
            list.swap(pendingComponentDestroys_);
            for (auto& ref : list)
                if (Component* c = ref.Get()) DestroyComponentNow(*c);
            // Swapping back is allowed only while the queue is empty; otherwise requests made by
            // the hooks would go away with the local list.
            if (pendingComponentDestroys_.empty()) {  // keep the capacity for next time
                list.clear();
                pendingComponentDestroys_.swap(list);
            }
        }
        if (!pendingObjectDestroys_.empty()) {
            std::vector<Ref<GameObject>> list;
            list.swap(pendingObjectDestroys_);
            for (auto& ref : list)
                if (GameObject* o = ref.Get()) DestroyNow(*o);
            RemoveDetached();
            if (pendingObjectDestroys_.empty()) {
                list.clear();
                pendingObjectDestroys_.swap(list);
            }
        }
    }
}

void Scene::DestroyComponentNow(Component& c) {
    // Fetched first because c must not be used once its entry is erased below.
    GameObject& o = c.gameObject();
    o.DeactivateComponent(c, true);
    if (c.awoken_) c.OnDestroy();
    UnregisterUpdates(c);
    for (auto it = o.components_.begin(); it != o.components_.end(); ++it) {
        if (it->get() == &c) {
            o.components_.erase(it);
            o.ComponentsChanged();
            break;
        }
    }
}

void Scene::FireOnDestroy(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        routines_.StopAll(&c);
        UnregisterUpdates(c);
        if (c.awoken_) {
            // Cleared before the hook so that it runs once: when a child and then its parent are
            // destroyed in one batch, the child is still linked and this walk reaches it again.
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) FireOnDestroy(*o.children_[i]);
}

// Runs the hooks but frees nothing, so pointers held by the current batch stay valid. DestroyAll
// comes here without a request, so destroyRequested_ must be set here too.
void Scene::DestroyNow(GameObject& o) {
    if (o.detached_) return;
    // Disable hooks first (the whole subtree goes inactive), then destroy hooks.
    o.destroyRequested_ = true;
    o.RefreshActivation();
    FireOnDestroy(o);
    // Unlinking waits for the end of the batch, so that destroying many siblings
    // costs one pass over their list instead of one search each.
    o.detached_ = true;
    if (!o.parent_) {
        rootsDirty_ = true;
    } else if (!o.parent_->childrenDirty_) {
        o.parent_->childrenDirty_ = true;
        parentsToCompact_.push_back(o.parent_);
    }
}

void Scene::RemoveDetached() {
    // Looks at the object and its ancestors. Freeing a detached ancestor would leave a dangling
    // entry in parentsToCompact_, so such entries are nulled before the first erase.
    auto doomed = [](const GameObject* g) {
        for (; g; g = g->parent_)
            if (g->detached_) return true;
        return false;
    };
    // A list inside a subtree that goes away entirely needs no compaction; decide
    // that first, while every object is still alive.
    for (GameObject*& p : parentsToCompact_)
        if (doomed(p)) p = nullptr;
    auto detached = [](const std::unique_ptr<GameObject>& c) { return c->detached_; };
    for (GameObject* p : parentsToCompact_) {
        if (!p) continue;
        p->childrenDirty_ = false;
        std::erase_if(p->children_, detached);
        p->ChildrenChanged();
    }
    parentsToCompact_.clear();
    if (rootsDirty_) {
        rootsDirty_ = false;
        std::erase_if(roots_, detached);
    }
}

void Scene::DestroyAll() {
    FlushDestroys();
    // Destroy hooks may create objects; keep going until the scene is empty.
    while (!roots_.empty()) {
        // The size is read on each turn, so roots that hooks append are reached too, and
        // DestroyNow returns at once for those already detached.
        for (size_t i = 0; i < roots_.size(); ++i) DestroyNow(*roots_[i]);
        RemoveDetached();
        FlushDestroys();
    }
}

void Scene::UnloadNonPersistent() {
    // Only the root's flag counts: children share the fate of their root. The loop just queues,
    // leaving roots_ unchanged while it is walked.
    for (auto& r : roots_)
        if (!r->persistent_) RequestDestroy(*r);
    FlushDestroys();
}

}  // namespace ry
