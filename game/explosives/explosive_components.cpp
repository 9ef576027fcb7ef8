#include "game/explosives/explosive_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/explosives/bomb_controller.hpp"
#include "game/explosives/explosion_effect.hpp"
#include "game/explosives/firework_controller.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/explosives/land_mine_controller.hpp"
#include "game/explosives/time_bomb_controller.hpp"
#include "game/explosives/tomahawk_controller.hpp"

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

void RegisterExplosiveComponents(ry::ComponentRegistry& registry) {
    Add<GrenadeController>(registry, "GrenadeController");
    Add<TimeBombController>(registry, "TimeBombController");
    Add<LandMineController>(registry, "LandMineController");
    Add<BombController>(registry, "BombController");
    Add<TomahawkController>(registry, "TomahawkController");
    Add<FireworkController>(registry, "FireworkController");
    Add<ExplosionEffect>(registry, "ExplosionEffect");
}

}  // namespace game
