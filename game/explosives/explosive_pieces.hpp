#pragma once
// What an explosive leaves behind. A cluster bomb's casing parts and bomblets
// come from the template registry and join the sandbox's list of items, so the
// player can select, move, undo and clear them like anything from the menu.
//
//   if (const ry::Template* t = ItemTemplateOf(ObjectID::MiniClusterBomb)) ...

#include "game/core/enums/object_id.hpp"
#include "game/core/enums/prefab_name.hpp"

namespace ry {
class GameObject;
class Template;
}  // namespace ry

namespace game {

// The item template of a kind (its data row's prefabPath); null, with an
// error naming the kind, when there is none.
const ry::Template* ItemTemplateOf(ObjectID id);
// An effect or piece template by name; null, with an error naming it, when missing.
const ry::Template* PieceTemplateOf(PrefabName name);
// The piece becomes one of the sandbox's items (nothing without a sandbox).
void JoinSandbox(ry::GameObject& piece);

}  // namespace game
