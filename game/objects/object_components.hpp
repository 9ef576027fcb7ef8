#pragma once
// Template names of the item controllers of the object base:
//   "BaseObjectController": objectID (required, an ObjectID name)
//   "BaseMaterialObject":   objectID (required), fixedMass (0 = the data row's
//                           mass), materialType (a MaterialType name, default Concrete)

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterObjectComponents(ry::ComponentRegistry& registry);

}  // namespace game
