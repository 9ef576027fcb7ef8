#pragma once
// A worn weapon that attaches itself to one body part of a human.

#include "game/core/enums/body_type.hpp"

namespace ry {
class GameObject;
}

namespace game {

class IAccessoryObject {
public:
    virtual ~IAccessoryObject() = default;
    virtual BodyType TargetBodyPartApply() = 0;
    virtual void ApplyAccessoryToHuman(ry::GameObject* _accessory, ry::GameObject* _bodyPart) = 0;
};

}  // namespace game
