#include "game/characters/character_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/human_controller.hpp"

namespace game {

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
}

}  // namespace game
