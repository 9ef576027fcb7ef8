/*
 * Teaches the template loader two item components by name. Each registered reader adds the
 * component to the object first, then fills its fields from the template data, and returns the
 * component it added to the loader.
 */
#include "game/objects/object_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/objects/base_material_object.hpp"
#include "game/objects/base_object_controller.hpp"

namespace game {

void RegisterObjectComponents(ry::ComponentRegistry& registry) {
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
}

}  // namespace game
