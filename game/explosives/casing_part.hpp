#pragma once
// A piece of a burst cluster bomb's casing: an ordinary item the player can
// select, move and clear, that weighs what its template says rather than
// what the whole bomb's data row says.

#include "game/objects/base_object_controller.hpp"

namespace game {

class CasingPart : public BaseObjectController {
public:
    CategoryItemType GetCategoryItem() override { return CategoryItemType::Explosive; }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    // Template fields: objectID (the bomb it came from), mass.
    static void ReadFields(ry::FieldReader& f, CasingPart& c);

    float pieceMass = 1.0f;

protected:
    void Awake() override;
};

}  // namespace game
