#pragma once
// A weapon a human does not keep in its hands but throws when told to attack:
// it flies off in the holder's facing (the sign of `holderScaleX`).

namespace game {

class IThrownWeapon {
public:
    virtual ~IThrownWeapon() = default;
    virtual void Throw(float holderScaleX) = 0;
};

}  // namespace game
