#include "engine/physics/joints.hpp"

#include <box2d/box2d.h>

#include <cfloat>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

template <class Def>
void FillCommon(Def& def, const JointFrame& f) {
    def.bodyA = f.bodyA;
    def.bodyB = f.bodyB;
    def.collideConnected = f.collideConnected;
}

template <class Def>
void FillAnchors(Def& def, const JointFrame& f) {
    FillCommon(def, f);
    def.localAnchorA = B2(f.localAnchorA);
    def.localAnchorB = B2(f.localAnchorB);
}

// Box2D aborts on a negative or non-finite force or torque limit: no limit at all
// (infinity) becomes the largest finite one, and nonsense becomes none.
float B2Limit(float f) { return std::isnan(f) || f <= 0 ? 0.0f : std::min(f, FLT_MAX); }

// Box2D aborts on limits it cannot order; a NaN (from broken game arithmetic) is
// refused and the old limits stay.
bool UsableLimits(const Joint& j, float lower, float upper) {
    if (!std::isnan(lower) && !std::isnan(upper)) return true;
    LogError("joint on \"" + j.gameObject().name() + "\": limits must be numbers (kept the old ones)");
    return false;
}

// Box2D aborts on a range it cannot order.
void Ordered(float& lower, float& upper) {
    if (lower > upper) std::swap(lower, upper);
}

// The anchor distance an automatic length is measured as.
float MeasuredDistance(const JointFrame& f) { return Distance(f.worldAnchor, f.worldConnectedAnchor); }

// Where the connected body (frame A) is, seen from the joint's own body (B).
Vec2 MeasuredLinearOffset(const JointFrame& f) { return Rotate(f.positionA - f.positionB, -f.angleB); }
float MeasuredAngularOffset(const JointFrame& f) { return f.angleA - f.angleB; }

}  // namespace

// --- hinge ---------------------------------------------------------------------------

b2Joint* HingeJoint::Create(b2World& world, const JointFrame& f, bool reconfigure) {
    b2RevoluteJointDef def;
    FillAnchors(def, f);
    def.referenceAngle = RestAngle(f, reconfigure) * kDeg2Rad;
    def.enableLimit = useLimits_;
    def.lowerAngle = lower_ * kDeg2Rad;
    def.upperAngle = upper_ * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

void HingeJoint::ApplyLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(b2joint());
    if (!j) return;
    j->SetLimits(lower_ * kDeg2Rad, upper_ * kDeg2Rad);
    j->EnableLimit(useLimits_);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    if (!UsableLimits(*this, lowerDegrees, upperDegrees)) return;
    Ordered(lowerDegrees, upperDegrees);
    lower_ = lowerDegrees;
    upper_ = upperDegrees;
    ApplyLimits();
}

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLimits();
}

void HingeJoint::SetMotor(bool on, float speedDegrees, float maxTorque) {
    useMotor_ = on;
    motorSpeed_ = speedDegrees;
    maxMotorTorque_ = maxTorque;
    if (auto* j = static_cast<b2RevoluteJoint*>(b2joint())) {
        j->EnableMotor(on);
        j->SetMotorSpeed(speedDegrees * kDeg2Rad);
        j->SetMaxMotorTorque(maxTorque);
        j->GetBodyB()->SetAwake(true);
    }
}

float HingeJoint::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(b2joint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(b2joint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

// --- fixed ---------------------------------------------------------------------------

b2Joint* FixedJoint::Create(b2World& world, const JointFrame& f, bool reconfigure) {
    b2WeldJointDef def;
    FillAnchors(def, f);
    def.referenceAngle = RestAngle(f, reconfigure) * kDeg2Rad;
    if (frequency > 0) b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, f.bodyA, f.bodyB);
    return world.CreateJoint(&def);
}

// --- distance ------------------------------------------------------------------------

float DistanceJoint::distance() const {
    if (autoDistance_)
        if (auto f = PendingMeasurement()) return MeasuredDistance(*f);
    return distance_;
}

void DistanceJoint::SetDistance(float d) {
    distance_ = d;
    autoDistance_ = false;
    MarkDirty();
}

void DistanceJoint::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    if (on) Reconfigure();
    MarkDirty();
}

