#pragma once
// A projectile fired by a weapon.

#include <vector>

namespace ry {
class GameObject;
}

namespace game {

class IBullet {
public:
    virtual ~IBullet() = default;
    // Flies off with this damage and size, ignoring one physics layer (the
    // shooter's) and the listed objects (the weapon and its holder).
    virtual void StartMove(float damageBullet, float scale, int excludeLayer,
                           const std::vector<ry::GameObject*>& excludeGameobjects) = 0;
};

}  // namespace game
