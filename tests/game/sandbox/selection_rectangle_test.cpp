// The selection rectangle over items with several colliders and over a
// vehicle: each item is taken once, an attached part stands for its vehicle,
// and items that leave the box while it is drawn leave the selection.
//
// No vehicle is built yet: the stand-in is a chassis with two wheels hinged to
// it, each wheel a part that knows its vehicle (test templates in place of the
// "Items/Jeep" template).

#include <fstream>

#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/objects/i_vehicle_part.hpp"
#include "game/sandbox/selection_rectangle.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

// A wheel of the stand-in vehicle: attached while its hinge holds.
class TestVehiclePart : public BaseObjectController, public IVehiclePart {
public:
    bool IsConnectedMainVehicle() override {
        auto* hinge = gameObject().GetComponent<ry::HingeJoint>();
        return hinge && !hinge->IsBeingDestroyed();
    }
    ry::GameObject* GetParentControll() override { return gameObject().parent(); }
};

class SelectionRectangleTest : public SandboxTest {
protected:
    void SetUp() override {
        ry::ComponentRegistry::Get().Register("TestVehiclePart", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
            auto* c = go.AddComponent<TestVehiclePart>();
            BaseObjectController::ReadFields(f, *c);
            return c;
        });
        SandboxTest::SetUp();
    }
    void WriteTestTemplates() override {
        std::ofstream(assetDir + "/templates/Items/Jeep.json") << R"({ "name": "Jeep", "layer": "Weapon",
  "components": [
    { "type": "RigidBody", "mass": 300 },
    { "type": "BoxCollider", "size": [2.0, 0.5] },
    { "type": "BaseObjectController", "objectID": "Jeep" } ],
  "children": [
    { "name": "mainSprite", "layer": "Weapon", "components": [
      { "type": "SpriteRenderer", "sprite": "Items/WallHorz" } ] },
    { "name": "wheelBack", "position": [-0.8, -0.45], "layer": "Weapon", "components": [
      { "type": "RigidBody", "mass": 20 },
      { "type": "CircleCollider", "radius": 0.3 },
      { "type": "HingeJoint", "connectedBody": "." },
      { "type": "TestVehiclePart", "objectID": "Jeep" } ] },
    { "name": "wheelFront", "position": [0.8, -0.45], "layer": "Weapon", "components": [
      { "type": "RigidBody", "mass": 20 },
      { "type": "CircleCollider", "radius": 0.3 },
      { "type": "HingeJoint", "connectedBody": "." },
      { "type": "TestVehiclePart", "objectID": "Jeep" } ] } ] })";
    }

    ry::GameObject* PlaceJeep(ry::Vec2 at) {
        Choose(CategoryItemType::Vehicle, ObjectID::Jeep);
        Tap(at);
        host->RunSeconds(1.5);
        return Last();
    }
    // Long press at `from`, then the finger drawn to `corner` and held there
    // a few frames (a physics step reports what the box covers).
    RectMultilSelectController* Sweep(ry::Vec2 from, ry::Vec2 corner) {
        in().FingerDown(0, Screen(from));
        host->RunSeconds(0.6);
        MoveTo(corner);
        return gm->rectController();
    }
    void MoveTo(ry::Vec2 corner) {
        in().FingerMove(0, Screen(corner));
        host->RunFrames(4);
    }
    static bool Highlighted(ry::GameObject& item) {
        ry::GameObject* h = item.GetComponent<BaseObjectController>()->HighlightObject();
        return h && h->activeSelf();
    }
    void Lift(ry::Vec2 at) {
        in().FingerUp(0, Screen(at));
        host->RunFrames(2);
    }
    int Selected(const ry::GameObject* o) const {
        int n = 0;
        for (const auto& e : gm->multilObjectSelected()) n += e.Get() == o;
        return n;
    }
};

TEST_F(SelectionRectangleTest, AConnectedVehicleIsTakenOnceForAllItsParts) {
    ry::Ref<ry::GameObject> jeep = PlaceJeep({0, 0});
    ASSERT_TRUE(jeep);
    const ry::Vec2 p = jeep->position();
    const ry::Vec2 from{p.x - 2, p.y + 1.5f}, to{p.x + 2, p.y - 1.2f};
    RectMultilSelectController* rect = Sweep(from, to);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->totalObjectSelected, 1);
    EXPECT_EQ(gm->multilObjectSelected().size(), 1u);
    EXPECT_EQ(Selected(jeep.Get()), 1);
    Lift(to);
    EXPECT_EQ(gm->objectSelected(), jeep.Get());
}

