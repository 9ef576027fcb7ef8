/*
 * Reuses scene objects by keeping one pool per template, found by the template's address. Spawn
 * takes a waiting object from the pool or instantiates a new one, and Despawn switches it off and
 * stacks it for the next request. A PoolMember component on each object leads back to its pool
 * through a weak reference and records whether the object is already stacked.
 */
#include "game/core/simple_pool.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_library.hpp"

namespace game {

Pool::Pool(const ry::Template* prefabTemplate, int initialQty) : prefab(prefabTemplate) {
    // Only reserves room; no object is created. The quantity must not be negative, as the cast
    // would make it enormous.
    inactive.reserve(static_cast<size_t>(initialQty));
}

ry::GameObject* Pool::Spawn(ry::Vec2 pos, float rot) {
    ry::GameObject* obj = nullptr;
    // Members destroyed by game logic while waiting in the stack are skipped.
    while (!obj && !inactive.empty()) {
        // The stack is last in, first out, so the object despawned most recently is reused first.
        ry::GameObject* top = inactive.back().Get();
        inactive.pop_back();
        if (top && !top->IsBeingDestroyed()) obj = top;
    }
    if (obj) {
        if (auto* member = obj->GetComponent<PoolMember>()) member->inPool = false;
    } else {
        ry::Scene* scene = ry::Scene::Current();
        if (!scene) {
            ry::LogError("SimplePool: no running scene to spawn '" + prefab->resourcePath() + "' into");
            return nullptr;
        }
        obj = ry::Instantiate(*prefab, *scene, pos, rot);
        if (!obj) return nullptr;
        obj->SetName(prefab->root().name + " (" + std::to_string(nextId) + ")");
        ++nextId;
        // The weak reference needs a Pool owned by a shared_ptr, as SimplePool creates it. It does
        // not keep a cleared pool alive.
        obj->AddComponent<PoolMember>()->myPool = weak_from_this();
    }
    lastObjectActive = obj;
    // A reused object still has its old place, so it is moved before being activated and never
    // appears there.
    obj->SetPositionAndRotation(pos, rot);
    obj->SetActive(true);
    return obj;
}

void Pool::Despawn(ry::GameObject& obj, PoolMember& member) {
    obj.SetActive(false);
    // Without this check a forced second despawn would stack the object twice, and two spawns
    // would then share it.
    if (!member.inPool) {
        member.inPool = true;
        inactive.emplace_back(&obj);
    }
    lastObjectActive = nullptr;
}

std::map<const ry::Template*, std::shared_ptr<Pool>>& SimplePool::pools() {
    static std::map<const ry::Template*, std::shared_ptr<Pool>> all;
    return all;
}

ry::GameObject* SimplePool::Spawn(const ry::Template* prefab, ry::Vec2 pos, float rot) {
    if (!prefab) return nullptr;
    // Indexing creates an empty slot for a template seen for the first time; the next line fills
    // it.
    auto& slot = pools()[prefab];
    if (!slot) slot = std::make_shared<Pool>(prefab, DEFAULT_POOL_SIZE);
    // Keep the pool alive through the spawn even if a component's OnEnable clears the pools.
    std::shared_ptr<Pool> pool = slot;
    return pool->Spawn(pos, rot);
}

ry::GameObject* SimplePool::Spawn(std::string_view resourcePath, ry::Vec2 pos, float rot) {
    return Spawn(ry::LoadTemplate(resourcePath), pos, rot);
}

void SimplePool::Despawn(ry::GameObject* obj, bool _forceDespawn) {
    if (!obj) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    // Reached for objects without a PoolMember and for those whose pool was cleared after they
    // spawned.
    if (!pool) {
        ry::LogWarning("Object '" + obj->name() + "' wasn't spawned from a pool. Destroying it instead.");
        obj->Destroy();
        return;
    }
    // An inactive object counts as already returned. The force flag is for one that was switched
    // off by other code but still has to go back to its pool.
    if (!obj->activeSelf() && !_forceDespawn) return;
    pool->Despawn(*obj, *member);
}

void SimplePool::Preload(const ry::Template* prefab, int qty) {
    std::vector<ry::Ref<ry::GameObject>> made;
    // All objects are spawned before any is returned. Despawning inside this loop would hand out
    // the same object each time, so a quantity of 3 could leave just one.
    for (int i = 0; i < qty; ++i) made.emplace_back(Spawn(prefab, {}, 0));
    for (auto& o : made) Despawn(o.Get());
}

// Gives nullptr after any despawn in that pool, even if other members are still active, until the
// next spawn.
ry::GameObject* SimplePool::GetLastActiveobj(const ry::Template* prefab) {
    Pool* pool = FindPool(prefab);
    return pool ? pool->lastObjectActive.Get() : nullptr;
}

Pool* SimplePool::FindPool(const ry::Template* prefab) {
    auto it = pools().find(prefab);
    return it == pools().end() ? nullptr : it->second.get();
}

// Objects still in play survive this, but their later Despawn destroys them because their pool is
// gone.
void SimplePool::Clear() { pools().clear(); }

}  // namespace game
