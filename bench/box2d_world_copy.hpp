#pragma once
// A bare Box2D copy of a running world, for baselines: every body (type, pose,
// velocities, damping, gravity scale, bullet and sleep flags, mass data), every
// fixture (shape, density, friction, bounce, sensor flag) and every joint of the
// kinds the game builds, plus the world's settings. Pairs are filtered by the
// same 32-layer collision matrix, read once into a plain table, so the copy
// touches exactly the pairs the game's world touches, with no game code behind
// the callback.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bench {

// Layer-matrix filter on fixture user data holding the layer number.
class LayerTableFilter final : public b2ContactFilter {
public:
    std::array<uint32_t, 32> matrix{};

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto la = static_cast<uint32_t>(a->GetUserData().pointer);
        const auto lb = static_cast<uint32_t>(b->GetUserData().pointer);
        return (matrix[la] >> lb) & 1u;
    }
};

struct WorldCopy {
    std::unique_ptr<b2World> world;
    std::unique_ptr<LayerTableFilter> filter;
    int skippedJoints = 0;  // kinds the copy does not know (reported by the caller)
    // Each body of the copied world and its copy, for baselines that push the
    // copy's bodies as the game pushes its own.
    std::unordered_map<const b2Body*, b2Body*> bodies;
};

namespace detail {

inline void CopyFixtures(b2Body& from, b2Body& to, const auto& layerOf) {
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    // Box2D keeps the newest first: create oldest first so the lists match.
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
        b2Fixture& f = **it;
        b2FixtureDef def;
        def.shape = f.GetShape();
        def.density = f.GetDensity();
        def.friction = f.GetFriction();
        def.restitution = f.GetRestitution();
        def.restitutionThreshold = f.GetRestitutionThreshold();
        def.isSensor = f.IsSensor();
        def.filter = f.GetFilterData();
        def.userData.pointer = static_cast<uintptr_t>(layerOf(&f));
        to.CreateFixture(&def);
    }
}

inline b2Body* CopyBody(b2World& into, b2Body& from, const auto& layerOf) {
    b2BodyDef def;
    def.type = from.GetType();
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.linearDamping = from.GetLinearDamping();
    def.angularDamping = from.GetAngularDamping();
    def.allowSleep = from.IsSleepingAllowed();
    def.awake = from.IsAwake();
    def.fixedRotation = from.IsFixedRotation();
    def.bullet = from.IsBullet();
    def.enabled = from.IsEnabled();
    def.gravityScale = from.GetGravityScale();
    b2Body* body = into.CreateBody(&def);
    CopyFixtures(from, *body, layerOf);
    if (from.GetType() == b2_dynamicBody) {
        b2MassData mass;
        from.GetMassData(&mass);
        body->SetMassData(&mass);
    }
    body->SetAwake(from.IsAwake());
    return body;
}

// Fills the base fields every joint definition shares.
inline void Base(b2JointDef& def, const b2Joint& j, b2Body* a, b2Body* b) {
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = j.GetCollideConnected();
}

