/*
 * Feeds made-up device events to an Input and checks the touches it reports frame by frame. Events
 * come from the injector or straight through Queue, and wait until the scene's frame runs the
 * registered input system. A test usually scripts a whole gesture first, with inject.NextFrame()
 * separating the events of one frame from those of the next, and then steps through it with
 * Frame(). Mouse drags, the wheel and ctrl-drags end up in the same touch list as real fingers. A
 * touch's place in that list follows press order and is separate from its finger id.
 */
#include "engine/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/sdl_input_events.hpp"
#include "engine/render/camera.hpp"
#include "tests/support/assertion_recorder.hpp"

namespace ry {
namespace {

class InputTest : public ::testing::Test {
protected:
    // The scene drives the input once registered. Several expected positions below follow from the
    // 800 by 400 size, whose centre is (400, 200).
    void SetUp() override {
        Time::Reset();
        input.SetScreenSize({800, 400});
        scene.AddSystem(&input);
    }
    void Frame() { scene.Frame(1.0 / 60.0); }
    // "Began@(x,y)" for each listed touch, in list order.
    std::vector<std::string> Phases() const {
        // An entry is the phase, "#" and the finger id, such as "Moved#1". Positions are checked
        // separately.
        std::vector<std::string> out;
        for (const Touch& t : input.touches()) out.push_back(std::string(ToString(t.phase)) + "#" + std::to_string(t.fingerId));
        return out;
    }

    Input input;  // systems outlive the scene that calls them
    Scene scene;
    // Must stay below input, since members are built in declaration order and this one is handed a
    // reference to it.
    InputInjector inject{input};
};

using List = std::vector<std::string>;

TEST_F(InputTest, TapBeginsThenEndsThenIsGone) {
    inject.Tap({100, 50});
    EXPECT_EQ(input.touchCount(), 0) << "injected events wait for the next frame";
    Frame();
    ASSERT_EQ(Phases(), (List{"Began#0"}));
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 100);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 50);
    // A new touch has no earlier position to differ from, so its delta is zero.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2{});
    Frame();
    EXPECT_EQ(Phases(), (List{"Ended#0"}));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, DownAndUpQueuedTogetherStillSpanTwoFrames) {
    // A real device can report a quick tap inside one frame; the press must not be lost.
    inject.FingerDown(3, {10, 10});
    // No NextFrame lies between press and release, so Input itself has to hold the release back
    // for a frame. Device finger 3 is reported as id 0.
    inject.FingerUp(3, {10, 10});
    Frame();
    EXPECT_EQ(Phases(), (List{"Began#0"}));
    Frame();
    EXPECT_EQ(Phases(), (List{"Ended#0"}));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, HeldFingerIsStationaryAndMovedOnlyWhenItMoves) {
    inject.FingerDown(0, {100, 100});
    inject.NextFrame();
    inject.NextFrame();
    inject.FingerMove(0, {120, 90});
    inject.NextFrame();
    inject.FingerMove(0, {120, 90});  // reported again without moving
    inject.NextFrame();
    // The release point differs from the last position, yet the phase must be Ended and not Moved.
    inject.FingerUp(0, {130, 90});
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(input.touchCount() ? ToString(input.GetTouch(0).phase) : "none");
        // The third frame carries the move from (100, 100) to (120, 90), a delta of (20, -10).
        if (i == 2) {
            EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.x, 20);
            EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.y, -10);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Began", "Stationary", "Moved", "Stationary", "Ended", "none"}));
}

TEST_F(InputTest, TouchesKeepPressOrderAndFingerIdsAreReused) {
    inject.FingerDown(7, {10, 10});  // device finger ids are arbitrary
    inject.NextFrame();
    inject.FingerDown(2, {20, 20});
    inject.NextFrame();
    inject.FingerUp(7, {10, 10});
    inject.NextFrame();
    inject.NextFrame();
    // This press falls in frame 5. The touch of finger 7 is still listed as Ended in frame 3 and
    // drops out in frame 4, which frees id 0 in time.
    inject.FingerDown(9, {30, 30});
    Frame();
    EXPECT_EQ(Phases(), (List{"Began#0"}));
    Frame();
    EXPECT_EQ(Phases(), (List{"Stationary#0", "Began#1"}));
    Frame();
    EXPECT_EQ(Phases(), (List{"Ended#0", "Stationary#1"}));
    Frame();
    EXPECT_EQ(Phases(), (List{"Stationary#1"})) << "the newer finger is now touch 0";
    Frame();
    EXPECT_EQ(Phases(), (List{"Stationary#1", "Began#0"})) << "a new finger takes the lowest free id, last in order";
    // Finger 0 sits at index 1, because the older finger 1 comes first in the list.
    EXPECT_EQ(input.IndexOfFinger(0), 1);
}

