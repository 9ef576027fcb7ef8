#pragma once
// A connecting tool (rope, bar, spring, elastic) that ties two items together or
// one item to a fixed place in the world.

#include "engine/core/math.hpp"

namespace ry {
class GameObject;
class Joint;
}  // namespace ry

namespace game {

class IToolConnect {
public:
    virtual ~IToolConnect() = default;
    // Between two objects: `anchorPos` on the first, `connectAnchorPos` on the second.
    virtual void MakeConnection(ry::Joint* jointConnected, ry::GameObject* trTarget1, ry::GameObject* trTarget2,
                                ry::Vec2 anchorPos, ry::Vec2 connectAnchorPos) = 0;
    // Between one object and the world point `fixedPos`.
    virtual void MakeConnection(ry::Joint* jointConnected, ry::GameObject* trTarget1, ry::Vec2 fixedPos,
                                ry::Vec2 anchorPos) = 0;
};

}  // namespace game
