#pragma once
// Template names of the physics components ("RigidBody", "BoxCollider",
// "HingeJoint", ...) and the fields each reads.

namespace ry {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace ry
