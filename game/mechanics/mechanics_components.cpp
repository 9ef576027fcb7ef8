#include "game/mechanics/mechanics_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/mechanics/base_rope_controller.hpp"
#include "game/mechanics/elastic_controller.hpp"
#include "game/mechanics/spring_spiral.hpp"
#include "game/mechanics/tool_fixed_distance_controller.hpp"

namespace game {

namespace {

template <class Rope>
void RegisterRope(ry::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<Rope>();
        BaseRopeController::ReadFields(f, *c);
        return c;
    });
}

template <class Bar>
void RegisterBar(ry::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<Bar>();
        ToolConnection::ReadFields(f, *c);
        return c;
    });
}

}  // namespace

void RegisterMechanicsComponents(ry::ComponentRegistry& registry) {
    RegisterRope<BaseRopeController>(registry, "BaseRopeController");
    RegisterRope<ElasticController>(registry, "ElasticController");
    RegisterBar<ToolFixedDistanceController>(registry, "ToolFixedDistanceController");
    RegisterBar<SpringSpiral>(registry, "SpringSpiral");
}

}  // namespace game