// A copy of one joint, or null for a kind this copy does not know.
inline b2Joint* CopyJoint(b2World& into, b2Joint& j, b2Body* a, b2Body* b) {
    switch (j.GetType()) {
        case e_revoluteJoint: {
            auto& r = static_cast<b2RevoluteJoint&>(j);
            b2RevoluteJointDef d;
            Base(d, j, a, b);
            d.localAnchorA = r.GetLocalAnchorA();
            d.localAnchorB = r.GetLocalAnchorB();
            d.referenceAngle = r.GetReferenceAngle();
            d.enableLimit = r.IsLimitEnabled();
            d.lowerAngle = r.GetLowerLimit();
            d.upperAngle = r.GetUpperLimit();
            d.enableMotor = r.IsMotorEnabled();
            d.motorSpeed = r.GetMotorSpeed();
            d.maxMotorTorque = r.GetMaxMotorTorque();
            return into.CreateJoint(&d);
        }
        case e_prismaticJoint: {
            auto& p = static_cast<b2PrismaticJoint&>(j);
            b2PrismaticJointDef d;
            Base(d, j, a, b);
            d.localAnchorA = p.GetLocalAnchorA();
            d.localAnchorB = p.GetLocalAnchorB();
            d.localAxisA = p.GetLocalAxisA();
            d.referenceAngle = p.GetReferenceAngle();
            d.enableLimit = p.IsLimitEnabled();
            d.lowerTranslation = p.GetLowerLimit();
            d.upperTranslation = p.GetUpperLimit();
            d.enableMotor = p.IsMotorEnabled();
            d.motorSpeed = p.GetMotorSpeed();
            d.maxMotorForce = p.GetMaxMotorForce();
            return into.CreateJoint(&d);
        }
        case e_distanceJoint: {
            auto& s = static_cast<b2DistanceJoint&>(j);
            b2DistanceJointDef d;
            Base(d, j, a, b);
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
            d.length = s.GetLength();
            d.minLength = s.GetMinLength();
            d.maxLength = s.GetMaxLength();
            d.stiffness = s.GetStiffness();
            d.damping = s.GetDamping();
            return into.CreateJoint(&d);
        }
        case e_weldJoint: {
            auto& w = static_cast<b2WeldJoint&>(j);
            b2WeldJointDef d;
            Base(d, j, a, b);
            d.localAnchorA = w.GetLocalAnchorA();
            d.localAnchorB = w.GetLocalAnchorB();
            d.referenceAngle = w.GetReferenceAngle();
            d.stiffness = w.GetStiffness();
            d.damping = w.GetDamping();
            return into.CreateJoint(&d);
        }
        case e_wheelJoint: {
            auto& w = static_cast<b2WheelJoint&>(j);
            b2WheelJointDef d;
            Base(d, j, a, b);
            d.localAnchorA = w.GetLocalAnchorA();
            d.localAnchorB = w.GetLocalAnchorB();
            d.localAxisA = w.GetLocalAxisA();
            d.enableLimit = w.IsLimitEnabled();
            d.lowerTranslation = w.GetLowerLimit();
            d.upperTranslation = w.GetUpperLimit();
            d.enableMotor = w.IsMotorEnabled();
            d.motorSpeed = w.GetMotorSpeed();
            d.maxMotorTorque = w.GetMaxMotorTorque();
            d.stiffness = w.GetStiffness();
            d.damping = w.GetDamping();
            return into.CreateJoint(&d);
        }
        case e_motorJoint: {
            auto& m = static_cast<b2MotorJoint&>(j);
            b2MotorJointDef d;
            Base(d, j, a, b);
            d.linearOffset = m.GetLinearOffset();
            d.angularOffset = m.GetAngularOffset();
            d.maxForce = m.GetMaxForce();
            d.maxTorque = m.GetMaxTorque();
            d.correctionFactor = m.GetCorrectionFactor();
            return into.CreateJoint(&d);
        }
        case e_mouseJoint: {
            auto& m = static_cast<b2MouseJoint&>(j);
            b2MouseJointDef d;
            Base(d, j, a, b);
            d.target = m.GetTarget();
            d.maxForce = m.GetMaxForce();
            d.stiffness = m.GetStiffness();
            d.damping = m.GetDamping();
            return into.CreateJoint(&d);
        }
        case e_frictionJoint: {
            auto& f = static_cast<b2FrictionJoint&>(j);
            b2FrictionJointDef d;
            Base(d, j, a, b);
            d.localAnchorA = f.GetLocalAnchorA();
            d.localAnchorB = f.GetLocalAnchorB();
            d.maxForce = f.GetMaxForce();
            d.maxTorque = f.GetMaxTorque();
            return into.CreateJoint(&d);
        }
        default: return nullptr;
    }
}

}  // namespace detail

// Copies `from`. `layerOf(fixture)` gives the layer (0..31) the game filters the
// fixture by; `collide(a, b)` the matrix entry for two layers.
inline WorldCopy CopyWorld(b2World& from, const auto& layerOf, const auto& collide) {
    WorldCopy copy;
    copy.world = std::make_unique<b2World>(from.GetGravity());
    copy.filter = std::make_unique<LayerTableFilter>();
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (collide(a, b)) copy.filter->matrix[static_cast<size_t>(a)] |= 1u << b;
    b2World& w = *copy.world;
    w.SetContactFilter(copy.filter.get());
    w.SetAllowSleeping(from.GetAllowSleeping());
    w.SetWarmStarting(from.GetWarmStarting());
    w.SetContinuousPhysics(from.GetContinuousPhysics());
    w.SetSubStepping(from.GetSubStepping());

    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::unordered_map<const b2Body*, b2Body*>& copied = copy.bodies;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) copied[*it] = detail::CopyBody(w, **it, layerOf);

    std::vector<b2Joint*> joints;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        b2Joint& j = **it;
        if (!detail::CopyJoint(w, j, copied[j.GetBodyA()], copied[j.GetBodyB()])) ++copy.skippedJoints;
    }
    return copy;
}

}  // namespace bench
