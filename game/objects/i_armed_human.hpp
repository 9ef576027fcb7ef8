#pragma once
// The human as the weapons it holds and wears see it: how far it looks for
// enemies, which of its parts a touched object is, and putting an accessory on
// one of them. Weapons live beside the characters and cannot name the human's
// type, so they reach it through this.
//
//   if (IArmedHuman* human = IArmedHuman::OwnerOf(touchedPart)) human->ApplyAccessories(*this, touchedPart, {0, 0});

#include <optional>

#include "engine/core/math.hpp"
#include "game/core/enums/body_type.hpp"

namespace ry {
class GameObject;
}

namespace game {

class HumanController;
class ILiveObject;

class IArmedHuman {
public:
    virtual ~IArmedHuman() = default;
    virtual float GetCurrentRadiusAttack() const = 0;
    virtual bool ApplyAccessories(ry::GameObject& _accessory, ry::GameObject& bodyPart, ry::Vec2 offsetLocalPos) = 0;
    // The type of `part` when it is one of this human's body parts still on it.
    virtual std::optional<BodyType> BodyTypeOf(const ry::GameObject& part) const = 0;
    // The first body part of `type` still on the human, or null.
    virtual ry::GameObject* PartOfType(BodyType type) const = 0;
    virtual ILiveObject& Living() = 0;
    virtual ry::GameObject& HumanObject() = 0;

    // The human handed to an item's HumanPickup (null stays null).
    static IArmedHuman* Of(HumanController* human);
    // The human that `part` (or one of its parents) belongs to, or null.
    static IArmedHuman* OwnerOf(ry::GameObject& part);
};

}  // namespace game
