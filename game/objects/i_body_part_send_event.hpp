#pragma once
// A body part tells its human about hits and breaks once registered with it.

namespace game {

class HumanController;

class IBodyPartSendEvent {
public:
    virtual ~IBodyPartSendEvent() = default;
    virtual void Register(HumanController* parentScript) = 0;
};

}  // namespace game