TEST_F(InputTest, FingerCoordinatesAreNormalisedTimesScreenSize) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    input.Queue(*InputEventFromSdl(e));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    // 0.25 of 800 and 0.5 of 400 both come to 200.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 200);
}

TEST_F(InputTest, MouseLeftButtonIsFingerZeroAndTouchMouseEventsAreIgnored) {
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    // SDL gives this id to mouse events it makes up from touches. Accepting them would count one
    // finger twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(InputEventFromSdl(fromTouch).has_value());
    InputEvent right;
    right.type = InputEvent::Type::MouseDown;
    right.button = MouseButton::Right;
    input.Queue(right);
    Frame();
    EXPECT_EQ(input.touchCount(), 0) << "only the left button is a finger";

    inject.MouseMove({5, 5});  // hovering is not a touch
    inject.MouseDown({50, 60});
    inject.NextFrame();
    inject.MouseMove({55, 60});
    inject.NextFrame();
    inject.MouseUp({55, 60});
    Frame();
    EXPECT_EQ(Phases(), (List{"Began#0"}));
    Frame();
    EXPECT_EQ(Phases(), (List{"Moved#0"}));
    // Measured from the press at x = 50 to 55. The hover at (5, 5) leaves no trace in the delta.
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.x, 5);
    Frame();
    EXPECT_EQ(Phases(), (List{"Ended#0"}));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, WheelMakesAShortPinchAroundTheCursor) {
    inject.MouseWheel({400, 200}, 1);
    Frame();
    ASSERT_EQ(Phases(), (List{"Began#0", "Began#1"}));
    // The first frame only puts the two fingers down, and the wheel step shows as movement in the
    // second. This distance is therefore the unscaled one.
    float startDistance = Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    Vec2 center = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
    EXPECT_FLOAT_EQ(center.x, 400);
    EXPECT_FLOAT_EQ(center.y, 200);
    Frame();
    ASSERT_EQ(Phases(), (List{"Moved#0", "Moved#1"}));
    float spread = Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    EXPECT_NEAR(spread / startDistance, Input::kWheelPinchFactor, 1e-4) << "wheel up spreads the fingers";

    inject.MouseWheel({400, 200}, -2);  // more wheel while the pinch is on continues it
    Frame();
    ASSERT_EQ(Phases(), (List{"Moved#0", "Moved#1"}));
    float after = Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    // Each wheel step multiplies the distance by the factor or divides it. After +1 and then -2
    // the fingers stand at startDistance / kWheelPinchFactor.
    EXPECT_NEAR(after / spread, 1.0f / (Input::kWheelPinchFactor * Input::kWheelPinchFactor), 1e-4);

    std::string last;
    int frames = 0;
    // The phase is read before each frame, so last keeps the final one seen before the list
    // empties. The bound of 10 stops the loop if the pinch never lifts.
    while (input.touchCount() > 0 && frames++ < 10) {
        last = Phases()[0];
        Frame();
    }
    // The two extra frames leave room for the one that reports Ended and the one that removes the
    // touches.
    EXPECT_LE(frames, Input::kWheelPinchIdleFrames + 2) << "the pinch lifts soon after the wheel stops";
    EXPECT_EQ(last, "Ended#0");
}

TEST_F(InputTest, CtrlDragIsATwoFingerPinchMirroredAboutThePress) {
    inject.Key(Key::LeftCtrl, true);
    inject.MouseDown({300, 200});
    inject.NextFrame();
    inject.MouseMove({350, 200});
    inject.NextFrame();
    inject.MouseUp({350, 200});
    // Ctrl goes up in the same frame as the button, and both fingers still end together.
    inject.Key(Key::LeftCtrl, false);
    Frame();
    ASSERT_EQ(Phases(), (List{"Began#0", "Began#1"}));
    float start = Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    Frame();
    ASSERT_EQ(Phases(), (List{"Moved#0", "Moved#1"}));
    Vec2 center = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
    // The fingers move by equal and opposite amounts, so the midpoint stays at the press while the
    // mouse goes to 350.
    EXPECT_FLOAT_EQ(center.x, 300);
    EXPECT_GT(Distance(input.GetTouch(0).position, input.GetTouch(1).position), start);
    Frame();
    EXPECT_EQ(Phases(), (List{"Ended#0", "Ended#1"}));
}

