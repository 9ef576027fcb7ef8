#pragma once
// Object pool for short-lived objects (sparks, blood, bullets, sounds,
// connectors, the map): one pool per template, created on first spawn. A
// returned object is switched off and kept; the next spawn of that template
// switches it back on, which runs its components' OnEnable again - that is how
// pooled effects restart, so pooled components do their start-up work there.
//
//   GameObject* spark = SimplePool::Spawn(prefabsMgr.GetPrefab(PrefabName::MetalSpark), hit, angle);
//   SimplePool::Despawn(spark);

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class GameObject;
class Template;
}  // namespace ry

namespace game {

class Pool;

// Added to every object a pool creates: which pool takes it back.
class PoolMember final : public ry::Component {
public:
    std::weak_ptr<Pool> myPool;
    // True while the object sits in its pool's stack (so it is never pushed twice).
    bool inPool = false;
};

class Pool : public std::enable_shared_from_this<Pool> {
public:
    Pool(const ry::Template* prefab, int initialQty);

    ry::GameObject* Spawn(ry::Vec2 pos, float rot);
    void Despawn(ry::GameObject& obj, PoolMember& member);

    int nextId = 1;
    std::vector<ry::Ref<ry::GameObject>> inactive;  // top of the stack is back()
    ry::Ref<ry::GameObject> lastObjectActive;
    const ry::Template* prefab;
};

struct SimplePool {
    static constexpr int DEFAULT_POOL_SIZE = 50;

    // An active object made from `prefab` at `pos` with rotation `rot` (degrees):
    // a reused one when the pool has one, else a new one named "<template> (<n>)".
    // nullptr for a null template (no pool is created for it).
    static ry::GameObject* Spawn(const ry::Template* prefab, ry::Vec2 pos, float rot);
    // The same for a template named by resource path.
    static ry::GameObject* Spawn(std::string_view resourcePath, ry::Vec2 pos, float rot);

    // Returns the object to its pool. An object that did not come from a pool is
    // destroyed (with a log line). An object already in its pool is left alone,
    // even when forced.
    static void Despawn(ry::GameObject* obj, bool _forceDespawn = false);

    // Makes sure `qty` objects of the template exist, all waiting in the pool.
    static void Preload(const ry::Template* prefab, int qty);

    // The object handed out by the template's last spawn (cleared by any
    // despawn into that pool); nullptr when the template has no pool.
    static ry::GameObject* GetLastActiveobj(const ry::Template* prefab);

    // The template's pool, or nullptr (tests, diagnostics).
    static Pool* FindPool(const ry::Template* prefab);
    // Forgets every pool (tests; the objects themselves are not touched).
    static void Clear();

private:
    static std::map<const ry::Template*, std::shared_ptr<Pool>>& pools();
};

}  // namespace game
