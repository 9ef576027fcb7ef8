/*
 * Runs JSON fields through the component registry the way a template would, and checks the
 * components and the error messages that come out. Build looks up a factory by type name, wraps
 * the parsed fields in a FieldReader and lets the factory add to a scene object. Tests then cast
 * the result to the concrete type and read its values back, or look at the errors the reader
 * collected.
 */
#include <nlohmann/json.hpp>

#include "engine/physics/physics_components.hpp"
#include "engine/resources/component_registry.hpp"
#include "physics_fixture.hpp"

namespace ry::test {
namespace {

class RegistrationTest : public PhysicsTest {
protected:
    // The base SetUp resets the clock, so it has to be called from here; the registry is a member
    // and is filled afresh for each test.
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsComponents(registry);
    }
    // Returns null for an unknown type after recording a failure. It uses EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    Component* Build(const char* type, const char* json, GameObject& go, std::vector<std::string>* errors = nullptr) {
        const ComponentRegistry::Factory* factory = registry.Find(type);
        EXPECT_NE(factory, nullptr) << type;
        if (!factory) return nullptr;
        nlohmann::json fields = nlohmann::json::parse(json);
        FieldReader reader(fields, "Items/test.json", "/objects/0/components/0");
        Component* c = (*factory)(reader, go);
        // Replaces the caller's list, so one vector can serve several builds and holds just the
        // errors of the last one.
        if (errors) *errors = reader.errors();
        return c;
    }
    ComponentRegistry registry;
};

TEST_F(RegistrationTest, TemplatesBuildPhysicsComponentsFromTheirFields) {
    GameObject* go = scene.CreateObject("part");
    // The dynamic_cast gives null both when nothing was built and when the factory made another
    // type, so one ASSERT covers both.
    auto* rb = dynamic_cast<RigidBody*>(
        Build("RigidBody", R"({"bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5})", *go));
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    auto* poly = dynamic_cast<PolygonCollider*>(
        Build("PolygonCollider", R"({"points": [[0,0],[1,0],[0,1]], "isTrigger": true, "friction": 0.1})", *go));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->points().size(), 3u);
    EXPECT_TRUE(poly->isTrigger());
    EXPECT_FLOAT_EQ(poly->friction(), 0.1f);
    // JSON has no literal for infinity, so an unbreakable torque is written as the string
    // "Infinity" and must arrive as a float infinity.
    auto* hinge = dynamic_cast<HingeJoint*>(Build(
        "HingeJoint", R"({"useLimits": true, "lowerAngle": -20, "upperAngle": 40, "breakForce": 220, "breakTorque": "Infinity"})",
        *go));
    ASSERT_NE(hinge, nullptr);
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 40);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 220);
    EXPECT_TRUE(std::isinf(hinge->breakTorque()));
    // These types are checked for being registered, not built.
    for (const char* type : {"BoxCollider", "CircleCollider", "CapsuleCollider", "EdgeCollider", "FixedJoint",
                             "DistanceJoint", "SpringJoint", "SliderJoint", "RelativeJoint", "FrictionJoint",
                             "ConstantForce"})
        EXPECT_NE(registry.Find(type), nullptr) << type;
}

TEST_F(RegistrationTest, BadFieldsNameTheFileAndPlace) {
    GameObject* go = scene.CreateObject("part");
    std::vector<std::string> errors;
    Build("RigidBody", R"({"bodyType": "Floaty"})", *go, &errors);
    ASSERT_EQ(errors.size(), 1u);
    // The message joins the reader's file name, its base path and the field name, which leads
    // straight to the faulty field.
    EXPECT_NE(errors[0].find("Items/test.json: /objects/0/components/0/bodyType"), std::string::npos) << errors[0];
    // The second point has one coordinate instead of two. The bad point must be reported once, not
    // once per missing part.
    Build("EdgeCollider", R"({"points": [[0,0],[1]]})", *go, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("points"), std::string::npos);
}

}  // namespace
}  // namespace ry::test
