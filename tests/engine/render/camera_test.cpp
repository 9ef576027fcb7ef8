/*
 * Checks the conversions between screen pixels, viewport and world coordinates, and which camera
 * the renderer picks. The first two tests use a camera on its own and set its pixel size by hand.
 * The last one sets the screen size on a renderer and reads back what reached the cameras after a
 * frame was built.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace ry {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

TEST(CameraTest, ScreenWorldViewportRoundTripsAcrossSizesAndAspects) {
    struct Case {
        float size;
        Vec2 pixels;
        Vec2 position;
    };
    const Case cases[] = {{5, {1080, 608}, {0, 0}},   {0.5f, {1920, 1080}, {3, -2}}, {5, {600, 1100}, {-10, 4}},
                          {2.5f, {640, 640}, {1, 1}}, {12, {320, 240}, {100, -50}}};
    for (const Case& c : cases) {
        Scene scene;
        auto* cam = scene.CreateObject("cam")->AddComponent<Camera>();
        cam->SetOrthographicSize(c.size);
        cam->SetPixelSize(c.pixels);
        cam->SetPosition(c.position);
        std::string tag = "size " + std::to_string(c.size) + " px " + std::to_string(c.pixels.x);
        // Fixed points: the centre and the top-left corner of the screen.
        ExpectNear(cam->WorldToScreen(c.position), c.pixels * 0.5f, 1e-2f, tag + " centre");
        // The orthographic size is half the visible height, so the half width is that size times
        // the aspect: size 12 at 320 x 240 gives 12 * 320 / 240 = 16.
        float halfW = c.size * c.pixels.x / c.pixels.y;
        ExpectNear(cam->ScreenToWorld({0, 0}), c.position + Vec2{-halfW, c.size}, 1e-3f, tag + " top-left");
        ExpectNear(cam->WorldToViewport(c.position + Vec2{halfW, -c.size}), {1, 0}, 1e-5f, tag + " bottom-right");
        // The last point lies outside the screen in every case, so the conversions have to
        // extrapolate and not clamp to the frame.
        for (Vec2 s : {Vec2{0, 0}, Vec2{17, 300}, c.pixels, Vec2{-40, 2000}}) {
            ExpectNear(cam->WorldToScreen(cam->ScreenToWorld(s)), s, 2e-2f, tag + " screen");
            Vec2 v = cam->ScreenToViewport(s);
            ExpectNear(cam->WorldToViewport(cam->ViewportToWorld(v)), v, 1e-5f, tag + " viewport");
        }
        // The pixel height covers twice the size: 240 / (2 * 12) = 10 pixels per unit in the last
        // case.
        EXPECT_NEAR(cam->pixelsPerUnit(), c.pixels.y / (2 * c.size), 1e-3f);
    }
}

TEST(CameraTest, ScreenIsYDownWorldIsYUp) {
    Scene scene;
    auto* cam = scene.CreateObject("cam")->AddComponent<Camera>();
    cam->SetPixelSize({200, 100});
    // Row 90 of 100 is near the bottom of the screen, so it must map to the smaller world y.
    Vec2 lower = cam->ScreenToWorld({100, 90});
    Vec2 upper = cam->ScreenToWorld({100, 10});
    EXPECT_GT(upper.y, lower.y);
}

TEST(CameraTest, OnlyTheRenderingCameraDrawsButAllGetTheFrameSize) {
    Scene scene;
    auto* convertOnly = scene.CreateObject("camStatic")->AddComponent<Camera>();
    convertOnly->SetRendersScene(false);
    auto* main = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    main->SetOrthographicSize(3);
    Renderer renderer(scene);
    renderer.SetScreenSize({800, 400});
    EXPECT_EQ(renderer.RenderingCamera(), main);
    renderer.BuildFrame();
    EXPECT_EQ(convertOnly->pixelSize(), (Vec2{800, 400}));
    EXPECT_FLOAT_EQ(convertOnly->aspect(), 2.0f);
    // The other camera is still active but has scene rendering turned off, so no camera is left to
    // choose.
    main->gameObject().SetActive(false);
    EXPECT_EQ(renderer.RenderingCamera(), nullptr);
}

}  // namespace
}  // namespace ry