TEST_F(InputTest, BackKeyIsPressedForOneFrameAndKeyHandlersSeeKeys) {
    std::vector<Key> keys;
    bool ctrlZ = false;
    // The handler captures locals that die before the fixture's input does, so the token is kept
    // to remove it within the test.
    EventToken token = input.AddKeyHandler([&](const KeyPress& k) {
        keys.push_back(k.key);
        ctrlZ = ctrlZ || (k.key == Key::Z && k.modifiers.ctrl);
    });
    // Escape goes down and up in frame 1, frame 2 is empty, and frame 3 brings Back and Z. Both
    // Escape and Back count as the back key.
    inject.Key(Key::Escape, true);
    inject.Key(Key::Escape, false);
    inject.NextFrame();
    inject.NextFrame();
    inject.Key(Key::Back, true);
    inject.Key(Key::Z, true, {.ctrl = true});
    Frame();
    EXPECT_TRUE(input.BackPressed());
    Frame();
    EXPECT_FALSE(input.BackPressed());
    Frame();
    EXPECT_TRUE(input.BackPressed());
    // Four key events give three entries, because the release of Escape is not passed to handlers.
    EXPECT_EQ(keys, (std::vector<Key>{Key::Escape, Key::Back, Key::Z}));
    EXPECT_TRUE(ctrlZ);
    input.RemoveKeyHandler(token);
    inject.Key(Key::Z, true);
    Frame();
    EXPECT_EQ(keys.size(), 3u);
}

TEST_F(InputTest, FocusLossCancelsHeldFingers) {
    inject.FingerDown(0, {1, 1});
    inject.NextFrame();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    // Queued behind the injected frame break, so the press gets its own frame and the cancel
    // arrives in the second. Like Ended, Canceled is listed for a single frame.
    input.Queue(lost);
    Frame();
    Frame();
    EXPECT_EQ(Phases(), (List{"Canceled#0"}));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, WorldPointsGoThroughTheConversion) {
    inject.SetWorldToScreen([](Vec2 w) { return Vec2{400 + w.x * 100, 200 - w.y * 100}; });
    inject.TapWorld({1, 1});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    // The conversion gives 400 + 1 * 100 = 500 and 200 - 1 * 100 = 100. World y points up and
    // screen y points down.
    EXPECT_NEAR(input.GetTouch(0).position.x, 500, 1e-3);
    EXPECT_NEAR(input.GetTouch(0).position.y, 100, 1e-3);
}

TEST_F(InputTest, WorldPointsThroughACamera) {
    auto* cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    // The size is half the visible height, so 4 units fill the 800 pixels of the target, or 200
    // pixels per unit.
    cam->SetOrthographicSize(2);
    cam->SetPixelSize({1600, 800});  // a render target twice the window size
    cam->SetPosition({10, 0});
    inject.UseCamera(*cam);
    // The distances are in window pixels, not world units. The pinch starts 100 apart and reaches
    // 200 after two further frames.
    inject.PinchWorld({11, 1}, 100, 200, 2);
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    Vec2 center = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
    // 200 render px per unit -> 100 window px per unit; (11, 1) is 1 right, 1 up of the centre.
    EXPECT_NEAR(center.x, 500, 1e-2);
    EXPECT_NEAR(center.y, 100, 1e-2);
    EXPECT_NEAR(Distance(input.GetTouch(0).position, input.GetTouch(1).position), 100, 1e-2);
    Frame(); Frame();
    EXPECT_NEAR(Distance(input.GetTouch(0).position, input.GetTouch(1).position), 200, 1e-2);
}

TEST_F(InputTest, AskingForATouchThatIsNotThereIsRefused) {
    inject.FingerDown(0, {10, 10});
    Frame();
    // Declared ahead of the bad lookups so that it collects the failures they raise.
    AssertionRecorder failed;
    // With one touch down, these are an index below the range, the first one past it and one far
    // beyond.
    for (int index : {-1, 1, 7}) {
        const Touch& t = input.GetTouch(index);
        EXPECT_FALSE(t.IsDown()) << index;
        EXPECT_EQ(t.fingerId, -1) << index;
    }
    EXPECT_EQ(failed.count(), 3);
    EXPECT_TRUE(failed.Saw("touch 7 of 1"));
    EXPECT_TRUE(input.GetTouch(0).IsDown());
    // The valid lookup just above must not add a failure.
    EXPECT_EQ(failed.count(), 3);
}

}  // namespace
}  // namespace ry
