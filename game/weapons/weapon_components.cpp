#include "game/weapons/weapon_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/weapons/axe_controller.hpp"
#include "game/weapons/baseball_bat_controller.hpp"
#include "game/weapons/ice_sword_controller.hpp"
#include "game/weapons/light_saber_controller.hpp"
#include "game/weapons/sword_controller.hpp"
#include "game/weapons/trident_controller.hpp"

namespace game {

namespace {

template <class T>
void Add(ry::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<T>();
        T::ReadFields(f, *c);
        return c;
    });
}

}  // namespace

void RegisterWeaponComponents(ry::ComponentRegistry& registry) {
    Add<SwordController>(registry, "SwordController");
    Add<IceSwordController>(registry, "IceSwordController");
    Add<TridentController>(registry, "TridentController");
    Add<LightSaberController>(registry, "LightSaberController");
    Add<AxeController>(registry, "AxeController");
    Add<BaseballBatController>(registry, "BaseballBatController");
}

}  // namespace game
