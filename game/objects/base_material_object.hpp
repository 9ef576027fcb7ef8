#pragma once
// A plain building block of the Material category (walls, crates, steel, glass,
// weights, wheels until they get behaviour of their own). It reports the
// material of its template to weapons and bullets; the template may also fix
// its mass, which then wins over the item data.

#include "game/objects/base_object_controller.hpp"

namespace game {

class BaseMaterialObject : public BaseObjectController {
public:
    MaterialType GetMaterialObject() override { return materialType; }

    // Makes the block another item kind with another mass (pieces of a broken block).
    void SetParaObject(ObjectID id, float _mass);

    // Template fields: objectID, fixedMass, materialType.
    static void ReadFields(ry::FieldReader& f, BaseMaterialObject& c);

    // Template values: the mass that overrides the data row (0 = use the row) and
    // what the block is made of.
    float fixedMass = 0.0f;
    MaterialType materialType = MaterialType::Concrete;

protected:
    void Awake() override;
};

}  // namespace game
