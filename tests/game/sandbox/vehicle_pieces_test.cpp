// Vehicles in the sandbox: a wheel broken off and a thrown stone are the
// player's items like any placed one, so Clear, Undo and leaving the map take
// them away; a double tap on a wheel still on its vehicle selects the vehicle.

#include <gtest/gtest.h>

#include "engine/physics/joint.hpp"
#include "game/mechanics/base_vehicle_controller.hpp"
#include "game/mechanics/trebuchet_controller.hpp"
#include "game/mechanics/vehicle_part.hpp"
#include "sandbox_fixture.hpp"

namespace game::testing {
namespace {

class VehiclePiecesTest : public SandboxTest {
protected:
    // A vehicle placed from the menu, settled on the ground.
    BaseVehicleController* Place(ObjectID id, ry::Vec2 at) {
        Choose(CategoryItemType::Vehicle, id);
        Tap(at);
        host->RunSeconds(1.5);
        ry::GameObject* go = Last();
        EXPECT_NE(go, nullptr) << RefusalReason();
        return go ? go->GetComponent<BaseVehicleController>() : nullptr;
    }

    // Breaks the first part off `vehicle` and lets it fall; returns the part's object.
    ry::GameObject* BreakOffAWheel(BaseVehicleController& vehicle) {
        VehiclePart* wheel = vehicle.Parts().front();
        wheel->jointConnectOtherPart->SetBreakForce(0);
        host->RunFrames(3);
        EXPECT_TRUE(wheel->IsBreaked());
        return &wheel->gameObject();
    }
};

TEST_F(VehiclePiecesTest, ABrokenOffWheelIsTakenAwayByClearAndByUndo) {
    BaseVehicleController* bike = Place(ObjectID::Motobike, {0, 0});
    ASSERT_NE(bike, nullptr) << (Last() ? Last()->name() : "none") << " " << gm->allObjects().size();
    ry::Ref<ry::GameObject> wheel(BreakOffAWheel(*bike));
    EXPECT_EQ(Last(), wheel.Get()) << "the loose wheel joins the placed items";
    EXPECT_EQ(wheel->parent(), nullptr);
    EXPECT_EQ(gm->CountObjectInMap(ObjectID::MetalWheel), 1);
    EXPECT_EQ(gm->CountObjectInMap(ObjectID::Motobike), 1) << "a loose wheel is not a second motorbike";

    gm->Undo();
    host->RunFrames(1);
    EXPECT_FALSE(wheel) << "undo takes the newest: the wheel";

    ry::Ref<ry::GameObject> second(BreakOffAWheel(*bike));
    gm->ClearEverything();
    host->RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(LiveEntries(), 0);
}

TEST_F(VehiclePiecesTest, AThrownStoneIsTakenAwayWhenTheMapIsLeft) {
    auto* trebuchet = dynamic_cast<TrebuchetController*>(Place(ObjectID::Trebuchet, {0, 0}));
    ASSERT_NE(trebuchet, nullptr);
    trebuchet->SpawnProjectile();
    ry::Ref<ry::GameObject> stone(trebuchet->LastStone());
    ASSERT_TRUE(stone);
    EXPECT_EQ(Last(), stone.Get());
    gm->ResetGame();
    host->RunFrames(1);
    EXPECT_FALSE(stone);
}

TEST_F(VehiclePiecesTest, ADoubleTapOnAnAttachedWheelSelectsTheWholeVehicle) {
    BaseVehicleController* truck = Place(ObjectID::PickupTruck, {0, 0});
    ASSERT_NE(truck, nullptr);
    host->RunSeconds(1.0);
    const ry::Vec2 wheel = truck->Parts().front()->gameObject().position();
    Tap(wheel);
    host->RunSeconds(0.2);
    Tap(wheel);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], CategoryItemType::Vehicle);
    EXPECT_EQ(gm->objectSelected(), &truck->gameObject());
}

}  // namespace
}  // namespace game::testing
