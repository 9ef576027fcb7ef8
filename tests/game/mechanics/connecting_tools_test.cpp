// The five connecting tools, drawn through real touches between two walls or
// from a wall to a point in the air: what each ties, how it holds, how it lets
// go, and that nothing of it stays behind once it is gone.

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/spline_line.hpp"
#include "game/mechanics/base_rope_controller.hpp"
#include "game/mechanics/tool_fixed_distance_controller.hpp"
#include "game/shell/snapshot_step.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

class ConnectingToolsTest : public SandboxTest {
protected:
    void PlaceTwoWalls() {
        Choose(CategoryItemType::Material, ObjectID::Wall);
        Tap({-1.5f, 0});
        a = Last();
        Tap({1.5f, 0});
        b = Last();
        host->RunSeconds(2.0);
        ASSERT_TRUE(a && b);
    }
    // Draws `tool` from the first wall's middle to `to` (the second wall's
    // middle when not given) and returns its piece.
    ToolConnection* Connect(ObjectID tool, std::optional<ry::Vec2> to = std::nullopt) {
        Choose(CategoryItemType::Tool, tool);
        in().DragWorld(a->position(), to.value_or(b->position()), 6);
        host->RunFrames(9);
        ry::GameObject* piece = Last();
        return piece ? piece->GetComponent<ToolConnection>() : nullptr;
    }
    // Every joint on either wall or anything under it.
    int JointsOnWalls() const {
        int n = 0;
        for (const ry::Ref<ry::GameObject>& wall : {a, b})
            if (wall)
                for (ry::Joint* j : wall->GetComponentsInChildren<ry::Joint>()) n += !j->IsBeingDestroyed();
        return n;
    }
    ry::RigidBody& Body(const ry::Ref<ry::GameObject>& wall) { return *wall->GetComponent<ry::RigidBody>(); }
    // Puts a wall `dx` to the side of where it is, standing still.
    void Shift(const ry::Ref<ry::GameObject>& wall, float dx) {
        Body(wall).SetPosition(Body(wall).position() + ry::Vec2{dx, 0});
        Body(wall).SetVelocity({0, 0});
        Body(wall).SetAngularVelocity(0);
    }
    void Push(const ry::Ref<ry::GameObject>& wall, ry::Vec2 force) {
        auto* push = wall->GetComponent<ry::ConstantForce>();
        if (!push) push = wall->AddComponent<ry::ConstantForce>();
        push->force = force;
    }
    const nlohmann::json* SnapshotEntry(const std::string& objectID) {
        snapshot = SnapshotItems();
        for (const nlohmann::json& item : snapshot)
            if (item.value("objectID", "") == objectID) return &item;
        return nullptr;
    }

    ry::Ref<ry::GameObject> a, b;
    nlohmann::json snapshot;
};

struct ToolCase {
    ObjectID tool;
    const char* component;  // what the piece is
    bool spring;            // a spring joint, else a distance joint
    bool welds;             // the two walls are also welded
};

class EachTool : public ConnectingToolsTest, public ::testing::WithParamInterface<ToolCase> {};

const ToolCase kTools[] = {
    {ObjectID::Rope, "BaseRopeController", false, false},
    {ObjectID::WoodLath, "ToolFixedDistanceController", false, true},
    {ObjectID::SteelBar, "ToolFixedDistanceController", false, true},
    {ObjectID::Spring, "SpringSpiral", true, false},
    {ObjectID::Elastic, "ElasticController", true, false},
};

