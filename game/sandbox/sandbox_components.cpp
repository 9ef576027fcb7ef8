/*
 * Ties two template type names to factories that add the matching component to the object being
 * built. The rectangle's factory also reads its references from the template; the GameplayMgr one
 * ignores the reader.
 */
#include "game/sandbox/sandbox_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/selection_rectangle.hpp"

namespace game {

void RegisterSandboxComponents(ry::ComponentRegistry& registry) {
    registry.Register("GameplayMgr", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<GameplayMgr>();
    });
    registry.Register("RectMultilSelectController", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<RectMultilSelectController>();
        RectMultilSelectController::ReadFields(f, *c);
        return c;
    });
}

}  // namespace game
