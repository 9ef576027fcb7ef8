// The engine demo on the real engine: bodies land and rest, the rope holds the
// weight, and the canvas button and slider work through injected touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_ui.hpp"
#include "app/engine_demo.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace ry::app {
namespace {

constexpr float kGroundTop = -3.2f;  // the demo's ground line
constexpr float kWallTop = -0.7f;    // the brick wall spans x 4.2..7.2 below this

// GoogleTest builds a new fixture for each test, so each one starts with its own host and a newly
// built demo; dropped crates and changed gravity do not carry over.
class EngineDemoTest : public ::testing::Test {
protected:
    void SetUp() override { BuildEngineDemo(host); }

    // Collects matching scene roots in root order. Callers take the last one as the newest, which
    // relies on new bodies being added at the end. Bodies already marked for destruction are left
    // out, so counts reflect those that remain.
    std::vector<GameObject*> Bodies(const char* name) const {
        std::vector<GameObject*> out;
        Scene& scene = const_cast<EngineHost&>(host).scene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i)->name() == name && !scene.root(i)->IsBeingDestroyed()) out.push_back(scene.root(i));
        return out;
    }
    RectTransform& Element(const char* name) {
        GameObject* o = host.scene().Find(kDemoCanvasName)->FindRecursive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<RectTransform>();
    }
    // Taps a screen point a fraction of the way across an element (at mid-height).
    void TapAcross(const char* element, float fraction) {
        // The tap point is in screen units: an element at x 100 with width 200 and fraction 0.75
        // is tapped at x 250.
        Rect r = Element(element).ScreenRect();
        host.injector().Tap({r.x + r.w * fraction, r.y + r.h * 0.5f});
        // The injected touch is handled as frames run, so callers can check its effect as soon as
        // this returns.
        host.RunFrames(3);
    }

    EngineHost host{{.headless = true}};
};

TEST_F(EngineDemoTest, OpeningBodiesComeToRestOnTheGroundAndTheWall) {
    host.RunSeconds(3);
    std::vector<GameObject*> bodies = Bodies(kCrateName);
    // Taken before the balls are appended, so the later size comparison shows that at least one
    // ball exists.
    const size_t crates = bodies.size();
    for (GameObject* b : Bodies(kBallName)) bodies.push_back(b);
    ASSERT_GE(crates, 5u);
    ASSERT_GT(bodies.size(), crates) << "balls too";
    int onWall = 0;
    for (GameObject* b : bodies) {
        auto* rb = b->GetComponent<RigidBody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_GT(b->position().y, kGroundTop) << "fell through the ground at x " << b->position().x;
        EXPECT_LT(rb->velocity().Length(), 0.2f) << "still moving at x " << b->position().x;
        // Crates and balls both count here, so exactly one body of either kind may rest within the
        // wall's span.
        if (b->position().x > 4.2f && b->position().x < 7.2f) {
            EXPECT_GT(b->position().y, kWallTop) << "inside the wall";
            ++onWall;
        }
    }
    EXPECT_EQ(onWall, 1) << "one crate lands on the wall";
}

TEST_F(EngineDemoTest, RopeHoldsTheSwingingWeight) {
    GameObject* hook = host.scene().Find("hook");
    GameObject* weight = host.scene().Find("weight");
    ASSERT_TRUE(hook && weight);
    float farthest = 0, widest = 0;
    // Stepping one frame at a time catches a brief stretch or the far end of a swing, which a
    // single look at the end could miss.
    for (int frame = 0; frame < 150; ++frame) {
        host.RunFrames(1);
        Vec2 d = weight->position() - hook->position();
        farthest = std::max(farthest, d.Length());
        widest = std::max(widest, std::abs(d.x));
    }
    // The distance may reach 2.65: a rope length of 2.6 plus 0.05 of slack for the solver.
    EXPECT_LT(farthest, 2.6f + 0.05f) << "the rope stretched";
    EXPECT_GT(widest, 1.0f) << "the push sets the weight swinging";
}

TEST_F(EngineDemoTest, DropCrateButtonDropsACrateFromTheSky) {
    host.RunSeconds(1);
    const size_t before = Bodies(kCrateName).size();
    TapAcross(kDropCrateButtonName, 0.5f);
    std::vector<GameObject*> crates = Bodies(kCrateName);
    ASSERT_EQ(crates.size(), before + 1);
    // Only the three frames of the tap have run since the drop, so the crate must still be high
    // up.
    EXPECT_GT(crates.back()->position().y, 4.0f);

    // Many presses: the oldest bodies make way, the scene stays bounded.
    for (int i = 0; i < 45; ++i) {
        Rect r = Element(kDropCrateButtonName).ScreenRect();
        host.injector().Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        host.RunFrames(2);
    }
    // The presses add 46 crates in all, so a total of 40 can hold only if older bodies are
    // removed. Crates and balls share this limit.
    EXPECT_LE(Bodies(kCrateName).size() + Bodies(kBallName).size(), 40u);
}

TEST_F(EngineDemoTest, GravitySliderScalesWorldGravityAndShowsThePercentage) {
    // Read before the slider is touched, so the later checks compare with the demo's own gravity,
    // not a fixed number.
    const Vec2 normal = host.physics().gravity();
    ASSERT_LT(normal.y, 0);
    auto label = [&] {
        return host.scene().Find(kDemoCanvasName)->FindRecursive(kGravityLabelName)->GetComponent<Text>()->text;
    };
    EXPECT_EQ(label(), "Gravity 100%");

    // Three quarters of the way along stands for 1.5 times normal gravity, so the label must read
    // 150%.
    TapAcross(kGravitySliderName, 0.75f);
    EXPECT_NEAR(host.physics().gravity().y, normal.y * 1.5f, 1e-3f);
    EXPECT_EQ(label(), "Gravity 150%");

    TapAcross(kGravitySliderName, 0.001f);
    // Compared exactly, not within a tolerance: the slider has to reach a true zero, or the crate
    // below would slowly drift.
    EXPECT_EQ(host.physics().gravity().y, 0);
    EXPECT_EQ(label(), "Gravity 0%");
    // Without gravity a dropped crate stays where it was let go.
    TapAcross(kDropCrateButtonName, 0.5f);
    GameObject* crate = Bodies(kCrateName).back();
    // The height is taken after the tap's frames have run, so the check covers just the following
    // second.
    float y = crate->position().y;
    host.RunSeconds(1);
    EXPECT_NEAR(crate->position().y, y, 0.05f);
}

}  // namespace
}  // namespace ry::app
