/*
 * Implements the object tree: ownership, lookup, transforms, activation and the component
 * lifecycle. Parents own their children and the scene owns the roots, so moving an object means
 * moving its unique_ptr between lists. Local transform values are the stored truth; a change marks
 * the subtree dirty and world poses are rebuilt when asked for. Activation flows from parent to
 * child, and hooks run in the middle of it, so state is set before each hook and checked again
 * afterwards.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace ry {

namespace {
// One counter for every stamp of every object, so a stamp value is never seen twice.
uint64_t NextStamp() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

// Undoes the pose in reverse order: position, rotation, then scale. An axis with zero scale has no
// inverse and yields 0 instead of a division by zero.
Vec2 Pose::InverseTransformPoint(Vec2 p) const {
    Vec2 local = Rotate(p - position, -rotation);
    return {scale.x != 0 ? local.x / scale.x : 0.0f, scale.y != 0 ? local.y / scale.y : 0.0f};
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components; lifecycle hooks already ran in Scene::DestroyNow.
    children_.clear();
    components_.clear();
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetLayerRecursive(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursive(layer);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// An object counts as a child of itself; SetParent relies on this to refuse an object as its own
// parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name_ == childName) return c.get();
    return nullptr;
}

GameObject* GameObject::FindRecursive(std::string_view childName) const {
    // Direct children win over deeper matches; after that the search goes depth first, branch by
    // branch.
    if (GameObject* direct = FindChild(childName)) return direct;
    for (auto& c : children_)
        if (GameObject* deep = c->FindRecursive(childName)) return deep;
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // returns this object.
        o = part.empty() ? o : o->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the final place, counted after removal: in A B C D, moving A to 2 leaves B C D
    // and then gives B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    if (parent_) parent_->ChildrenChanged();
    NotifyPlaceChanged();
}

void GameObject::ChildrenChanged() { childrenStamp_ = NextStamp(); }

void GameObject::ComponentsChanged() { componentsStamp_ = NextStamp(); }

void GameObject::NotifyPlaceChanged() {
    // By index: a hook may add components or children, which hear of it too.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnHierarchyPlaceChanged();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyPlaceChanged();
}

// --- transform ------------------------------------------------------------------

void GameObject::MarkTransformChanged() {
    // Walks the whole subtree even when it is already dirty, because each transform stamp must
    // still advance for this change.
    worldDirty_ = true;
    ++transformStamp_;
    for (auto& c : children_) c->MarkTransformChanged();
}

void GameObject::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    MarkTransformChanged();
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkTransformChanged();
}

void GameObject::SetLocalScale(Vec2 s) {
    localScale_ = s;
    MarkTransformChanged();
}

const Pose& GameObject::worldPose() const {
    if (!worldDirty_) return world_;
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // Asking the parent for its pose first rebuilds any dirty ancestors from the top down.
        const Pose& p = parent_->worldPose();
        // A mirrored parent (odd number of negative axes) turns its children the other way.
        const float turn = (p.scale.x * p.scale.y) < 0 ? -1.0f : 1.0f;
        world_.position = p.TransformPoint(localPosition_);
        // With a mirrored parent at 30 degrees, a local rotation of 10 gives 30 - 10 = 20.
        world_.rotation = p.rotation + turn * localRotation_;
        world_.scale = Scale(p.scale, localScale_);
    }
    worldDirty_ = false;
    return world_;
}

float GameObject::LocalRotationFor(float degrees) const {
    if (!parent_) return degrees;
    const Pose& p = parent_->worldPose();
    const float turn = (p.scale.x * p.scale.y) < 0 ? -1.0f : 1.0f;
    // Inverse of the rotation step in worldPose: for world 20 under a mirrored parent at 30, -1 *
    // (20 - 30) gives back 10.
    return turn * (degrees - p.rotation);
}

void GameObject::SetPosition(Vec2 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkTransformChanged();
}

void GameObject::SetRotation(float degrees) {
    localRotation_ = LocalRotationFor(degrees);
    MarkTransformChanged();
}

void GameObject::SetPositionAndRotation(Vec2 p, float degrees) {
    // One walk over the subtree instead of two (the physics writes every moving body this way).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = LocalRotationFor(degrees);
    MarkTransformChanged();
}

// --- hierarchy ------------------------------------------------------------------

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Taken before the move, since the world pose depends on the old parent.
    Pose before = worldPose();
    SetParentInternal(newParent);
    if (worldPositionStays) {
        if (!parent_) {
            localPosition_ = before.position;
            localRotation_ = before.rotation;
            localScale_ = before.scale;
        } else {
            const Pose& p = parent_->worldPose();
            const float turn = (p.scale.x * p.scale.y) < 0 ? -1.0f : 1.0f;
            localPosition_ = p.InverseTransformPoint(before.position);
            localRotation_ = turn * (before.rotation - p.rotation);
            // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. A parent axis of
            // zero gives 0, so the old world scale cannot be kept on it.
            localScale_ = {p.scale.x != 0 ? before.scale.x / p.scale.x : 0.0f,
                           p.scale.y != 0 ? before.scale.y / p.scale.y : 0.0f};
        }
    }
    // Comes before the activation and place hooks, so world poses they read already reflect the
    // new parent.
    MarkTransformChanged();
    RefreshActivation();
    NotifyPlaceChanged();
}

void GameObject::SetParentInternal(GameObject* newParent) {
    // Holds ownership while the object is in neither list. `parent_` still names the old parent on
    // the next line, which is how that one gets its new stamp.
    std::unique_ptr<GameObject> self = scene_->TakeFromParent(*this);
    if (parent_) parent_->ChildrenChanged();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        newParent->ChildrenChanged();
    } else {
        scene_->roots_.push_back(std::move(self));
    }
}

// --- activation and components ------------------------------------------------------

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    // Reads the parent's settled state, so parents must be refreshed before their children. A
    // child with its own switch off stays off when the parent turns on.
    const bool should = activeSelf_ && (!parent_ || parent_->active_) && !destroyRequested_;
    if (should == active_) return;
    // Set before any hook runs, so a hook that calls SetActive compares against the new state.
    active_ = should;
    if (should) {
        // Components by index: a hook may add more, which then activate too.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!active_) return;  // a hook turned us off again
            ActivateComponent(*components_[i]);
        }
        for (size_t i = 0; i < children_.size(); ++i) {
            if (!active_) return;
            children_[i]->RefreshActivation();
        }
    } else {
        // Components go off before the children. Passing true also stops the routines of
        // components that were disabled already.
        for (size_t i = 0; i < components_.size(); ++i) DeactivateComponent(*components_[i], true);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
    }
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroyRequested_ || c.isOn_) return;
    if (!c.awoken_) {
        // Set before the call so Awake runs once, even if it re-enters here. It runs for a
        // disabled component too, as the enabled check comes later.
        c.awoken_ = true;
        c.Awake();
        if (!active_ || c.destroyRequested_) return;
    }
    // Awake may have switched the component off and on again, in which case the nested call has
    // already turned it on.
    if (!c.enabled_ || c.isOn_) return;
    c.isOn_ = true;
    scene_->RegisterUpdates(c);
    c.OnEnable();
    // OnEnable may have turned the component off, and then Start is not queued; a later activation
    // queues it.
    if (!c.started_ && c.isOn_) scene_->QueueStart(c);
}

void GameObject::DeactivateComponent(Component& c, bool objectGoingInactive) {
    if (c.isOn_) {
        c.isOn_ = false;
        scene_->UnregisterUpdates(c);
        c.OnDisable();
    }
    if (objectGoingInactive) scene_->routines().StopAll(&c);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // The reference outlives the move, because the component stays at its heap address even when a
    // hook adds more and the vector grows.
    Component& ref = *c;
    components_.push_back(std::move(c));
    ComponentsChanged();
    if (active_) ActivateComponent(ref);
}

void GameObject::Destroy() { scene_->RequestDestroy(*this); }

// --- Component ------------------------------------------------------------------------

Scene& Component::scene() const { return gameObject_->scene(); }

RoutineHandle Component::StartRoutine(Routine r) {
    // An inactive object runs nothing: a routine started now would outlive the
    // deactivation that is meant to stop it. Not a line of it runs.
    if (!gameObject_->activeInHierarchy()) {
        LogWarning("routine not started: object \"" + gameObject_->name() + "\" is inactive");
        return {};
    }
    return scene().routines().Start(this, std::move(r));
}
void Component::StopRoutine(RoutineHandle h) { scene().routines().Stop(h); }
void Component::StopAllRoutines() { scene().routines().StopAll(this); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment only the flag is kept; Attach acts on it later through ActivateComponent.
    if (!gameObject_ || destroyRequested_) return;
    if (on) {
        if (gameObject_->active_) gameObject_->ActivateComponent(*this);
    } else {
        // Passing false leaves the component's routines running, since only the object going
        // inactive stops them.
        gameObject_->DeactivateComponent(*this, false);
    }
}

}  // namespace ry