TEST_F(SelectionRectangleTest, TheBoxSpansFromTheTouchDownPointToTheFingerInEveryDirection) {
    Choose(CategoryItemType::Material, ObjectID::Wood);
    Tap({0.5f, 0});
    host->RunSeconds(1.5);
    ry::Ref<ry::GameObject> crate = Last();
    ASSERT_TRUE(crate);
    const ry::Vec2 c = crate->position();
    struct Corner {
        float x, y;  // the touch-down corner, as a side of the crate; the finger ends on the other side
    };
    for (const Corner k : {Corner{-1, 1}, Corner{1, 1}, Corner{1, -1}, Corner{-1, -1}}) {
        SCOPED_TRACE(::testing::Message() << "from (" << k.x << ", " << k.y << ")");
        const ry::Vec2 from{c.x + 1.2f * k.x, c.y + 0.7f * k.y}, to{c.x - 1.2f * k.x, c.y - 0.7f * k.y};
        RectMultilSelectController* rect = Sweep(from, to);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->totalObjectSelected, 1);
        EXPECT_TRUE(Highlighted(*crate));
        Lift(to);
        gm->DoubleClickInSpace();
        host->RunSeconds(0.5);
    }
}

TEST_F(SelectionRectangleTest, ALooseWheelIsTakenByItself) {
    ry::Ref<ry::GameObject> jeep = PlaceJeep({0, 0});
    ASSERT_TRUE(jeep);
    ry::GameObject* wheel = jeep->FindRecursive("wheelFront");
    ry::Destroy(wheel->GetComponent<ry::HingeJoint>());  // broken off, and rolled away
    host->RunFrames(1);
    auto* wheelBody = wheel->GetComponent<ry::RigidBody>();
    wheelBody->SetPosition(wheelBody->position() + ry::Vec2{2.5f, 0});
    host->RunSeconds(0.5);
    const ry::Vec2 w = wheel->position();
    RectMultilSelectController* rect = Sweep({w.x - 0.6f, w.y + 0.6f}, {w.x + 0.6f, w.y - 0.2f});
    EXPECT_EQ(rect->totalObjectSelected, 1);
    EXPECT_EQ(Selected(wheel), 1);
    EXPECT_EQ(Selected(jeep.Get()), 0);
    Lift({w.x + 0.6f, w.y - 0.2f});
}

TEST_F(SelectionRectangleTest, ItemsLeavingTheBoxWhileItIsDrawnLoseHighlightAndSelection) {
    ry::Ref<ry::GameObject> jeep = PlaceJeep({-1.5f, 0});
    Choose(CategoryItemType::Material, ObjectID::Wood);
    Tap({2.5f, 0});
    host->RunSeconds(1.5);
    ry::Ref<ry::GameObject> crate = Last();
    ASSERT_TRUE(jeep && crate);
    const ry::Vec2 j = jeep->position(), c = crate->position();
    const ry::Vec2 from{j.x - 2, j.y + 1.5f};
    const ry::Vec2 overBoth{c.x + 1, c.y - 1.2f};
    // Back over the chassis and its back wheel only: the front wheel is out,
    // but the jeep stays while any part of it is inside; the crate goes.
    const ry::Vec2 overBack{j.x - 0.4f, j.y - 1.2f};
    RectMultilSelectController* rect = Sweep(from, overBoth);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->totalObjectSelected, 2);
    EXPECT_TRUE(Highlighted(*crate));
    EXPECT_TRUE(Highlighted(*jeep));
    MoveTo(overBack);
    EXPECT_EQ(rect->totalObjectSelected, 1);
    EXPECT_EQ(Selected(jeep.Get()), 1);
    EXPECT_EQ(Selected(crate.Get()), 0);
    EXPECT_FALSE(Highlighted(*crate));
    EXPECT_TRUE(Highlighted(*jeep));
    Lift(overBack);
}

}  // namespace
}  // namespace game::testing