void DistanceJoint::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    MarkDirty();
}

float DistanceJoint::currentLength() const {
    auto* j = static_cast<b2DistanceJoint*>(b2joint());
    return j ? j->GetCurrentLength() : 0.0f;
}

b2Joint* DistanceJoint::Create(b2World& world, const JointFrame& f, bool reconfigure) {
    if (reconfigure && autoDistance_) distance_ = MeasuredDistance(f);
    b2DistanceJointDef def;
    FillAnchors(def, f);
    def.length = distance_;
    // A rope only stops stretching; a bar also stops squashing.
    def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    def.maxLength = distance_;
    def.stiffness = 0;
    def.damping = 0;
    return world.CreateJoint(&def);
}

// --- spring --------------------------------------------------------------------------

float SpringJoint::distance() const {
    if (autoDistance_)
        if (auto f = PendingMeasurement()) return MeasuredDistance(*f);
    return distance_;
}

void SpringJoint::SetDistance(float d) {
    distance_ = d;
    autoDistance_ = false;
    MarkDirty();
}

void SpringJoint::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    if (on) Reconfigure();
    MarkDirty();
}

void SpringJoint::SetSpring(float frequencyHz, float dampingRatio) {
    frequency_ = frequencyHz;
    damping_ = dampingRatio;
    MarkDirty();
}

b2Joint* SpringJoint::Create(b2World& world, const JointFrame& f, bool reconfigure) {
    if (reconfigure && autoDistance_) distance_ = MeasuredDistance(f);
    b2DistanceJointDef def;
    FillAnchors(def, f);
    def.length = distance_;
    def.minLength = 0;
    def.maxLength = 100000.0f;  // no upper stop: a pure spring
    b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_, f.bodyA, f.bodyB);
    return world.CreateJoint(&def);
}

// --- slider --------------------------------------------------------------------------

void SliderJoint::SetAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        LogError("slider joint on \"" + gameObject().name() + "\": the axis angle must be a number (kept the old one)");
        return;
    }
    angle_ = degrees;
    MarkDirty();
}

void SliderJoint::SetLimits(float lower, float upper) {
    if (!UsableLimits(*this, lower, upper)) return;
    Ordered(lower, upper);
    lower_ = lower;
    upper_ = upper;
    if (auto* j = static_cast<b2PrismaticJoint*>(b2joint())) j->SetLimits(lower, upper);
}

void SliderJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = static_cast<b2PrismaticJoint*>(b2joint())) j->EnableLimit(on);
}

void SliderJoint::SetMotor(bool on, float speed, float maxForce) {
    useMotor_ = on;
    motorSpeed_ = speed;
    maxMotorForce_ = maxForce;
    if (auto* j = static_cast<b2PrismaticJoint*>(b2joint())) {
        j->EnableMotor(on);
        j->SetMotorSpeed(speed);
        j->SetMaxMotorForce(maxForce);
        j->GetBodyB()->SetAwake(true);
    }
}

float SliderJoint::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(b2joint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(b2joint());
    return j ? j->GetJointSpeed() : 0.0f;
}

b2Joint* SliderJoint::Create(b2World& world, const JointFrame& f, bool reconfigure) {
    b2PrismaticJointDef def;
    FillAnchors(def, f);
    // The axis turns with the object but ignores its mirroring. Box2D measures
    // body B (ours) from body A along its axis; we measure the connected
    // anchor from ours, so Box2D gets the axis reversed.
    const Vec2 worldAxis = gameObject().TransformDirection(Rotate({1, 0}, angle_));
    def.localAxisA = B2(f.ToFrameA(-worldAxis));
    def.referenceAngle = RestAngle(f, reconfigure) * kDeg2Rad;
    def.enableLimit = useLimits_;
    def.lowerTranslation = lower_;
    def.upperTranslation = upper_;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_;
    def.maxMotorForce = maxMotorForce_;
    return world.CreateJoint(&def);
}

// --- wheel ---------------------------------------------------------------------------

