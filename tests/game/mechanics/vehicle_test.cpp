// The vehicle model on the shipped motorbike, pickup truck and jeep: the
// engine's push and its facing, what shrinking does to it, the parts that
// stand for the whole vehicle, and a part that breaks off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/game_config.hpp"
#include "game/mechanics/vehicle_part.hpp"
#include "vehicle_scene.hpp"

namespace game::testing {
namespace {

// Puts shipped vehicles into the headless scene and checks how the body, its engine and its parts
// act as one, and what changes when a part comes off. Most tests place a vehicle, call an action
// on it or on one of its parts, and read the result as the engine's push, the parts' states or the
// recorded loose pieces. An attached part passes actions on to its vehicle, while a broken-off one
// keeps them to itself. The last two tests feed in bad data instead: an engine cell that is no
// force, and templates that must be refused with a precise message.
struct Kind {
    const char* id;
    float engine;  // para1 of its row
};
const Kind kDriving[] = {{"Motobike", 420}, {"PickupTruck", 1600}, {"Jeep", 1400}};

class VehicleTest : public ::testing::Test {
protected:
    VehicleScene world;
};

// The push is relative to the body; its x is positive when driving right and negative once
// mirrored.
ry::Vec2 Push(const BaseVehicleController& v) { return v.Engine()->relativeForce; }

// With a break force of zero the joint gives way under load, and the two frames let the physics
// break it and the vehicle react. The part leaves the vehicle's list but its object lives on, so a
// pointer taken beforehand stays usable.
void BreakOff(VehicleScene& world, VehiclePart& part) {
    part.jointConnectOtherPart->SetBreakForce(0);
    world.host.RunFrames(2);
}

TEST_F(VehicleTest, SwitchedOnItDrivesTheWayItFacesAndSwitchedOffItStops) {
    // The vehicles are not destroyed between rounds, so they stand 13 units apart, at -20, -7 and
    // 6, with room to drive.
    float x = -20;
    for (const Kind& k : kDriving) {
        SCOPED_TRACE(k.id);
        auto* v = world.Place(k.id, x);
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->DefForceActive(), k.engine);
        EXPECT_EQ(v->GetMaterialObject(), MaterialType::Metal);
        EXPECT_EQ(Push(*v), (ry::Vec2{0, 0}));

        v->Active();
        // Read before any frame runs, so switching on must set the push at once.
        EXPECT_EQ(Push(*v), (ry::Vec2{k.engine, 0}));
        const float start = v->gameObject().position().x;
        world.host.RunSeconds(1.5);
        const float driven = v->gameObject().position().x - start;
        EXPECT_GT(driven, 0.5f) << "it drives right";
        EXPECT_LT(std::fabs(v->gameObject().rotation()), 20.0f) << "on its wheels";

        // Still switched on here, so the flip must turn a running engine round.
        v->Flip();
        EXPECT_EQ(Push(*v), (ry::Vec2{-k.engine, 0})) << "mirrored while driving: the push turns round";
        v->Deactive();
        EXPECT_EQ(Push(*v), (ry::Vec2{0, 0}));
        EXPECT_FALSE(v->GetStateAction(ActionObjectType::Active));
        // Switching the vehicle off must reach its parts too.
        for (VehiclePart* p : v->Parts()) EXPECT_FALSE(p->GetStateAction(ActionObjectType::Active));
        x += 13;
    }
}

TEST_F(VehicleTest, ABrokenWheelStopsTheEngineForGood) {
    auto* v = world.Place("PickupTruck");
    ASSERT_NE(v, nullptr);
    v->Active();
    world.host.RunSeconds(0.5);
    ASSERT_EQ(v->Parts().size(), 2u);
    // Saved before the break, because afterwards the front of the list is the other wheel.
    VehiclePart* wheel = v->Parts().front();
    BreakOff(world, *wheel);

    EXPECT_TRUE(wheel->IsBreaked());
    EXPECT_FALSE(wheel->IsConnectedMainVehicle());
    EXPECT_EQ(wheel->gameObject().parent(), nullptr) << "it leaves the vehicle";
    EXPECT_EQ(v->Parts().size(), 1u);
    EXPECT_TRUE(v->IsBreaked());
    EXPECT_EQ(Push(*v), (ry::Vec2{0, 0}));
    // Two rounds of on and off, so that a first failed start cannot clear the way for a second.
    for (int i = 0; i < 2; ++i) {
        v->Active();
        EXPECT_EQ(Push(*v), (ry::Vec2{0, 0})) << "switching it on again does nothing";
        v->Deactive();
    }
    // The wheel that is left breaking too changes nothing more.
    BreakOff(world, *v->Parts().front());
    // Breaking the last part must leave an empty list and an engine that still refuses to start.
    EXPECT_TRUE(v->Parts().empty());
    v->Active();
    EXPECT_EQ(Push(*v), (ry::Vec2{0, 0}));
}

TEST_F(VehicleTest, ABrokenOffWheelIsHandedToTheSandboxAndActsOnItsOwn) {
    auto* v = world.Place("Motobike");
    ASSERT_NE(v, nullptr);
    VehiclePart* wheel = v->Parts().front();
    BreakOff(world, *wheel);
    ASSERT_EQ(world.loosePieces.size(), 1u) << "Clear, Undo and leaving the map must find it";
    EXPECT_EQ(world.loosePieces[0].Get(), &wheel->gameObject());

    // Loose, what is done to it is done to it alone.
    v->Active();
    // Pinned through the wheel: while attached this would freeze the whole vehicle, so the
    // vehicle's own state is checked as well.
    wheel->Pin(true);
    EXPECT_TRUE(wheel->GetStateAction(ActionObjectType::Freeze));
    EXPECT_FALSE(v->GetStateAction(ActionObjectType::Freeze));
    ASSERT_NE(wheel->HighlightObject(), nullptr) << "a part has its own silhouette";
    wheel->ShowHighLight(ry::Color::White());
    EXPECT_FALSE(v->HighlightObject()->activeSelf());
    EXPECT_TRUE(wheel->HighlightObject()->activeSelf());
    EXPECT_EQ(wheel->GetMaterialObject(), MaterialType::Metal);
    // Attached, the wheel answers with the vehicle's category; once loose it reports its own id
    // and category.
    EXPECT_EQ(wheel->GetObjectId(), ObjectID::MetalWheel) << "its own row from now on";
    EXPECT_EQ(wheel->GetCategoryItem(), CategoryItemType::Mechanics);
    EXPECT_FLOAT_EQ(wheel->GetMassObject(), wheel->BaseMass()) << "a wheel's weight, not the row's";
}

TEST_F(VehicleTest, AnAttachedPartStandsForTheWholeVehicle) {
    auto* v = world.Place("Jeep");
    ASSERT_NE(v, nullptr);
    VehiclePart* wheel = v->Parts().back();
    EXPECT_EQ(wheel->GetParentControll(), &v->gameObject());
    EXPECT_EQ(wheel->GetCategoryItem(), CategoryItemType::Vehicle);

    // Every action in this test goes through the wheel, and the results are read from the vehicle
    // and all of its parts.
    wheel->Active();
    EXPECT_TRUE(v->GetStateAction(ActionObjectType::Active));
    EXPECT_GT(Push(*v).x, 0);
    ASSERT_NE(v->HighlightObject(), nullptr);
    for (VehiclePart* p : v->Parts()) ASSERT_NE(p->HighlightObject(), nullptr);
    wheel->ShowHighLight(ry::Color::White());
    EXPECT_TRUE(v->HighlightObject()->activeSelf());
    for (VehiclePart* p : v->Parts()) EXPECT_TRUE(p->HighlightObject()->activeSelf());
    wheel->HideHighLight();
    EXPECT_FALSE(v->HighlightObject()->activeSelf());
    wheel->Pin(true);
    EXPECT_NE(v->PinJoint(), nullptr);
    for (VehiclePart* p : v->Parts()) EXPECT_TRUE(p->GetStateAction(ActionObjectType::Freeze));
    wheel->Pin(false);
    // The vehicle is still running from the start of the test, so the flip shows in the push as
    // well as in the sign of the scale.
    wheel->Flip();
    EXPECT_LT(v->gameObject().localScale().x, 0);
    EXPECT_LT(Push(*v).x, 0) << "the mirrored vehicle drives left";
    wheel->Deactive();
    EXPECT_FALSE(v->GetStateAction(ActionObjectType::Active));
}

TEST_F(VehicleTest, GravityReachesEveryPart) {
    auto* v = world.Place("PickupTruck");
    ASSERT_NE(v, nullptr);
    // A value other than the usual 1, so that switching gravity back on must restore what was set
    // and not a default.
    v->ChangeGravity(0.25f);
    EXPECT_FLOAT_EQ(v->GetCurrentGravity(), 0.25f);
    for (VehiclePart* p : v->Parts()) EXPECT_FLOAT_EQ(p->GetCurrentGravity(), 0.25f);

    v->TurnOffGravityAllPart();
    EXPECT_FLOAT_EQ(v->GetCurrentGravity(), 0);
    for (VehiclePart* p : v->Parts()) EXPECT_FLOAT_EQ(p->GetCurrentGravity(), 0);
    v->TurnOnGravityAllPart();
    EXPECT_FLOAT_EQ(v->GetCurrentGravity(), 0.25f);
    for (VehiclePart* p : v->Parts()) {
        EXPECT_FLOAT_EQ(p->GetCurrentGravity(), 0.25f);
        // The mass must also be back at its base value after gravity was off.
        EXPECT_FLOAT_EQ(p->GetMassObject(), p->BaseMass()) << "its own mass back";
    }
}

TEST_F(VehicleTest, ShrinkingStrengthensTheEngineAndGrowingBackKeepsIt) {
    struct Step {
        float scale;
        float factor;  // of the row's engine force
    };
    // Half size gives 1.5 times the force; back to full size or beyond keeps
    // the strongest the engine has had.
    const Step steps[] = {{0.75f, 1.25f}, {0.5f, 1.5f}, {1.0f, 1.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}};
    auto* v = world.Place("PickupTruck");
    ASSERT_NE(v, nullptr);
    v->Active();
    // The steps run on one vehicle in order, since each expected force depends on the smallest
    // size reached so far.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scale);
        v->Resize(s.scale);
        // In numbers: scale 0.75 gives 2000 and 0.5 gives 2400, and the force stays at 2400 for
        // the remaining steps.
        EXPECT_NEAR(v->ForceActive(), 1600 * s.factor, 0.01f);
        EXPECT_NEAR(Push(*v).x, 1600 * s.factor, 0.01f) << "driving: applied at once";
        for (VehiclePart* p : v->Parts()) {
            // Mass follows the current scale from the base mass, not from the step before: 0.75
            // followed by 0.5 leaves half the mass, not 0.375 of it.
            EXPECT_NEAR(p->GetMassObject(), p->BaseMass() * s.scale, 1e-3f);
            // Still a child of the vehicle, so resizing has not torn the part off.
            EXPECT_EQ(p->gameObject().parent(), &v->gameObject());
        }
        // Lets the physics run at the new size before the next step.
        world.host.RunFrames(5);
    }
}

