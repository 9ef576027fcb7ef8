/*
 * Runs whole EngineHost instances without a player and checks what a caller can rely on:
 * repeatable physics, injected input, screenshots, quitting, sound and the collider overlay. Each
 * test chooses its options, fills the host's scene, advances it by frames or seconds, and then
 * reads the result from the scene or from the host's own services. Random numbers and the sound
 * device are reached without going through the host, so those tests keep each host in its own
 * block and begin the next one from a known state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

// A box dropped onto an edge; returns where it ended up.
Vec2 DropBox(EngineHost& host, float seconds) {
    GameObject* ground = host.scene().CreateObject("ground");
    ground->AddComponent<RigidBody>()->SetBodyType(BodyType::Static);
    ground->AddComponent<EdgeCollider>()->SetPoints({{-10, 0}, {10, 0}});
    GameObject* box = host.scene().CreateObject("box");
    // The start place and angle are drawn after the host was built with its seed, so the seed
    // alone decides them. An x from -1 to 1 keeps the box far from the ends of the edge at -10 and
    // 10.
    box->SetPosition({Random::Range(-1.0f, 1.0f), 3});
    box->SetRotation(Random::Range(0.0f, 90.0f));
    box->AddComponent<RigidBody>();
    box->AddComponent<BoxCollider>()->SetSize({1, 1});
    host.RunSeconds(seconds);
    return box->position();
}

TEST(EngineHostTest, HeadlessRunsAreReproducibleFromTheSeed) {
    Vec2 a, b, c;
    {
        EngineHost host({.headless = true, .seed = 7});
        a = DropBox(host, 2);
    }
    {
        EngineHost host({.headless = true, .seed = 7});
        b = DropBox(host, 2);
    }
    {
        EngineHost host({.headless = true, .seed = 8});
        c = DropBox(host, 2);
    }
    // Compared exactly, not within a tolerance: the same seed must repeat every step of the
    // simulation.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // A unit box lying flat on the edge at height 0 has its centre at 0.5; the 0.2 leaves room for
    // one that is still tilted a little.
    EXPECT_NEAR(a.y, 0.5f, 0.2f);  // resting on the edge
}

TEST(EngineHostTest, InjectedTapsReachInputThroughTheFramePath) {
    EngineHost host({.headless = true});
    Camera* cam = host.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    // A tap given in world units has to be turned into a screen position, and this is the camera
    // that does it.
    host.injector().UseCamera(*cam);
    host.injector().TapWorld({0, 0});
    host.RunFrames(1);
    // The touch shows up in the very first frame, still in its Began phase, and has ended and left
    // the list within three more.
    ASSERT_EQ(host.input().touchCount(), 1);
    EXPECT_EQ(host.input().GetTouch(0).phase, TouchPhase::Began);
    host.RunFrames(3);
    EXPECT_EQ(host.input().touchCount(), 0);
}

TEST(EngineHostTest, OffscreenRenderWritesAScreenshotAndLogicOnlyRunsRefuse) {
    const std::string file =
        scratch_path::Prepared("host.png").string();
    std::string err;
    {
        EngineHost host({.headless = true, .render = true, .width = 320, .height = 180});
        host.scene().CreateObject("Main Camera")->AddComponent<Camera>();
        host.RunFrames(2);
        ASSERT_TRUE(host.SaveScreenshot(file, &err)) << err;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    }
    std::filesystem::remove(file);
    // This host leaves out the render option, so there is no picture to save and the call must
    // fail with a reason.
    EngineHost logicOnly({.headless = true});
    EXPECT_FALSE(logicOnly.SaveScreenshot(file, &err));
    EXPECT_NE(err.find("nothing is rendered"), std::string::npos);
}

TEST(EngineHostTest, QuitStopsTheLoop) {
    EngineHost host({.headless = true});
    int frames = 0;
    struct Counter : Component {
        explicit Counter(int& n) : Component(kUpdate), n_(n) {}
        void Update() override { ++n_; }
        // A reference, so the count is still readable in the test whatever becomes of the
        // component.
        int& n_;
    };
    host.scene().CreateObject("c")->AddComponent<Counter>(frames);
    host.RunFrames(3);
    host.RequestQuit();
    host.RunFrames(10);
    // The three frames before the request count; none of the ten asked for afterwards runs.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(host.quitRequested());
}


TEST(EngineHostTest, HeadlessRunsOpenASoundDeviceOnlyWhenAsked) {
    struct Case {
        std::optional<bool> audio;
        bool opens;
    };
    // An unset option differs from false in what was asked, but without a window both must leave
    // the device closed.
    const Case cases[] = {{std::nullopt, false}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.audio ? (*c.audio ? "asked for" : "refused") : "not asked");
        AudioDevice::Shutdown();  // the device is the process's: start from closed
        {
            EngineHost host({.headless = true, .audio = c.audio});
            std::string error;
            auto clip = AudioClip::Load("Sounds/ui_click", &error);  // the first clip opens the device
            ASSERT_TRUE(clip) << error;
            EXPECT_EQ(AudioDevice::IsOpen(), c.opens);
            EXPECT_EQ(AudioDevice::IsNoAudioMode(), !c.opens);
            // Either way a source plays for the clip's length.
            auto* source = host.scene().CreateObject("speaker")->AddComponent<AudioSource>();
            source->SetClip(clip);
            source->Play();
            EXPECT_TRUE(source->IsPlaying());
        }
        // Closed again after the host and its clip are gone, so later tests do not inherit an open
        // device.
        AudioDevice::Shutdown();
    }
}

}  // namespace
}  // namespace ry

namespace ry {
namespace {

TEST(EngineHostTest, PhysicsDebugViewOutlinesCollidersOnTop) {
    // Counts the draw items of the last frame whose sort order is 32000, the order at which the
    // outlines are drawn. Each comparison adds 1 or 0, and the scene holds nothing else at that
    // order, as the run with the view off confirms.
    auto debugItems = [](bool on) {
        EngineHostOptions o;
        o.render = true;
        o.width = 200;
        o.height = 120;
        o.debugPhysics = on;
        EngineHost host(o);
        host.scene().CreateObject("Main Camera")->AddComponent<Camera>();
        host.scene().CreateObject("box")->AddComponent<BoxCollider>()->SetSize({1, 1});
        host.RunFrames(2);
        int n = 0;
        for (const DrawItem& item : host.renderer().worldList().items())
            n += item.sortKey().order == 32000;
        return n;
    };
    EXPECT_GE(debugItems(true), 4);  // at least the box's four edges
    EXPECT_EQ(debugItems(false), 0);
}

}  // namespace
}  // namespace ry