void WheelJoint::SetAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        LogError("wheel joint on \"" + gameObject().name() + "\": the axis angle must be a number (kept the old one)");
        return;
    }
    angle_ = degrees;
    MarkDirty();
}

void WheelJoint::SetSuspension(float frequencyHz, float dampingRatio) {
    // Box2D takes any stiffness, but a NaN spreads into both bodies; a negative
    // spring pushes the wheel off for ever.
    if (!(frequencyHz >= 0) || !(dampingRatio >= 0) || !std::isfinite(frequencyHz) || !std::isfinite(dampingRatio)) {
        LogError("wheel joint on \"" + gameObject().name() +
                 "\": suspension frequency and damping must be numbers of 0 or more (kept the old ones)");
        return;
    }
    frequency_ = frequencyHz;
    damping_ = dampingRatio;
    MarkDirty();
}

void WheelJoint::SetLimits(float lower, float upper) {
    if (!UsableLimits(*this, lower, upper)) return;
    Ordered(lower, upper);
    lower_ = lower;
    upper_ = upper;
    if (auto* j = static_cast<b2WheelJoint*>(b2joint())) j->SetLimits(lower, upper);
}

void WheelJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = static_cast<b2WheelJoint*>(b2joint())) j->EnableLimit(on);
}

void WheelJoint::SetMotor(bool on, float speedDegrees, float maxTorque) {
    if (!std::isfinite(speedDegrees)) {
        LogError("wheel joint on \"" + gameObject().name() + "\": the motor speed must be a number (kept the old one)");
        return;
    }
    useMotor_ = on;
    motorSpeed_ = speedDegrees;
    maxMotorTorque_ = maxTorque;
    if (auto* j = static_cast<b2WheelJoint*>(b2joint())) {
        j->EnableMotor(on);
        j->SetMotorSpeed(speedDegrees * kDeg2Rad);
        j->SetMaxMotorTorque(B2Limit(maxTorque));
        j->GetBodyB()->SetAwake(true);
    }
}

