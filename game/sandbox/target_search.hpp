#pragma once
// The searches items use to find a target among the living items: the living
// list in spawn order, distance measured in the plane between object
// positions, entries whose object is gone skipped. Each accepted candidate
// becomes the answer and its distance the new radius, so the nearest wins and,
// at equal distance, the later entry.

#include "engine/core/math.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/team_living_type.hpp"
#include "game/sandbox/item_registry.hpp"

namespace ry {
class GameObject;
class PhysicsWorld;
}  // namespace ry

namespace game::target_search {

// Candidates other than `excludeObj` within `radius`; with `isLiving` the dead
// are skipped; with `isFront` only those on the side `trTarget` faces (the sign
// of its x scale).
ry::GameObject* NearestLiving(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius,
                              const ry::GameObject* excludeObj, bool isLiving, bool isFront);
// The same without the front test, accepting only candidates of another team
// than `originTeam` (no team is everyone's enemy; originTeam None accepts all).
ry::GameObject* NearestEnemy(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius,
                             const ry::GameObject* excludeObj, TeamLivingType originTeam, bool isLiving);
// The nearest living human, else the nearest human, else null.
ry::GameObject* NearestHuman(const ItemRegistry::Entries& living, const ry::GameObject& trTarget, float radius);
// Among the selectable colliders within `radius` of `posTarget` whose item is
// `id`, the one whose object lies strictly nearest; its object, or null.
ry::GameObject* NearestOfKind(ry::PhysicsWorld& world, ObjectID id, ry::Vec2 posTarget, float radius);

}  // namespace game::target_search
