#pragma once
// Connectors: a connector drawn from one item to another (or to an empty place
// in the world) ties them with a joint, and the connector's own piece (the
// rope, lath, bar, spring or elastic of game/mechanics, from the pool) is told
// about the joint: it draws the connection and removes it when it goes.
//
// The joint sits on its own small child object under the first item's body, so
// the connector's two undo steps remove the piece and then the joint, never the
// first item itself.

#include <optional>

#include "engine/core/math.hpp"
#include "engine/physics/physics_queries.hpp"
#include "game/core/enums/object_id.hpp"

namespace ry {
class GameObject;
class Scene;
}  // namespace ry

namespace game {

class PrefabsMgr;

// Where a connector is drawn from and to.
struct ConnectorEnds {
    const ry::RaycastHit* start = nullptr;  // the hit on the first item, at touch-down
    ry::GameObject* startItem = nullptr;
    const ry::RaycastHit* end = nullptr;  // the hit on the item under the finger at release, if any
    ry::GameObject* endItem = nullptr;
    ry::Vec2 releasePoint;
};

// What a connector adds to the scene: the object carrying the joint and the
// connector's piece.
struct Connector {
    ry::GameObject* carrier = nullptr;
    ry::GameObject* piece = nullptr;
};

// Whether `id` is one of the five connectors (rope, wood lath, steel bar,
// spring, elastic).
bool IsConnector(ObjectID id);

// Builds the connector `kind` between the ends; nothing when `kind` is no
// connector, the release lies within the shortest connector length of the
// start, the first item has no body, both ends are one body (that refusal is
// announced as an "itemRefused" event), or the connector's piece cannot be made.
std::optional<Connector> MakeConnector(ry::Scene& scene, PrefabsMgr* prefabs, ObjectID kind, const ConnectorEnds& ends);

}  // namespace game
