/*
 * Binds the names used in templates to the code that adds each component to an object and fills it
 * from the template's fields. The first two entries spell that out in a lambda, while the rest
 * hand a class and its reader to RegisterReading.
 */
#include "game/objects/object_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/objects/base_material_object.hpp"
#include "game/objects/base_mechanic_object.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/brickwall_controller.hpp"
#include "game/objects/fire_particle_controller.hpp"
#include "game/objects/glass_object_controller.hpp"
#include "game/objects/steel_object_controller.hpp"
#include "game/objects/wood_box_controller.hpp"

namespace game {

void RegisterObjectComponents(ry::ComponentRegistry& registry) {
    // The component has to be on the object before its fields are read, since the reader writes
    // straight into it.
    registry.Register("BaseObjectController", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<BaseObjectController>();
        BaseObjectController::ReadFields(f, *c);
        return c;
    });
    registry.Register("BaseMaterialObject", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<BaseMaterialObject>();
        BaseMaterialObject::ReadFields(f, *c);
        return c;
    });
    registry.RegisterReading<BrickwallController>("BrickwallController", BrickwallController::ReadFields);
    registry.RegisterReading<WoodBoxController>("WoodBoxController", WoodBoxController::ReadFields);
    registry.RegisterReading<GlassObjectController>("GlassObjectController", GlassObjectController::ReadFields);
    registry.RegisterReading<SteelObjectController>("SteelObjectController", SteelObjectController::ReadFields);
    // This class uses its base's reader, which takes a BaseObjectController, so that type is given
    // as the second template argument.
    registry.RegisterReading<BaseMechanicObject, BaseObjectController>("BaseMechanicObject",
                                                                      BaseObjectController::ReadFields);
    registry.RegisterReading<FirePaticleController>("FirePaticleController", FirePaticleController::ReadFields);
}

}  // namespace game