TEST_P(EachTool, TiesTwoItemsShowsInTheSnapshotAndUndoesInTwoStepsLeavingNoJoint) {
    const ToolCase c = GetParam();
    PlaceTwoWalls();
    ToolConnection* piece = Connect(c.tool);
    ASSERT_NE(piece, nullptr) << c.component;
    EXPECT_EQ(piece->objectID, c.tool);
    EXPECT_EQ(gm->allObjects().size(), 4u);
    ry::Joint* joint = piece->jointConnect();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), &Body(b));
    EXPECT_EQ(dynamic_cast<ry::SpringJoint*>(joint) != nullptr, c.spring);
    const int welds = static_cast<int>(b->GetComponents<ry::FixedJoint>().size());
    EXPECT_EQ(welds, c.welds ? 1 : 0);

    const nlohmann::json* entry = SnapshotEntry(EnumToString(c.tool));
    ASSERT_NE(entry, nullptr) << snapshot.dump();
    EXPECT_FALSE(entry->at("toWorld").get<bool>());
    EXPECT_NEAR(entry->at("to")[0].get<float>(), b->position().x, 0.1f);

    gm->Undo();  // the piece, and every joint it stands for
    host->RunFrames(1);
    EXPECT_EQ(JointsOnWalls(), 0);
    EXPECT_EQ(SnapshotEntry(EnumToString(c.tool)), nullptr);
    gm->Undo();  // the empty carrier, never a wall
    host->RunFrames(1);
    EXPECT_TRUE(a && b);
    EXPECT_EQ(LiveEntries(), 2);

    // Nothing invisible holds the walls together any more.
    const float aBefore = Body(a).position().x;
    Shift(b, 1.0f);
    host->RunSeconds(0.3);
    EXPECT_NEAR(Body(a).position().x, aBefore, 0.02f);
}

TEST_P(EachTool, GoesWithTheFirstItemAndLeavesTheSecondFree) {
    const ToolCase c = GetParam();
    PlaceTwoWalls();
    ry::Ref<ToolConnection> piece = Connect(c.tool);
    ASSERT_TRUE(piece);
    ry::Destroy(a.Get());
    host->RunFrames(2);
    EXPECT_FALSE(piece) << "the piece outlived its first item";
    // A weld left on the second wall would pin it to a dead body.
    int left = 0;
    for (ry::Joint* j : b->GetComponentsInChildren<ry::Joint>()) left += !j->IsBeingDestroyed();
    EXPECT_EQ(left, 0);
}

TEST_P(EachTool, GoesWithTheSecondItemAndLeavesTheFirstWithNothingToUndo) {
    const ToolCase c = GetParam();
    PlaceTwoWalls();
    ry::Ref<ToolConnection> piece = Connect(c.tool);
    ASSERT_TRUE(piece);
    ry::Destroy(b.Get());
    host->RunFrames(2);
    EXPECT_FALSE(piece);
    EXPECT_EQ(JointsOnWalls(), 0);
    ry::GameObject* carrier = a->FindRecursive(EnumToString(c.tool));  // named after its connector
    EXPECT_TRUE(!carrier || carrier->IsBeingDestroyed()) << "the joint's carrier stayed under the first wall";
    gm->Undo();
    host->RunFrames(1);
    EXPECT_FALSE(a) << "the undo after a connector that went should take the first wall";
}

INSTANTIATE_TEST_SUITE_P(Tools, EachTool, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return EnumToString(info.param.tool); });

TEST_F(ConnectingToolsTest, ToolToTheWorldKeepsItsFarEndWhereItWasReleased) {
    PlaceTwoWalls();
    const ry::Vec2 hook = a->position() + ry::Vec2{-2, 0.5f};
    ToolConnection* piece = Connect(ObjectID::WoodLath, hook);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->toWorld());
    EXPECT_EQ(piece->jointConnect()->connectedBody(), nullptr);
    EXPECT_TRUE(a->GetComponents<ry::FixedJoint>().empty());  // nothing to weld to
    Push(a, {4000, 0});
    host->RunSeconds(0.5);
    EXPECT_NEAR(piece->EndPoint().x, hook.x, 0.01f);
    EXPECT_NEAR(piece->EndPoint().y, hook.y, 0.01f);
    EXPECT_NEAR(ry::Distance(piece->StartPoint(), hook), std::sqrt(4.25f), 0.05f);
    const nlohmann::json* entry = SnapshotEntry("WoodLath");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->at("toWorld").get<bool>());
}

