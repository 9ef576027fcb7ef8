// Building instances: the complete tree before anything wakes, references wired,
// pose and flags from the template, inactive templates staying asleep.

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/layer_names.hpp"
#include "fixture_roots.hpp"

namespace ry::test {
namespace {

// The Instantiate calls below take no scene, so they rely on this member being the current one. It
// is constructed before SetUp and destroyed after TearDown, so it outlives every object a test
// body creates.
class InstantiateTest : public FixtureAssets {
protected:
    Scene scene;
};

// Gives the labels in wake order, because each TestProbe appends itself to the log from Awake. An
// object without a probe leaves no trace here.
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (auto& r : AwakeLog()) out.push_back(r.label);
    return out;
}

TEST_F(InstantiateTest, ActiveTemplateWakesTopDownWithTheWholeTreeInPlace) {
    GameObject* root = Instantiate("ResourcesTest/ragdoll", {1, 2}, 30);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "ragdoll");
    EXPECT_TRUE(root->activeInHierarchy());
    // "spare" is inactive in the template: it is built but does not wake.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"root", "arm", "hand"}));
    // CountTree counts the root itself, so root, arm, hand and spare make 4. If objects woke while
    // the tree was still being built, the earliest records would show a smaller number.
    for (const AwakeRecord& r : AwakeLog()) EXPECT_EQ(r.treeSize, 4) << r.label;
    GameObject* spare = root->FindChild("spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->activeSelf());
    spare->SetActive(true);
    EXPECT_EQ(Labels().back(), "spare");
}

TEST_F(InstantiateTest, PoseTagLayerAndReferencesComeFromTheTemplate) {
    GameObject* root = Instantiate("ResourcesTest/ragdoll", {1, 2}, 30);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->position(), (Vec2{1, 2}));  // the requested pose wins over the file's
    EXPECT_FLOAT_EQ(root->rotation(), 30);
    EXPECT_EQ(root->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 3);
    GameObject* hand = root->FindPath("arm/hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->localPosition(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(hand->localRotation(), 90);
    EXPECT_EQ(hand->tag(), "Untagged");

    auto* rootLink = root->GetComponent<TestLink>();
    ASSERT_NE(rootLink, nullptr);
    // TestLink stores in Awake whether its target was already bound, so this proves references are
    // resolved before waking, which the pointer checks below cannot show.
    EXPECT_TRUE(rootLink->wiredAtAwake);
    EXPECT_EQ(rootLink->target.Get(), hand);
    EXPECT_EQ(rootLink->probe.Get(), hand->GetComponent<TestProbe>());
    auto* handLink = hand->GetComponent<TestLink>();
    EXPECT_EQ(handLink->target.Get(), root);  // "." and "" both name the root
    EXPECT_EQ(handLink->probe.Get(), root->GetComponent<TestProbe>());
    // The member starts at 0 and the registered factory falls back to 1, so a 1 here has come
    // through the field reader.
    EXPECT_EQ(root->GetComponent<TestProbe>()->weight, 1.0f);

    // Each instance points at its own objects.
    GameObject* second = Instantiate("ResourcesTest/ragdoll");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<TestLink>()->target.Get(), second->FindPath("arm/hand"));
    EXPECT_EQ(second->position(), (Vec2{5, 0}));  // the file's pose when none is asked for
}

TEST_F(InstantiateTest, InactiveTemplateStaysAsleepUntilActivated) {
    GameObject* root = Instantiate("ResourcesTest/sleeping", {0, 0}, 0);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(AwakeLog().empty());
    root->SetActive(true);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"sleeping", "sleepingChild"}));
}

// The pose passed along with a parent is in world space. The offset from the holder is (0, 3),
// which under its 90 degree turn is three units along one of its own axes, with a local rotation
// of -45. That conversion rounds, hence the tolerances.
TEST_F(InstantiateTest, WorldPoseUnderAParent) {
    GameObject* holder = scene.CreateObject("holder");
    holder->SetPosition({10, 0});
    holder->SetRotation(90);
    GameObject* root = Instantiate("ResourcesTest/sleeping", {10, 3}, 45, holder);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), holder);
    EXPECT_NEAR(root->position().x, 10, 1e-5);
    EXPECT_NEAR(root->position().y, 3, 1e-5);
    EXPECT_NEAR(root->rotation(), 45, 1e-4);
}

// The root's own flag stays on while the inactive holder keeps it asleep. Activating the holder
// wakes root, arm and hand, but not spare, whose own flag is off, so 3 records and not 4.
TEST_F(InstantiateTest, InstanceUnderAnInactiveParentWaitsForIt) {
    GameObject* holder = scene.CreateObject("holder", nullptr, false);
    GameObject* root = Instantiate("ResourcesTest/ragdoll", holder);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(AwakeLog().empty());
    holder->SetActive(true);
    EXPECT_EQ(AwakeLog().size(), 3u);
}

TEST_F(InstantiateTest, LayerNamesGoThroughTheResolver) {
    SetLayerNameResolver([](std::string_view name) -> std::optional<int> {
        if (name == "Weapon") return 12;
        return std::nullopt;
    });
    TemplateLoadResult ok = LoadTemplateText(R"({"layer": "Weapon"})", "w.json", "Tests/w");
    TemplateLoadResult bad = LoadTemplateText(R"({"layer": "Default"})", "d.json", "Tests/d");
    // Restored before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // pass this resolver on to later tests. Passing null brings back the built-in names, as the
    // last check shows with "Default".
    SetLayerNameResolver(nullptr);
    ASSERT_NE(ok.value, nullptr);
    EXPECT_EQ(ok.value->root().layer, 12);
    EXPECT_EQ(bad.value, nullptr);
    EXPECT_NE(LoadTemplateText(R"({"layer": "Default"})", "d.json", "Tests/d").value, nullptr);
}

// The work of a request runs inside IsDone, and Result stays null until then. Code that reads
// Result without polling first never gets its object.
TEST_F(InstantiateTest, AsyncRequestsFinishAtTheirFirstPoll) {
    auto load = LoadTemplateAsync("ResourcesTest/ragdoll");
    auto made = InstantiateAsync("ResourcesTest/ragdoll", {3, 4}, 0);
    EXPECT_EQ(made->Result(), nullptr);
    EXPECT_TRUE(AwakeLog().empty());  // nothing happens before the poll
    EXPECT_TRUE(load->IsDone());
    ASSERT_NE(load->Result(), nullptr);
    EXPECT_EQ(load->Result()->objectCount(), 4);
    EXPECT_TRUE(made->IsDone());
    ASSERT_NE(made->Result(), nullptr);
    EXPECT_EQ(made->Result()->position(), (Vec2{3, 4}));
    EXPECT_TRUE(made->IsDone());  // polling again does not build another
    // One root in total: the template load adds nothing to the scene, and the repeated IsDone
    // returned the finished instance.
    EXPECT_EQ(scene.rootCount(), 1);

    auto missing = InstantiateAsync("ResourcesTest/no_such_template");
    LogCapture quiet;
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Result(), nullptr);
}

TEST_F(InstantiateTest, AsyncRequestWhoseParentDiedGivesNothing) {
    GameObject* holder = scene.CreateObject("holder");
    auto req = InstantiateAsync("ResourcesTest/ragdoll", holder);
    holder->Destroy();
    // The poll comes after the flush, when the holder is really gone. The request must notice this
    // and give null with one warning, rather than place the instance at the scene root.
    scene.FlushDestroys();
    LogCapture log;
    EXPECT_TRUE(req->IsDone());
    EXPECT_EQ(req->Result(), nullptr);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace ry::test
