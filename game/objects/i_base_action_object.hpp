#pragma once
// Everything the action menu and the small action bar can act on.

#include <map>

#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace game {

// On/off state of each two-state action, shown as markers in the action menu.
using ActionStateMap = std::map<ActionObjectType, bool>;

class IBaseActionObject {
public:
    virtual ~IBaseActionObject() = default;

    virtual void Active() = 0;
    virtual void Deactive() = 0;
    // Holds the item to its place in the world, or lets it go.
    virtual void Pin(bool isPin) = 0;
    virtual void ChangeGravity(float gravityScale) = 0;
    virtual void ShowChangeGravity(bool isShow) = 0;
    // Uniform size factor; a mirrored item stays mirrored.
    virtual void Resize(float _scale) = 0;
    virtual void ShowResize(bool isShow) = 0;
    virtual void Flip() = 0;
    // Back to the spawn state: scale, gravity, mass, no pin, no aim, all actions off.
    virtual void Clear() = 0;
    virtual void AutoAttack(bool isActive) = 0;
    virtual void CameraFollow(bool isFollow) = 0;
    virtual void SetTeam(TeamLivingType teamLivingType) = 0;
    virtual void RunAnimWalk(bool isActive) = 0;
    virtual void RunAnimSit(bool isActive) = 0;
    virtual void RunAnimCrawl(bool isActive) = 0;
    virtual void ClearAnim() = 0;
    // Turns towards the nearest living target within `rangeAttack` world units.
    virtual void AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) = 0;
    // The state of an action the item offers; asking for one it never offered
    // is a programming error (an assertion, then false).
    virtual bool GetStateAction(ActionObjectType actionType) = 0;
    virtual const ActionStateMap& GetStateAllAction() = 0;
    virtual void ChangeRangeAttack(float radius) = 0;
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    virtual void CheckAutoAttack() = 0;
};

}  // namespace game
