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

    // Template fields: objectID, fixedMass, materialType (Concrete when left out).
    static void ReadFields(ry::FieldReader& f, BaseMaterialObject& c);
    // The same for a kind that is always made of `kind`: the template may leave
    // "materialType" out, and naming another is reported with `mismatch`.
    static void ReadFieldsOfKind(ry::FieldReader& f, BaseMaterialObject& c, MaterialType kind, const char* mismatch);
    // "fixedMass" and "materialType" alone (`fallback` when left out), for items
    // that carry them without being blocks (a vehicle's parts).
    static void ReadMassAndMaterial(ry::FieldReader& f, float& fixedMass, MaterialType& materialType,
                                    MaterialType fallback);

    // Template values: the mass that overrides the data row (0 = use the row) and
    // what the block is made of.
    float fixedMass = 0.0f;
    MaterialType materialType = MaterialType::Concrete;

protected:
    void Awake() override;
};

}  // namespace game
