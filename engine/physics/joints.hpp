#pragma once
// The joint kinds. Angles are degrees; see joint.hpp for anchors, mirroring,
// breaking and enable/disable.

#include "engine/physics/joint.hpp"

namespace ry {

// Pivot (Box2D revolute). The joint angle is the own body's turn relative to
// the connected body away from the rest angle, counter-clockwise in the world
// whatever the scale; limits bound it (a flipped limb's caller flips them).
class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    // Applies at once to a live joint.
    void SetLimits(float lowerDegrees, float upperDegrees);
    void SetUseLimits(bool on);
    bool useMotor() const { return useMotor_; }
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMotor(bool on, float speedDegrees, float maxTorque);
    // Current joint angle and speed, in the same sense as the limits.
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    void ApplyLimits();
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0, maxMotorTorque_ = 10000;
};

// Rigid weld; without a connected body it pins the object to the world where it is.
class FixedJoint : public Joint {
public:
    // 0 = rigid; otherwise a soft weld oscillating at this frequency (Hz).
    float frequency = 0;
    float dampingRatio = 0;

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;
    bool PinsAtCurrentPlace() const override { return true; }
};

// Keeps the anchors at a distance: fixed (a bar) or at most (a rope that slacks).
class DistanceJoint : public Joint {
public:
    // The connected anchor is given (the connected body's origin by default).
    DistanceJoint() { SetAutoConfigureConnectedAnchor(false); }
    float distance() const;
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);
    // Current distance between the anchors.
    float currentLength() const;

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

// Springy distance (Box2D distance joint with stiffness from frequency/damping).
class SpringJoint : public Joint {
public:
    SpringJoint() { SetAutoConfigureConnectedAnchor(false); }
    float distance() const;
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; }
    float dampingRatio() const { return damping_; }
    void SetSpring(float frequencyHz, float dampingRatio);

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 1;
    float damping_ = 0;
};

// Slides along an axis at `angle` degrees from the object's +x, turning with
// the object but blind to its mirroring (a flipped blade's caller mirrors its
// limits). The translation is where the connected anchor sits along that axis,
// measured from the own anchor: how far along a blade a skewered body is. (For
// a world slider it is the world point's place, so moving the object along the
// axis lowers it.) The motor drives the translation.
class SliderJoint : public Joint {
public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    float lowerTranslation() const { return lower_; }
    float upperTranslation() const { return upper_; }
    void SetLimits(float lower, float upper);
    void SetUseLimits(bool on);
    void SetMotor(bool on, float speed, float maxForce);
    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    float angle_ = 0;
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0, maxMotorForce_ = 10000;
};

// A wheel on a sprung axle (Box2D wheel joint): the joint sits on the wheel,
// the connected body is the chassis. The wheel turns freely about its anchor
// and slides along the suspension axis, `angle` degrees from the chassis's +y
// (the world's +y without a chassis), held there by a spring of `frequency` Hz
// and `dampingRatio`; frequency 0 makes the axle rigid. The axis turns with the
// chassis and ignores its mirroring (an upright axis mirrors onto itself). The
// translation is how far the wheel sits along the axis from the chassis
// anchor, positive towards the chassis's top; limits bound it. The motor turns
// the wheel relative to the chassis, counter-clockwise in the world as for a
// hinge; speed 0 with a small torque is a rolling brake.
class WheelJoint : public Joint {
public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    float frequency() const { return frequency_; }
    float dampingRatio() const { return damping_; }
    void SetSuspension(float frequencyHz, float dampingRatio);
    bool useLimits() const { return useLimits_; }
    float lowerTranslation() const { return lower_; }
    float upperTranslation() const { return upper_; }
    void SetLimits(float lower, float upper);
    void SetUseLimits(bool on);
    bool useMotor() const { return useMotor_; }
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMotor(bool on, float speedDegrees, float maxTorque);
    float jointTranslation() const;
    // Turn speed of the wheel relative to the chassis, degrees per second.
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    float angle_ = 0;
    float frequency_ = 4, damping_ = 0.7f;
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0, maxMotorTorque_ = 0;
};

// Holds the connected body at an offset in this object's frame, with forces
// up to a limit on both bodies (Box2D motor joint, this body being its body A):
// the connected body's origin is driven to linearOffset from this body's
// origin, along this body's rotated axes (scale ignored: a gun that is flipped
// negates the offset itself), and turned angularOffset degrees from this
// body's rotation. Without a connected body the world origin takes its place.
// The automatic offset is where the connected body is when measured, which is
// how a finger drags an item: the joint sits on the item, the finger's body is
// the connected one.
class RelativeJoint : public Joint {
public:
    Vec2 linearOffset() const;
    void SetLinearOffset(Vec2 offset);
    float angularOffset() const;
    void SetAngularOffset(float degrees);
    bool autoConfigureOffset() const { return autoOffset_; }
    void SetAutoConfigureOffset(bool on);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);
    float correctionScale() const { return correction_; }
    void SetCorrectionScale(float c);

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    bool HoldFromConnected(const b2Body& own, const b2Body& other) const;
    Vec2 B2LinearOffset() const;
    float B2AngularOffset() const;
    void PushOffsets();

    Vec2 linearOffset_;
    float angularOffset_ = 0;
    bool autoOffset_ = true;
    float maxForce_ = 10000, maxTorque_ = 10000, correction_ = 0.3f;
    bool heldFromConnected_ = false;  // Box2D's body A is the connected body
};

// Resists relative motion up to a force and torque (Box2D friction joint).
class FrictionJoint : public Joint {
public:
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);

protected:
    b2Joint* Create(b2World& world, const JointFrame& f, bool reconfigure) override;

private:
    float maxForce_ = 1, maxTorque_ = 1;
};

}  // namespace ry