float WheelJoint::jointTranslation() const {
    auto* j = static_cast<b2WheelJoint*>(b2joint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float WheelJoint::jointSpeed() const {
    auto* j = static_cast<b2WheelJoint*>(b2joint());
    return j ? j->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

b2Joint* WheelJoint::Create(b2World& world, const JointFrame& f, bool) {
    b2WheelJointDef def;
    FillAnchors(def, f);
    // Box2D measures body B (the wheel) from body A (the chassis) along an
    // axis fixed in A, which is the sense of our translation.
    const RigidBody* chassis = connectedBody();
    const Vec2 up = Rotate({0, 1}, angle_);
    const Vec2 worldAxis = chassis ? chassis->gameObject().TransformDirection(up) : up;
    def.localAxisA = B2(f.ToFrameA(worldAxis));
    def.enableLimit = useLimits_;
    def.lowerTranslation = lower_;
    def.upperTranslation = upper_;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDeg2Rad;
    def.maxMotorTorque = B2Limit(maxMotorTorque_);
    if (frequency_ > 0) {
        b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_, f.bodyA, f.bodyB);
    } else {
        // A rigid axle: the stops hold the wheel where it is.
        def.stiffness = 0;
        def.damping = 0;
        def.enableLimit = true;
        def.lowerTranslation = def.upperTranslation = 0;
    }
    return world.CreateJoint(&def);
}

// --- relative ------------------------------------------------------------------------

Vec2 RelativeJoint::linearOffset() const {
    if (autoOffset_)
        if (auto f = PendingMeasurement()) return MeasuredLinearOffset(*f);
    return linearOffset_;
}

float RelativeJoint::angularOffset() const {
    if (autoOffset_)
        if (auto f = PendingMeasurement()) return MeasuredAngularOffset(*f);
    return angularOffset_;
}

void RelativeJoint::SetLinearOffset(Vec2 offset) {
    linearOffset_ = offset;
    autoOffset_ = false;
    PushOffsets();
}

void RelativeJoint::SetAngularOffset(float degrees) {
    angularOffset_ = degrees;
    autoOffset_ = false;
    PushOffsets();
}

void RelativeJoint::SetAutoConfigureOffset(bool on) {
    autoOffset_ = on;
    if (on) Reconfigure();
    MarkDirty();
}

void RelativeJoint::SetMaxForce(float f) {
    maxForce_ = f;
    if (auto* j = static_cast<b2MotorJoint*>(b2joint())) j->SetMaxForce(B2Limit(f));
}

void RelativeJoint::SetMaxTorque(float t) {
    maxTorque_ = t;
    auto* j = static_cast<b2MotorJoint*>(b2joint());
    if (!j) return;
    b2Body* own = heldFromConnected_ ? j->GetBodyB() : j->GetBodyA();
    b2Body* other = heldFromConnected_ ? j->GetBodyA() : j->GetBodyB();
    if (HoldFromConnected(*own, *other) != heldFromConnected_) {
        MarkDirty();  // the other way round from now on
        return;
    }
    j->SetMaxTorque(B2Limit(t));
}

void RelativeJoint::SetCorrectionScale(float c) {
    if (std::isnan(c)) return;  // Box2D aborts on it; keep the old scale
    correction_ = c;
    if (auto* j = static_cast<b2MotorJoint*>(b2joint())) j->SetCorrectionFactor(std::clamp(c, 0.0f, 1.0f));
}

// Box2D's motor joint holds its body B at an offset in body A's frame, pushing
// body A at that point. Held from our body (A), that is exactly our offset, and
// the reaction turns our body as a hand holding a weight out is turned. But a
// dynamic body holding its turn against something immovable makes a long lever
// on a light body, which Box2D's solver cannot keep steady; then the immovable
// side is body A and the offset is turned round, which holds the same place as
// long as the angular offset holds.
bool RelativeJoint::HoldFromConnected(const b2Body& own, const b2Body& other) const {
    return B2Limit(maxTorque_) > 0 && own.GetType() == b2_dynamicBody && other.GetType() != b2_dynamicBody;
}

Vec2 RelativeJoint::B2LinearOffset() const {
    return heldFromConnected_ ? -Rotate(linearOffset_, -angularOffset_) : linearOffset_;
}

float RelativeJoint::B2AngularOffset() const { return (heldFromConnected_ ? -angularOffset_ : angularOffset_) * kDeg2Rad; }

void RelativeJoint::PushOffsets() {
    auto* j = static_cast<b2MotorJoint*>(b2joint());
    if (!j) return;
    j->SetLinearOffset(B2(B2LinearOffset()));
    j->SetAngularOffset(B2AngularOffset());
}

b2Joint* RelativeJoint::Create(b2World& world, const JointFrame& f, bool reconfigure) {
    if (reconfigure && autoOffset_) {
        linearOffset_ = MeasuredLinearOffset(f);
        angularOffset_ = MeasuredAngularOffset(f);
    }
    b2MotorJointDef def;
    FillCommon(def, f);
    heldFromConnected_ = HoldFromConnected(*f.bodyB, *f.bodyA);
    if (!heldFromConnected_) std::swap(def.bodyA, def.bodyB);
    def.linearOffset = B2(B2LinearOffset());
    def.angularOffset = B2AngularOffset();
    def.maxForce = B2Limit(maxForce_);
    def.maxTorque = B2Limit(maxTorque_);
    def.correctionFactor = std::clamp(correction_, 0.0f, 1.0f);
    return world.CreateJoint(&def);
}

// --- friction ------------------------------------------------------------------------

void FrictionJoint::SetMaxForce(float f) {
    maxForce_ = f;
    if (auto* j = static_cast<b2FrictionJoint*>(b2joint())) j->SetMaxForce(B2Limit(f));
}

void FrictionJoint::SetMaxTorque(float t) {
    maxTorque_ = t;
    if (auto* j = static_cast<b2FrictionJoint*>(b2joint())) j->SetMaxTorque(B2Limit(t));
}

b2Joint* FrictionJoint::Create(b2World& world, const JointFrame& f, bool) {
    b2FrictionJointDef def;
    FillAnchors(def, f);
    def.maxForce = B2Limit(maxForce_);
    def.maxTorque = B2Limit(maxTorque_);
    return world.CreateJoint(&def);
}

}  // namespace ry
