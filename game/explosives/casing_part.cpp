/*
 * Gives a casing piece the mass its template states, set after the base Awake so that it has the
 * last word.
 */
#include "game/explosives/casing_part.hpp"

#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void CasingPart::Awake() {
    BaseObjectController::Awake();
    initMass = pieceMass;
    if (mRigidbody2D) mRigidbody2D->SetMass(pieceMass);
}

void CasingPart::ReadFields(ry::FieldReader& f, CasingPart& c) {
    BaseObjectController::ReadFields(f, c);
    c.pieceMass = f.Float("mass", c.pieceMass);
    // Negated so that a NaN is refused along with zero and negatives.
    if (!(c.pieceMass > 0)) {
        f.Error("mass", "must be above 0");
        c.pieceMass = 1.0f;
    }
}

}  // namespace game
