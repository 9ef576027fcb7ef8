/*
 * Puts a weapon on a human when the player drags it against a fitting body part. A loose weapon's
 * contact goes to ApplyAccessoryToHuman, which checks the human and the part and then attaches;
 * once worn, contacts go to OnWornContact instead. isHumanHolding is the worn flag that switches
 * between the two.
 */
#include "game/weapons/worn_weapon.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/objects/i_armed_human.hpp"
#include "game/objects/i_live_object.hpp"

namespace game {

void WornWeapon::ApplyAccessoryToHuman(ry::GameObject* _accessory, ry::GameObject* _bodyPart) {
    if (isHumanHolding || !_bodyPart || _accessory != &gameObject()) return;
    IArmedHuman* human = IArmedHuman::OwnerOf(*_bodyPart);
    if (!human || human->Living().IsDied()) return;
    const std::optional<BodyType> type = human->BodyTypeOf(*_bodyPart);
    if (!type || !FitsPart(*type)) return;
    ry::GameObject* part = WearingPart(*human, *_bodyPart);
    if (!part) return;
    // The human may refuse, so the wearer is recorded and the hooks run only after it accepts.
    // wearer_ is set before OnWorn so that Wearer() already answers there.
    isHumanHolding = human->ApplyAccessories(gameObject(), *part, wearOffset);
    if (!isHumanHolding) return;
    wearer_ = &human->HumanObject();
    MarkWorn();
    OnWorn();
}

// Null when the weapon is loose, and also when the wearer's object is gone.
IArmedHuman* WornWeapon::Wearer() const {
    ry::GameObject* go = isHumanHolding ? wearer_.Get() : nullptr;
    return go ? go->GetComponent<IArmedHuman>() : nullptr;
}

void WornWeapon::OnCollisionEnter(const ry::Collision& collision) {
    if (isHumanHolding) {
        OnWornContact(collision);
        return;
    }
    // Only the player's drag puts it on: a weapon knocked against a human stays loose.
    if (isHolding && collision.otherGameObject) ApplyAccessoryToHuman(&gameObject(), collision.otherGameObject);
}

void WornWeapon::ReadFields(ry::FieldReader& f, WornWeapon& c) {
    BaseObjectController::ReadFields(f, c);
    c.wearOffset = f.Vector("wearOffset", c.wearOffset);
}

}  // namespace game
