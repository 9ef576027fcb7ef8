/*
 * Finds the nearest object that meets a rule within a radius, or null, and keeps no state between
 * calls. NearestLiving and NearestEnemy share one walk over the caller's living list and differ in
 * the test they pass to it. NearestHuman walks the list itself because it tracks two answers, and
 * NearestOfKind asks the physics world for colliders instead.
 */
#include "game/sandbox/target_search.hpp"

#include <cmath>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/sandbox/sandbox_items.hpp"

namespace game::target_search {

namespace {

float PlaneDistance(const ry::GameObject& a, const ry::GameObject& b) { return ry::Distance(a.position(), b.position()); }

// The radius shrinks to each accepted distance: from 10, candidates at 6, 8 and 4 take it to 6,
// skip the second, then take it to 4. The limit is inclusive, so at equal distances the later
// entry wins.
ry::GameObject* Nearest(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius,
                        const ry::GameObject* excludeObj,
                        const std::function<bool(ry::GameObject&, ILiveObject*)>& accept) {
    ry::GameObject* best = nullptr;
    for (const auto& entry : living) {
        if (!ItemRegistry::Exists(entry) || entry.Get() == excludeObj) continue;
        ry::GameObject& candidate = *entry;
        const float d = PlaneDistance(candidate, trTarget);
        if (d > radius || !accept(candidate, candidate.GetComponent<ILiveObject>())) continue;
        best = &candidate;
        radius = d;
    }
    return best;
}

}  // namespace

ry::GameObject* NearestLiving(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius,
                              const ry::GameObject* excludeObj, bool isLiving, bool isFront) {
    return Nearest(living, trTarget, radius, excludeObj, [&](ry::GameObject& candidate, ILiveObject* live) {
        if (isLiving && live && live->IsDied()) return false;
        // The sign of the x scale is the facing: a target at x 5 with scale -1 has a candidate at
        // x 3 in front, since (3 - 5) * -1 is 2. Equal x is not in front.
        return !isFront || (candidate.position().x - trTarget.position().x) * trTarget.lossyScale().x > 0;
    });
}

ry::GameObject* NearestEnemy(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius,
                             const ry::GameObject* excludeObj, TeamLivingType originTeam, bool isLiving) {
    return Nearest(living, trTarget, radius, excludeObj, [&](ry::GameObject&, ILiveObject* live) {
        if (isLiving && live && live->IsDied()) return false;
        // An entry without ILiveObject counts as team None, which is an enemy to every other team;
        // an originTeam of None accepts all teams.
        const TeamLivingType team = live ? live->GetTeamType() : TeamLivingType::None;
        return originTeam == TeamLivingType::None || team != originTeam;
    });
}

// A living human wins even over a nearer dead one: dead at 2 and alive at 5 returns the one at 5.
// The dead one is only the fallback.
ry::GameObject* NearestHuman(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius) {
    ry::GameObject* nearest = nullptr;
    ry::GameObject* nearestAlive = nullptr;
    float radiusAny = radius;
    float radiusAlive = radius;
    for (const auto& entry : living) {
        if (!ItemRegistry::Exists(entry)) continue;
        IGeneralObject* item = ItemInterfaceOf(*entry);
        if (!item || !GameConfig::IsHuman(item->GetObjectId())) continue;
        const float d = PlaneDistance(*entry, trTarget);
        if (d <= radiusAny) {
            nearest = entry.Get();
            radiusAny = d;
        }
        ILiveObject* live = entry->GetComponent<ILiveObject>();
        if (d <= radiusAlive && !(live && live->IsDied())) {
            nearestAlive = entry.Get();
            radiusAlive = d;
        }
    }
    return nearestAlive ? nearestAlive : nearest;
}

ry::GameObject* NearestOfKind(ry::PhysicsWorld& world, ObjectID id, ry::Vec2 posTarget, float radius) {
    ry::GameObject* best = nullptr;
    for (ry::Collider* c : world.OverlapCircle(posTarget, radius, {.layerMask = LayermaskConfig::maskCanSelect()})) {
        IGeneralObject* item = c->gameObject().GetComponentInParent<IGeneralObject>();
        if (!item || item->GetObjectId() != id) continue;
        const float dist = ry::Distance(c->gameObject().position(), posTarget);
        // The overlap goes by collider shape but this test by object position, so a large collider
        // reaching into the circle is dropped when its object's position lies outside.
        if (dist < radius) {
            best = &c->gameObject();
            radius = dist;
        }
    }
    return best;
}

}  // namespace game::target_search
