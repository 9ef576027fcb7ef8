/*
 * Tests the layer table at two levels: lookups, masks and load errors asked of Layers directly,
 * and falling boxes that show what the collision matrix does in a running scene. The Layers calls
 * are static and act on one table shared by the tests, so a test that edits the matrix, the asset
 * roots or the built-in table puts it back before it ends. The scene tests build boxes with the
 * fixture, step them with Frames, then read positions and the lists a ContactLog gathered.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/asset_paths.hpp"
#include "tests/support/scratch_path.hpp"

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

using LayersTest = PhysicsTest;

// Checks the table by outcome, not by index: layer numbers are looked up by name, so reordering
// the layer file does not break the test as long as the rules stay the same.
TEST_F(LayersTest, GameLayerFileGivesTheExpectedMatrix) {
    const int human = Layers::NameToLayer("Human");
    const int human3 = Layers::NameToLayer("Human3");
    const int human12 = Layers::NameToLayer("Human12");
    const int red = Layers::NameToLayer("TeamRed");
    const int green = Layers::NameToLayer("TeamGreen");
    const int ground = Layers::NameToLayer("Ground");
    const int noTrigger = Layers::NameToLayer("NoTriggerAll");
    const int triggerGround = Layers::NameToLayer("TriggerGround");
    const int clothes = Layers::NameToLayer("Clothes");
    const int def = Layers::NameToLayer("Default");
    // A name that is not in the table gives -1, which would be a negative shift count in the mask
    // checks below, so the test stops here instead of going on.
    for (int l : {human, human3, human12, red, green, ground, noTrigger, triggerGround, clothes})
        ASSERT_GE(l, 0);
    EXPECT_GE(Layers::NameToLayer("Ignore Raycast"), 0);
    EXPECT_EQ(Layers::LayerToName(human3), "Human3");
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);

    struct Pair {
        int a, b;
        bool collide;
    };
    // The human rows carry the main rule: a layer does not collide with itself, yet two different
    // human layers do, so the parts of one body ignore each other while two bodies still touch.
    // TriggerGround meets Ground but neither Default nor Human.
    for (Pair p : {Pair{human, human, false}, Pair{human3, human3, false}, Pair{human3, human12, true},
                   Pair{human, human3, true}, Pair{red, red, false}, Pair{red, green, true},
                   Pair{red, human3, true}, Pair{noTrigger, ground, false}, Pair{noTrigger, noTrigger, false},
                   Pair{noTrigger, def, false}, Pair{triggerGround, ground, true},
                   Pair{triggerGround, def, false}, Pair{triggerGround, human, false},
                   Pair{clothes, human3, true}, Pair{ground, human12, true}, Pair{ground, def, true}}) {
        EXPECT_EQ(Layers::Collide(p.a, p.b), p.collide) << Layers::LayerToName(p.a) << " vs " << Layers::LayerToName(p.b);
        // The matrix must be symmetric: asking with the layers swapped has to give the same
        // answer.
        EXPECT_EQ(Layers::Collide(p.b, p.a), p.collide);
    }
    // A mask has one bit per layer, set at the layer's index, so two names give the OR of two
    // single bits.
    EXPECT_EQ(Layers::Mask({"Ground", "Human"}), (1u << ground) | (1u << human));
    EXPECT_EQ(Layers::MaskAllNamedExcept({"Ground"}) & (1u << ground), 0u);
}

// Table of bad inputs, each with a fragment its message must hold. Places are written as JSON
// pointers with indexes from zero: in ["Default", 3] the number is element 1, hence /layers/1. The
// 1e400 case is reported by line and column instead; counting from one, the number starts at
// character 47 of its text.
TEST_F(LayersTest, BrokenLayerFilesAreRefusedWithTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* expect;
    };
    for (Case c : {Case{"{", "not valid JSON"}, Case{"{}", "missing \"layers\""},
                   Case{R"({"layers": ["Default", 3]})", "/layers/1"},
                   Case{R"({"layers": ["Default", "Default"]})", "duplicate"},
                   Case{R"({"layers": ["Default"], "matrix": {"noSelfCollision": ["Nope"]}})",
                        "/matrix/noSelfCollision/0: unknown layer \"Nope\""},
                   Case{R"({"layers": ["Default"], "matrix": {"typo": []}})", "/matrix/typo: unknown rule"},
                   Case{R"({"layers": ["Default"], "matrix": {"default": 1e400}})",
                        "line 1, column 47: the number 1e400 is beyond the range of a double"}}) {
        std::string error;
        EXPECT_FALSE(Layers::LoadText(c.text, "bad_layers.json", &error)) << c.text;
        // The message must hold both the file name passed to LoadText and the place or reason, so
        // that it can be traced without a debugger.
        EXPECT_NE(error.find("bad_layers.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Layers::LoadFile("/nonexistent/physics_layers.json", &error));
    EXPECT_NE(error.find("/nonexistent/physics_layers.json"), std::string::npos);
    // Nothing changed on failure.
    EXPECT_GE(Layers::NameToLayer("Human12"), 0);
}

// The layer file missing from every asset folder: the built-in table stands in,
// whether it was handed over before the first lookup or only after the file failed.
TEST(LayersBuiltIn, StandsInForAMissingLayerFile) {
    // Asset roots are global state, so they are kept here and put back after the loop for the
    // tests that follow.
    const std::vector<std::string> savedRoots = AssetRoots();
    const std::string table = R"({"layers": ["Default", "Crowd"], "matrix": {"noSelfCollision": ["Crowd"]}})";
    for (bool handedOverFirst : {true, false}) {
        SCOPED_TRACE(handedOverFirst ? "handed over first" : "handed over after the file failed");
        std::vector<std::string> logs;
        // The sink captures logs by reference, and logs lives for one pass of the loop, so the
        // sink is taken off again at the end of the pass.
        SetLogSink([&](LogLevel, std::string_view line) { logs.emplace_back(line); });
        SetAssetRoots({scratch_path::Prepared("empty/").parent_path().string()});
        Layers::ResetToBuiltIn();
        // Drops the table left by the previous pass; otherwise the second pass would find Crowd
        // before the table was handed over.
        Layers::SetBuiltInTable({});
        if (handedOverFirst) Layers::SetBuiltInTable(table);
        // Read before the first lookup, so that the later comparison also covers a table change
        // made by the lookup itself.
        const uint32_t before = Layers::version();
        // This lookup is what runs into the missing file. With the table in place Crowd is its
        // second entry, index 1; without it the name is unknown and gives -1.
        EXPECT_EQ(Layers::NameToLayer("Crowd"), handedOverFirst ? 1 : -1);
        // Handing the table over after a failed lookup must still take effect: the failure may not
        // be remembered as the final answer.
        if (!handedOverFirst) Layers::SetBuiltInTable(table);
        EXPECT_TRUE(Layers::UsingBuiltInTable());
        EXPECT_EQ(Layers::NameToLayer("Crowd"), 1);
        // Crowd is listed under noSelfCollision, so 1 against 1 is off, while Default against
        // Crowd, which no rule mentions, stays on.
        EXPECT_FALSE(Layers::Collide(1, 1));
        EXPECT_TRUE(Layers::Collide(0, 1));
        EXPECT_GT(Layers::version(), before) << "worlds refilter with the new table";
        ASSERT_FALSE(logs.empty());
        EXPECT_NE(logs[0].find("data/physics_layers.json: not found in any asset folder"), std::string::npos)
            << logs[0];
        SetLogSink(nullptr);
    }
    // The roots go back before the reset, so that the next lookup searches the real folders and
    // finds the shipped file.
    SetAssetRoots(savedRoots);
    Layers::ResetToBuiltIn();
    Layers::SetBuiltInTable({});
    EXPECT_GE(Layers::NameToLayer("Human12"), 0) << "the shipped file again";
    EXPECT_FALSE(Layers::UsingBuiltInTable());
}

// Two separate drops side by side: the floor around x = 0 spans -2 to 2 and the one around x = 5
// spans 3 to 7, so neither box can land on the wrong floor. A landed box rests at y = 1, the
// floor's top at 0.5 plus half the box's height.
TEST_F(LayersTest, PartsOfOneHumanPassThroughEachOtherButHitAnotherHuman) {
    const int h1 = Layers::NameToLayer("Human1");
    const int h2 = Layers::NameToLayer("Human2");
    GameObject* floor = Box("floor", {0, 0}, {4, 1}, nullptr, BodyType::Static);
    floor->SetLayer(h1);
    GameObject* same = Box("same", {0, 3}, {1, 1});
    same->SetLayer(h1);
    GameObject* other = Box("other", {5, 3}, {1, 1});
    GameObject* otherFloor = Box("otherFloor", {5, 0}, {4, 1}, nullptr, BodyType::Static);
    other->SetLayer(h2);
    otherFloor->SetLayer(h1);
    Frames(80);
    EXPECT_LT(same->position().y, -2.0f) << "same human layer: falls through";
    EXPECT_NEAR(other->position().y, 1.0f, 0.05f) << "other human layer: lands";
}

// Covers both ways to change what a live contact may do: moving the object to another layer, and
// editing the matrix under it. The box starts with its lower face on the ground line, so five
// frames are enough for one enter event.
TEST_F(LayersTest, ChangingALayerAtRunTimeRefiltersAndEndsTheContact) {
    Ground(0);
    GameObject* box = Box("box", {0, 0.5f});
    auto* log = box->AddComponent<ContactLog>();
    Frames(5);
    ASSERT_EQ(log->entered.size(), 1u);
    box->SetLayer(Layers::NameToLayer("NoTriggerAll"));
    Frames(2);
    // The contact has to end through a normal exit callback, once, even though the bodies were
    // still touching when the layer changed.
    EXPECT_EQ(log->exited.size(), 1u);
    Frames(30);
    EXPECT_LT(box->position().y, -0.5f);
    // Editing the matrix refilters too: let it land on the ground again.
    box->GetComponent<RigidBody>()->SetPosition({0, 2});
    // Clears the speed gained while falling, so that the second drop starts from rest.
    box->GetComponent<RigidBody>()->SetVelocity({0, 0});
    const int nt = Layers::NameToLayer("NoTriggerAll"), g = Layers::NameToLayer("Ground");
    Layers::SetCollide(nt, g, true);
    Frames(80);
    // The matrix outlives the test, so the pair is switched off again as soon as the frames are
    // done.
    Layers::SetCollide(nt, g, false);
    EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
}

// Same change as above, but on a sleeping body. Box2D does not move a sleeping body, so the layer
// change must also wake it, or the box would hang in the air with its contact gone.
TEST_F(LayersTest, ARestingBodyMovedToALayerThatMissesTheGroundFallsThrough) {
    Ground(0);
    GameObject* box = Box("box", {0, 0.5f});
    auto* log = box->AddComponent<ContactLog>();
    // 100 frames are two seconds of simulated time, enough for the resting box to fall asleep,
    // which the next check makes sure of.
    Frames(100);
    ASSERT_FALSE(box->GetComponent<RigidBody>()->IsAwake()) << "asleep on the ground";
    ASSERT_EQ(log->entered.size(), 1u);
    box->SetLayer(Layers::NameToLayer("NoTriggerAll"));  // picked up for dragging
    Frames(30);
    EXPECT_EQ(log->exited.size(), 1u);
    EXPECT_LT(box->position().y, -0.5f);
}

}  // namespace
}  // namespace ry::test
