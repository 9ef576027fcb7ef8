/*
 * Teaches a component registry to build rigid bodies, constant forces, colliders and joints from
 * JSON fields. Each registered factory adds its component to the given game object, copies fields
 * from the reader into it, and returns it. Colliders and joints go through a shared template that
 * reads the fields common to their family first and then runs a small reader for the specific
 * kind. Problems spotted here are reported against their key through the reader, and the factory
 * carries on with a fallback value. Where a setter also switches an automatic mode off, the order
 * of calls matters.
 */
#include "engine/physics/physics_components.hpp"

#include <nlohmann/json.hpp>

#include "engine/physics/colliders.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/json_text.hpp"

namespace ry {

namespace {

// A limit that may be written as a number or as "Infinity".
float Limit(FieldReader& f, std::string_view key) {
    const nlohmann::json* v = f.Raw(key);
    // A missing key means no limit, so a joint without break fields gets infinity for both.
    if (!v) return kInfinity;
    // JSON has no literal for infinity, hence the string form; the match is exact, so "infinity"
    // falls through to the error below.
    if (v->is_string() && v->get<std::string>() == "Infinity") return kInfinity;
    float limit = kInfinity;
    if (!ReadFloat(*v, limit)) {
        f.Error(key, "expected a number or \"Infinity\"");
        return kInfinity;
    }
    return limit;
}

// Reading stops at the first bad element, with one error for the whole key. The points before it
// are still returned: [[0,0],[1,0],"x",[1,1]] gives two points. An empty array is accepted and
// gives no points.
std::vector<Vec2> Points(FieldReader& f, std::string_view key) {
    std::vector<Vec2> out;
    const nlohmann::json* v = f.Raw(key);
    if (!v) return out;
    bool ok = v->is_array();
    for (size_t i = 0; ok && i < v->size(); ++i) {
        Vec2 point;
        ok = ReadVec2((*v)[i], point);
        if (ok) out.push_back(point);
    }
    if (!ok) f.Error(key, "expected an array of [x, y] points");
    return out;
}

void ReadColliderFields(FieldReader& f, Collider& c) {
    c.SetOffset(f.Vector("offset"));
    c.SetTrigger(f.Bool("isTrigger"));
    c.SetMaterial({f.Float("friction", 0.4f), f.Float("bounciness", 0.0f)});
}

void ReadJointFields(FieldReader& f, Joint& j) {
    if (f.Has("connectedBody")) f.Ref("connectedBody", j.connectedBodySlot());
    j.SetAnchor(f.Vector("anchor"));
    // Read only when present, because the default differs by kind: the distance and spring joints
    // turn this off in their constructors, and a blanket default here would override that.
    if (f.Has("autoConfigureConnectedAnchor"))
        j.SetAutoConfigureConnectedAnchor(f.Bool("autoConfigureConnectedAnchor"));
    if (f.Has("connectedAnchor")) j.SetConnectedAnchor(f.Vector("connectedAnchor"));
    j.SetEnableCollision(f.Bool("enableCollision"));
    j.SetBreakForce(Limit(f, "breakForce"));
    j.SetBreakTorque(Limit(f, "breakTorque"));
}

// The factory captures the kind's reader by value, as it runs long after this call has returned.
template <class T, class Read>
void RegisterCollider(ComponentRegistry& r, const char* name, Read read) {
    r.Register(name, [read](FieldReader& f, GameObject& go) -> Component* {
        auto* c = go.AddComponent<T>();
        ReadColliderFields(f, *c);
        read(f, *c);
        return c;
    });
}

template <class T, class Read>
void RegisterJoint(ComponentRegistry& r, const char* name, Read read) {
    r.Register(name, [read](FieldReader& f, GameObject& go) -> Component* {
        auto* j = go.AddComponent<T>();
        ReadJointFields(f, *j);
        read(f, *j);
        return j;
    });
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& r) {
    r.Register("RigidBody", [](FieldReader& f, GameObject& go) -> Component* {
        auto* rb = go.AddComponent<RigidBody>();
        // "Dynamic", written or implied, calls no setter, so the body keeps the type it was
        // created with; so does one with an unknown type, after the error.
        const std::string type = f.String("bodyType", "Dynamic");
        if (type == "Kinematic")
            rb->SetBodyType(BodyType::Kinematic);
        else if (type == "Static")
            rb->SetBodyType(BodyType::Static);
        else if (type != "Dynamic")
            f.Error("bodyType", "expected \"Dynamic\", \"Kinematic\" or \"Static\"");
        rb->SetMass(f.Float("mass", 1.0f));
        rb->SetLinearDrag(f.Float("linearDrag", 0.0f));
        rb->SetAngularDrag(f.Float("angularDrag", 0.05f));
        rb->SetGravityScale(f.Float("gravityScale", 1.0f));
        rb->SetBullet(f.Bool("bullet"));
        return rb;
    });
    r.Register("ConstantForce", [](FieldReader& f, GameObject& go) -> Component* {
        auto* cf = go.AddComponent<ConstantForce>();
        cf->force = f.Vector("force");
        cf->relativeForce = f.Vector("relativeForce");
        cf->torque = f.Float("torque");
        return cf;
    });

    RegisterCollider<BoxCollider>(r, "BoxCollider",
                                  [](FieldReader& f, BoxCollider& c) { c.SetSize(f.Vector("size", {1, 1})); });
    RegisterCollider<CircleCollider>(r, "CircleCollider",
                                     [](FieldReader& f, CircleCollider& c) { c.SetRadius(f.Float("radius", 0.5f)); });
    RegisterCollider<PolygonCollider>(r, "PolygonCollider", [](FieldReader& f, PolygonCollider& c) {
        // Without the key the collider keeps the shape it was created with, instead of being
        // handed an empty list.
        if (f.Has("points")) c.SetPoints(Points(f, "points"));
    });
    RegisterCollider<CapsuleCollider>(r, "CapsuleCollider", [](FieldReader& f, CapsuleCollider& c) {
        c.SetSize(f.Vector("size", {0.5f, 1}));
        const std::string d = f.String("direction", "Vertical");
        if (d == "Horizontal")
            c.SetDirection(CapsuleCollider::Direction::Horizontal);
        else if (d != "Vertical")
            f.Error("direction", "expected \"Vertical\" or \"Horizontal\"");
    });
    RegisterCollider<EdgeCollider>(r, "EdgeCollider", [](FieldReader& f, EdgeCollider& c) {
        if (f.Has("points")) c.SetPoints(Points(f, "points"));
    });

    RegisterJoint<HingeJoint>(r, "HingeJoint", [](FieldReader& f, HingeJoint& j) {
        j.SetUseLimits(f.Bool("useLimits"));
        // Limits are stored even while useLimits is off. A reversed pair is swapped by the setter:
        // 30 and -30 become -30 to 30.
        j.SetLimits(f.Float("lowerAngle"), f.Float("upperAngle"));
        // Speed and torque are read only for a motor that is on; otherwise the joint's own
        // defaults stay.
        if (f.Bool("useMotor")) j.SetMotor(true, f.Float("motorSpeed"), f.Float("maxMotorTorque", 10000));
    });
    RegisterJoint<FixedJoint>(r, "FixedJoint", [](FieldReader& f, FixedJoint& j) {
        // Plain fields, so writing them does not mark the joint dirty; they count when Create
        // runs. Damping has no effect while the frequency is 0, the rigid weld.
        j.frequency = f.Float("frequency");
        j.dampingRatio = f.Float("dampingRatio");
    });
    RegisterJoint<DistanceJoint>(r, "DistanceJoint", [](FieldReader& f, DistanceJoint& j) {
        // SetDistance turns automatic measuring off, so it must come before the flag. With
        // "distance": 3 alone the length is 3; with neither key it is measured; with 3 and an
        // explicit true, Create replaces the 3 with the measured length.
        if (f.Has("distance")) j.SetDistance(f.Float("distance", 1));
        j.SetAutoConfigureDistance(f.Bool("autoConfigureDistance", !f.Has("distance")));
        j.SetMaxDistanceOnly(f.Bool("maxDistanceOnly"));
    });
    RegisterJoint<SpringJoint>(r, "SpringJoint", [](FieldReader& f, SpringJoint& j) {
        // Same order as for the distance joint: the flag goes last so that an explicit true
        // survives SetDistance.
        if (f.Has("distance")) j.SetDistance(f.Float("distance", 1));
        j.SetAutoConfigureDistance(f.Bool("autoConfigureDistance", !f.Has("distance")));
        j.SetSpring(f.Float("frequency", 1), f.Float("dampingRatio", 0));
    });
    RegisterJoint<SliderJoint>(r, "SliderJoint", [](FieldReader& f, SliderJoint& j) {
        j.SetAngle(f.Float("angle"));
        j.SetUseLimits(f.Bool("useLimits"));
        j.SetLimits(f.Float("lowerTranslation"), f.Float("upperTranslation"));
    });
    RegisterJoint<WheelJoint>(r, "WheelJoint", [](FieldReader& f, WheelJoint& j) {
        j.SetAngle(f.Float("angle"));
        // Frequency 0 makes a rigid axle, and Create then pins the translation to 0 whatever
        // limits are read below. Negative values are refused by the setter, which keeps the
        // joint's previous suspension.
        j.SetSuspension(f.Float("frequency", 4), f.Float("dampingRatio", 0.7f));
        j.SetUseLimits(f.Bool("useLimits"));
        j.SetLimits(f.Float("lowerTranslation"), f.Float("upperTranslation"));
        // The joint itself starts with a torque of 0, so this default of 10 is what lets a motor
        // without the key turn the wheel.
        if (f.Bool("useMotor")) j.SetMotor(true, f.Float("motorSpeed"), f.Float("maxMotorTorque", 10));
    });
    RegisterJoint<RelativeJoint>(r, "RelativeJoint", [](FieldReader& f, RelativeJoint& j) {
        // Either offset setter turns automatic measuring off for both offsets: with only
        // "angularOffset": 90, the linear offset keeps its initial value and is not measured.
        // Hence the checks for presence, and the flag last so that an explicit true wins.
        if (f.Has("linearOffset")) j.SetLinearOffset(f.Vector("linearOffset"));
        if (f.Has("angularOffset")) j.SetAngularOffset(f.Float("angularOffset"));
        if (f.Has("autoConfigureOffset")) j.SetAutoConfigureOffset(f.Bool("autoConfigureOffset"));
        j.SetMaxForce(f.Float("maxForce", 10000));
        j.SetMaxTorque(f.Float("maxTorque", 10000));
        // Clamped to 0..1 only on its way to Box2D: 1.5 acts as 1, yet correctionScale() still
        // returns 1.5.
        j.SetCorrectionScale(f.Float("correctionScale", 0.3f));
    });
    RegisterJoint<FrictionJoint>(r, "FrictionJoint", [](FieldReader& f, FrictionJoint& j) {
        // Negative limits reach Box2D as 0, which means no resistance.
        j.SetMaxForce(f.Float("maxForce", 1));
        j.SetMaxTorque(f.Float("maxTorque", 1));
    });
}

}  // namespace ry