TEST_F(VehicleTest, ShrinkingEasesTheWheelBrakesAndPutsThePartsBackInPlace) {
    auto* v = world.Place("Motobike");
    ASSERT_NE(v, nullptr);
    std::vector<ry::WheelJoint*> axles = v->gameObject().GetComponentsInChildren<ry::WheelJoint>();
    ASSERT_EQ(axles.size(), 2u);
    // Taken at full size, as the reference for both checks below.
    const float brake = axles[0]->maxMotorTorque();
    // Where the template puts the back wheel; settled, the springs have lifted it.
    const ry::Vec2 backAt{-0.68f, -0.3f};
    // The wheel has to be out of place first, or finding it in place after the resize would prove
    // nothing.
    ASSERT_NE(v->Parts().front()->gameObject().localPosition(), backAt);
    world.host.RunSeconds(0.5);
    v->Resize(0.5f);
    EXPECT_NEAR(axles[0]->maxMotorTorque(), brake / 2, 1e-4f);
    // Compared before another frame runs, as the springs would move the wheel again.
    EXPECT_EQ(v->Parts().front()->gameObject().localPosition(), backAt);
    // Growing keeps the lowest torque reached, the mirror image of the engine, which keeps its
    // highest force.
    v->Resize(1.2f);
    EXPECT_NEAR(axles[0]->maxMotorTorque(), brake / 2, 1e-4f) << "growing does not brake harder";
}