TEST_F(ConnectingToolsTest, RopeSlackensAndSagsButNeverStretches) {
    PlaceTwoWalls();
    auto* rope = dynamic_cast<BaseRopeController*>(Connect(ObjectID::Rope));
    ASSERT_NE(rope, nullptr);
    const float length = rope->defLengthRope;
    EXPECT_NEAR(length, 3.0f, 0.1f);
    EXPECT_NEAR(rope->SagNow(), 0, 1e-4f);

    // Closer: nothing pulls the walls apart or together, and the rope hangs.
    Shift(b, -1.0f);
    const float bSlack = Body(b).position().x;
    host->RunSeconds(0.5);
    EXPECT_NEAR(Body(b).position().x, bSlack, 0.02f);
    EXPECT_GT(rope->SagNow(), 0.1f);
    ASSERT_NE(rope->ropeLine(), nullptr);
    EXPECT_LT(rope->ropeLine()->PointAt(0.5f).y, (rope->StartPoint().y + rope->EndPoint().y) / 2 - 0.1f);

    // Pulled hard: the rope holds at its length and drags the other wall.
    Shift(b, 1.0f);
    const float aStart = Body(a).position().x;
    Push(b, {9000, 0});
    host->RunSeconds(1.0);
    EXPECT_LE(ry::Distance(rope->StartPoint(), rope->EndPoint()), length + 0.05f);
    EXPECT_GT(Body(a).position().x, aStart + 0.3f);
    EXPECT_NEAR(rope->SagNow(), 0, 0.02f);
}

TEST_F(ConnectingToolsTest, ElasticPullsOnlyWhileStretched) {
    PlaceTwoWalls();
    ToolConnection* band = Connect(ObjectID::Elastic);
    ASSERT_NE(band, nullptr);
    ry::Joint* spring = band->jointConnect();

    Shift(b, -1.0f);
    const float bSlack = Body(b).position().x;
    host->RunSeconds(0.5);
    EXPECT_FALSE(spring->enabled());
    EXPECT_NEAR(Body(b).position().x, bSlack, 0.02f);

    Shift(b, 2.0f);  // half a unit longer than it was tied
    host->RunSeconds(0.15);
    EXPECT_TRUE(spring->enabled());
    EXPECT_LT(Body(b).velocity().x, -0.3f) << "the stretched band does not pull the wall back";
}

TEST_F(ConnectingToolsTest, SpringBouncesBackInsteadOfHoldingRigidly) {
    PlaceTwoWalls();
    ToolConnection* spring = Connect(ObjectID::Spring);
    ASSERT_NE(spring, nullptr);
    Shift(b, 1.0f);
    host->RunFrames(3);
    // A rigid tie would have snapped it back at once; a spring takes its time.
    EXPECT_GT(ry::Distance(spring->StartPoint(), spring->EndPoint()), 3.8f);
    host->RunSeconds(0.6);
    EXPECT_LT(ry::Distance(spring->StartPoint(), spring->EndPoint()), 3.6f);
}

struct BreakCase {
    ObjectID tool;
    float holds, breaks;  // a pull the tool takes, and one it does not
};

class BarBreaking : public ConnectingToolsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BarBreaking, HoldsBelowItsForceAndDisappearsWithItsJointAbove) {
    const BreakCase c = GetParam();
    PlaceTwoWalls();
    const ry::Vec2 hook = a->position() + ry::Vec2{-2, 0};
    ry::Ref<ToolConnection> piece = Connect(c.tool, hook);
    ASSERT_TRUE(piece);
    ry::Ref<ry::Joint> joint = piece->jointConnect();

    Push(a, {c.holds, 0});
    host->RunSeconds(0.5);
    EXPECT_TRUE(piece && joint) << "broke under " << c.holds;

    Push(a, {c.breaks, 0});
    for (int frame = 0; frame < 30 && piece; ++frame) host->RunFrames(1);
    Push(a, {0, 0});
    host->RunFrames(1);
    EXPECT_FALSE(piece) << "held under " << c.breaks;
    EXPECT_FALSE(joint);
    // Nothing of it is left to undo: the next undo takes the last wall.
    EXPECT_EQ(LiveEntries(), 2);
    gm->Undo();
    host->RunFrames(1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
}

INSTANTIATE_TEST_SUITE_P(Bars, BarBreaking,
                         ::testing::Values(BreakCase{ObjectID::WoodLath, 40000, 80000},
                                           BreakCase{ObjectID::SteelBar, 150000, 260000}),
                         [](const auto& info) { return EnumToString(info.param.tool); });

}  // namespace
}  // namespace game::testing
