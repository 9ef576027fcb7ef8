#pragma once
// Steel plates: heavy, unbreakable, and metal to every bullet and blade (they
// ring and spark where hit).

#include "engine/resources/component_registry.hpp"
#include "game/objects/base_material_object.hpp"

namespace game {

class SteelObjectController : public BaseMaterialObject {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    // Template fields: the material fields; steel is Metal whatever the template says otherwise.
    static void ReadFields(ry::FieldReader& f, SteelObjectController& c) {
        ReadFieldsOfKind(f, c, MaterialType::Metal, "steel is Metal");
    }
};

}  // namespace game
