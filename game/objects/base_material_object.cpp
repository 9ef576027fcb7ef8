/*
 * Settles a block's mass and material: the static readers fill the fields from the template, and
 * Awake then lets a positive fixedMass replace the mass from the data row.
 */
#include "game/objects/base_material_object.hpp"

#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void BaseMaterialObject::Awake() {
    BaseObjectController::Awake();
    // The base call has already applied the row's mass, so a row mass of 5 with a fixedMass of 2
    // ends as 2 in initMass and on the body.
    if (fixedMass > 0) {
        initMass = fixedMass;
        if (mRigidbody2D) mRigidbody2D->SetMass(fixedMass);
    }
}

// Changes the fields only: the body keeps its mass until a later step, such as Resize or Clear,
// applies initMass.
void BaseMaterialObject::SetParaObject(ObjectID id, float _mass) {
    objectID = id;
    initMass = _mass;
}

void BaseMaterialObject::ReadMassAndMaterial(ry::FieldReader& f, float& fixedMass, MaterialType& materialType,
                                             MaterialType fallback) {
    fixedMass = f.Float("fixedMass", 0.0f);
    if (fixedMass < 0) f.Error("fixedMass", "must not be negative");
    const std::string material = f.String("materialType", EnumToString(fallback));
    if (auto m = EnumFromName<MaterialType>(material))
        materialType = *m;
    else
        f.Error("materialType", "unknown material \"" + material + "\"");
}

void BaseMaterialObject::ReadFields(ry::FieldReader& f, BaseMaterialObject& c) {
    BaseObjectController::ReadFields(f, c);
    ReadMassAndMaterial(f, c.fixedMass, c.materialType, MaterialType::Concrete);
}

void BaseMaterialObject::ReadFieldsOfKind(ry::FieldReader& f, BaseMaterialObject& c, MaterialType kind,
                                          const char* mismatch) {
    BaseObjectController::ReadFields(f, c);
    ReadMassAndMaterial(f, c.fixedMass, c.materialType, kind);
    if (c.materialType != kind) f.Error("materialType", mismatch);
}

}  // namespace game
