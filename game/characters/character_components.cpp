/*
 * Ties the component names in a template to the code that builds them. An entry adds its component
 * to the object being built, lets that class's ReadFields fill it from the reader and returns it.
 * Nothing is created while registering, so this has to run before a template using these names is
 * loaded.
 */
#include "game/characters/character_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/characters/alien_bug_controller.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/base_syringe.hpp"
#include "game/characters/base_clothes.hpp"
#include "game/characters/body_part_metal.hpp"
#include "game/characters/body_part_plastic.hpp"
#include "game/characters/body_part_tomato.hpp"
#include "game/characters/body_part_wood.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "game/characters/human_controller.hpp"

namespace game {

namespace {

// A body material reads the same fields as every body part.
template <class Part>
void RegisterBodyMaterial(ry::ComponentRegistry& registry, const char* name) {
    // ReadFields takes the part as a BaseBodyPartController, so a field belonging to one material
    // alone would not be read here; such a material needs a registration of its own.
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<Part>();
        BaseBodyPartController::ReadFields(f, *c);
        return c;
    });
}

}  // namespace

void RegisterCharacterComponents(ry::ComponentRegistry& registry) {
    registry.Register("HumanController", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<HumanController>();
        HumanController::ReadFields(f, *c);
        return c;
    });
    registry.Register("BaseBodyPartController", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<BaseBodyPartController>();
        BaseBodyPartController::ReadFields(f, *c);
        return c;
    });
    RegisterBodyMaterial<BodyPartTomato>(registry, "BodyPartTomato");
    RegisterBodyMaterial<BodyPartPlastic>(registry, "BodyPartPlastic");
    RegisterBodyMaterial<BodyPartWood>(registry, "BodyPartWood");
    RegisterBodyMaterial<BodypartMetal>(registry, "BodypartMetal");
    // These readers already take the reader and their own component, so they are handed over as
    // they are, without a lambda.
    registry.RegisterReading<BaseSyringe>("BaseSyringe", BaseSyringe::ReadFields);
    registry.RegisterReading<AlienBugController>("AlienBugController", AlienBugController::ReadFields);
    registry.RegisterReading<BaseClothes>("BaseClothes", BaseClothes::ReadFields);
    // This reader does nothing, but the entry is still what makes the name known to templates.
    registry.RegisterReading<ClothesPartController>("ClothesPartController", ClothesPartController::ReadFields);
}

}  // namespace game