TEST_F(VehicleTest, AnEngineCellThatIsNotAForceIsReportedAndTheVehicleHasNoEngine) {
    // A local copy, so the cells changed below leave the shipped data alone.
    GameDataMgr data = ShippedItemData();
    ItemStandIns::Get().gameDataMgr = &data;
    std::vector<std::string> errors;
    // Collects error lines only. The sink refers to the local list, so it is removed at the end of
    // the test before that list goes away.
    ry::SetLogSink([&](ry::LogLevel level, std::string_view m) {
        if (level == ry::LogLevel::Error) errors.emplace_back(m);
    });
    for (const char* cell : {"fast", "-5", ""}) {
        SCOPED_TRACE(cell);
        errors.clear();
        // Changed before the vehicle is placed, because the test expects the report to come while
        // it is being set up.
        data.dictDataWeapons[ObjectID::Motobike].para1 = cell;
        auto* v = world.Place("Motobike");
        ASSERT_NE(v, nullptr);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("dataItems, row Motobike, column para1"), std::string::npos) << errors[0];
        // A rejected cell leaves a vehicle that still spawns and can be switched on, but without
        // any push.
        v->Active();
        EXPECT_EQ(Push(*v), (ry::Vec2{0, 0}));
        v->gameObject().Destroy();
    }
    ry::SetLogSink(nullptr);
}

