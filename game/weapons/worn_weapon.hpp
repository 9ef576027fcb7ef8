#pragma once
// What the weapons worn on a human share (the optic blast on the head, the
// Beowulf on a hand): never held, dragged by the player onto a living human's
// matching body part they put themselves on it, and they hang there with no
// body of their own. A dead human wears nothing new.

#include <optional>

#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_accessory_object.hpp"

namespace ry {
struct Collision;
}

namespace game {

class IArmedHuman;

class WornWeapon : public BaseObjectController, public IAccessoryObject {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return false; }
    // Puts `_accessory` (this item) on `_bodyPart` when that part belongs to a
    // living human and is of the kind this weapon is worn on; true once worn.
    void ApplyAccessoryToHuman(ry::GameObject* _accessory, ry::GameObject* _bodyPart) override;

    // The human wearing it, while one does.
    IArmedHuman* Wearer() const;

    // Template fields: objectID and "wearOffset" (local position on the part).
    static void ReadFields(ry::FieldReader& f, WornWeapon& c);

    ry::Vec2 wearOffset{0, 0};

protected:
    void OnCollisionEnter(const ry::Collision& collision) override;
    // A worn weapon's own reaction to a contact (the wearing contact is handled already).
    virtual void OnWornContact(const ry::Collision&) {}
    // Called once the weapon hangs on its wearer.
    virtual void OnWorn() {}
    // Whether touching a part of this type puts it on (the target type by default).
    virtual bool FitsPart(BodyType type) { return type == TargetBodyPartApply(); }
    // The part it goes on once a fitting part was touched: the touched one, unless
    // the weapon is of a kind worn on one place only (then the human's part of the target type).
    virtual ry::GameObject* WearingPart(IArmedHuman&, ry::GameObject& touched) { return &touched; }

private:
    ry::Ref<ry::GameObject> wearer_;
};

}  // namespace game
