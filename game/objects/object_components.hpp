#pragma once
// Template names of the item controllers of the object base:
//   "BaseObjectController": objectID (required, an ObjectID name)
//   "BaseMaterialObject":   objectID (required), fixedMass (0 = the data row's
//                           mass), materialType (a MaterialType name, default Concrete)
//   "BrickwallController":  the material fields, spriteState (sprite paths, the
//                           intact look first), percentHealthChangeState (one
//                           health fraction per look)
//   "WoodBoxController", "GlassObjectController", "SteelObjectController": the
//                           material fields (the material must be the kind's own)
//   "BaseMechanicObject":   objectID
//   "FirePaticleController": none (on a particle system's object)

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterObjectComponents(ry::ComponentRegistry& registry);

}  // namespace game