TEST_F(VehicleTest, BrokenVehicleTemplatesAreRefusedNamingTheFieldAndTheProblem) {
    struct Case {
        const char* name;
        // Spliced into the JSON straight after the part's type, so it holds bare fields without
        // braces.
        const char* part;  // the wheel's VehiclePart fields
        // The wheel is child 0 and its VehiclePart the fourth component, hence index 3 in the
        // expected paths.
        const char* wantPath;
        const char* wantProblem;
    };
    const Case cases[] = {
        {"no joint", R"("objectID": "Motobike")", "/children/0/components/3/jointConnectOtherPart",
         "needs the joint that holds it on"},
        {"joint elsewhere", R"("objectID": "Motobike", "jointConnectOtherPart": "nowhere")",
         "/children/0/components/3/jointConnectOtherPart", "nowhere"},
        {"unknown material", R"("objectID": "Motobike", "jointConnectOtherPart": "wheel", "materialType": "Cheese")",
         "/children/0/components/3/materialType", "Cheese"},
        {"negative mass", R"("objectID": "Motobike", "jointConnectOtherPart": "wheel", "fixedMass": -2)",
         "/children/0/components/3/fixedMass", "must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"name": "bike", "components": [
              {"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ConstantForce"},
              {"type": "MotobikeController", "objectID": "Motobike"}],
            "children": [{"name": "wheel", "components": [
              {"type": "RigidBody"}, {"type": "CircleCollider"}, {"type": "WheelJoint", "connectedBody": "."},
              {"type": "VehiclePart", )") + c.part + "}]}]}";
        // The second argument is the name the errors begin with.
        ry::TemplateLoadResult r = ry::LoadTemplateText(text, "bike.json", "Tests/bike");
        // An error refuses the whole template; no half-built one comes back.
        EXPECT_EQ(r.value, nullptr);
        ASSERT_FALSE(r.errors.empty());
        const std::string want = std::string("bike.json: ") + c.wantPath + ": ";
        // Searching backwards from position 0 matches only at the start, so the message must begin
        // with the file and the path of the field.
        EXPECT_EQ(r.errors[0].rfind(want, 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.wantProblem), std::string::npos) << r.errors[0];
    }
}

}  // namespace
}  // namespace game::testing
