#pragma once
// A living being of the sandbox (a human, the alien creature): what weapons,
// turrets and auto-aim ask of a target.

#include "engine/core/math.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace game {

class ILiveObject {
public:
    virtual ~ILiveObject() = default;
    virtual bool IsDied() = 0;
    virtual TeamLivingType GetTeamType() = 0;
    virtual void EndDrag() = 0;
    virtual void SetInitLayer(int _layer) = 0;
    // A world point somewhere on the body, to aim at.
    virtual ry::Vec2 GetRandomPosBody() = 0;
};

}  // namespace game
