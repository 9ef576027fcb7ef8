#pragma once
// Scene object: a named node of the hierarchy with a 2D transform, a tag, a
// layer, an active flag, and the components that give it behaviour.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {

class Scene;

// World pose of an object. Rotation is degrees counter-clockwise about the view
// axis; scale is signed (a negative component mirrors).
struct Pose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Vec2 TransformPoint(Vec2 p) const { return position + Rotate(Scale(p, scale), rotation); }
    Vec2 InverseTransformPoint(Vec2 p) const;
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    Scene& scene() const { return *scene_; }

    // --- identity -------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer on this object and every descendant.
    void SetLayerRecursive(int layer);
    bool persistent() const { return persistent_; }
    // Persistent objects survive Scene::UnloadNonPersistent.
    void SetPersistent(bool p) { persistent_ = p; }

    // --- activation -----------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return active_; }
    void SetActive(bool active);

    // --- hierarchy ------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    GameObject& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // Moves under a new parent (nullptr = scene root). With worldPositionStays the
    // world pose is kept, otherwise the local pose is.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject& ancestor) const;
    // Direct child by name.
    GameObject* FindChild(std::string_view childName) const;
    // Named descendant: direct children in order first, then each child's subtree in turn.
    GameObject* FindRecursive(std::string_view childName) const;
    // Slash-separated path of child names ("arm/hand").
    GameObject* FindPath(std::string_view path) const;

    // --- transform --------------------------------------------------------------
    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);

    const Pose& worldPose() const;
    Vec2 position() const { return worldPose().position; }
    float rotation() const { return worldPose().rotation; }
    Vec2 lossyScale() const { return worldPose().scale; }
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    void SetPositionAndRotation(Vec2 p, float degrees);

    Vec2 TransformPoint(Vec2 p) const { return worldPose().TransformPoint(p); }
    Vec2 InverseTransformPoint(Vec2 p) const { return worldPose().InverseTransformPoint(p); }
    // Direction: rotation only. Vector: rotation and scale.
    Vec2 TransformDirection(Vec2 d) const { return Rotate(d, rotation()); }
    Vec2 InverseTransformDirection(Vec2 d) const { return Rotate(d, -rotation()); }
    Vec2 TransformVector(Vec2 v) const { return Rotate(Scale(v, lossyScale()), rotation()); }
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }
    // Bumped whenever this object's world pose is written (directly or through an
    // ancestor); lets the physics layer see edits made by game code.
    uint32_t transformStamp() const { return transformStamp_; }

    // --- components -------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->destroyRequested_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (c->destroyRequested_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then descendants in hierarchy (depth-first) order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !active_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !active_) return;
        GetComponents(out);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int i) const { return components_[i].get(); }

    // --- change stamps ------------------------------------------------------------
    // A new value whenever the list of children (or of components) changes: an
    // object added, removed or moved to another place. Values are never reused,
    // not even by another object, so a cache made from these lists can keep the
    // stamp it was made at and know when to rebuild.
    uint64_t childrenStamp() const { return childrenStamp_; }
    uint64_t componentsStamp() const { return componentsStamp_; }

    // Deferred to the end of the frame; children and components go with it.
    void Destroy();
    bool IsBeingDestroyed() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Component;

    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> c);
    void RefreshActivation();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool objectGoingInactive);
    void MarkTransformChanged();
    // Local rotation that gives this world rotation under the current parent.
    float LocalRotationFor(float degrees) const;
    void SetParentInternal(GameObject* newParent);
    void ChildrenChanged();
    void ComponentsChanged();
    // Tells every component of the subtree that it has a new place in the hierarchy.
    void NotifyPlaceChanged();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    bool persistent_ = false;
    bool destroyRequested_ = false;
    bool detached_ = false;        // hooks ran; removed from its parent at the end of the batch
    bool childrenDirty_ = false;   // has detached children waiting for removal

    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    mutable Pose world_;
    mutable bool worldDirty_ = true;
    uint32_t transformStamp_ = 0;
    uint64_t childrenStamp_ = 0;
    uint64_t componentsStamp_ = 0;
};

}  // namespace ry
