// The gesture recogniser on its own: frames of touches in, gestures out, with
// tables of timings and distances around each threshold.

#include "game/sandbox/gesture_recogniser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using P = ry::TouchPhase;
using G = GestureType;

constexpr ry::Vec2 kScreen{1000, 600};
constexpr float kPixelsPerUnit = 100;  // the test's world mapping

ry::Touch T(int finger, P phase, ry::Vec2 at) {
    ry::Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = at;
    return t;
}

class GestureTest : public ::testing::Test {
protected:
    GestureTest() {
        recogniser.SetWorldMapping([](ry::Vec2 s) { return s / kPixelsPerUnit; });
        recogniser.SetOverUITest([this](int index) { return index == overUIIndex; });
    }
    // One frame at game time `now`; the gestures it produced.
    std::vector<Gesture> Frame(float now, std::vector<ry::Touch> touches) {
        return recogniser.Update(touches, kScreen, now);
    }
    static std::vector<G> Types(const std::vector<Gesture>& gestures) {
        std::vector<G> out;
        for (const Gesture& g : gestures) out.push_back(g.type);
        return out;
    }
    // Down at `at`, one move by `drift` pixels right at `moveAt` seconds (if any),
    // up there at `upAt`: the release gesture.
    Gesture PressAndLift(float upAt, float driftPixels, float moveAt = 0.05f) {
        const ry::Vec2 at{500, 300};
        Frame(0, {T(0, P::Began, at)});
        if (driftPixels != 0) Frame(moveAt, {T(0, P::Moved, at + ry::Vec2{driftPixels, 0})});
        auto up = Frame(upAt, {T(0, P::Ended, at + ry::Vec2{driftPixels, 0})});
        EXPECT_EQ(Types(up), (std::vector<G>{G::Release}));
        return up.empty() ? Gesture{} : up[0];
    }

    GestureRecogniser recogniser;
    int overUIIndex = -1;
};

TEST_F(GestureTest, ATapIsShortAndStill) {
    struct Case {
        float hold;
        float driftPixels;  // 100 px per world unit
        bool tap;
    };
    const Case cases[] = {
        {0.40f, 0, true},     {0.44f, 0, true},      {0.46f, 0, false}, {0.5f, 0, false},
        {0.10f, 3.0f, true},  {0.10f, 3.4f, true},   {0.10f, 3.6f, false}, {0.10f, 4.0f, false},
    };
    for (const Case& c : cases) {
        recogniser.Reset();
        EXPECT_EQ(PressAndLift(c.hold, c.driftPixels).tap, c.tap) << "hold " << c.hold << " drift " << c.driftPixels;
    }
}

TEST_F(GestureTest, ALongPressIsTheFirstMoveAfterHoldingStill) {
    struct Case {
        float earlyDriftPixels;  // a move soon after the press, before the wait ends
        float firstLateMoveAt;
        bool longPress;
    };
    const Case cases[] = {
        {0, 0.6f, true},
        {0, 0.51f, true},
        {0, 0.49f, false},
        {0, 0.3f, false},
        {2.0f, 0.6f, true},   // a wobble within the tap distance still counts as still
        {5.0f, 0.6f, false},  // moved away first: a drag, not a long press
    };
    for (const Case& c : cases) {
        recogniser.Reset();
        const ry::Vec2 at{200, 200};
        Frame(0, {T(0, P::Began, at)});
        if (c.earlyDriftPixels != 0) {
            auto early = Frame(0.1f, {T(0, P::Moved, at + ry::Vec2{c.earlyDriftPixels, 0})});
            ASSERT_EQ(Types(early), (std::vector<G>{G::Drag}));
            EXPECT_FALSE(early[0].longPress);
        }
        auto late = Frame(c.firstLateMoveAt, {T(0, P::Moved, at + ry::Vec2{50, 0})});
        ASSERT_EQ(Types(late), (std::vector<G>{G::Drag}));
        EXPECT_EQ(late[0].longPress, c.longPress) << "drift " << c.earlyDriftPixels << " move at " << c.firstLateMoveAt;
        EXPECT_FLOAT_EQ(late[0].world.x, 2.5f);
        EXPECT_EQ(recogniser.pressWorld(), (ry::Vec2{2, 2}));
        // Once moved away, later moves are plain drags.
        auto next = Frame(c.firstLateMoveAt + 0.1f, {T(0, P::Moved, at + ry::Vec2{60, 0})});
        EXPECT_FALSE(next.at(0).longPress);
    }
}

TEST_F(GestureTest, ADoubleTapComesWithinTheGapOfTheMarkedTap) {
    struct Case {
        float gap;
        bool doubleTap;
    };
    const Case cases[] = {{0.1f, true}, {0.3f, true}, {0.39f, true}, {0.41f, false}, {0.5f, false}};
    EXPECT_FALSE(recogniser.IsDoubleTap(0)) << "nothing marked yet";
    for (const Case& c : cases) {
        recogniser.MarkTap(10);
        EXPECT_EQ(recogniser.IsDoubleTap(10 + c.gap), c.doubleTap) << c.gap;
    }
    // The memory outlives a reset (a map opening does not forget the last tap).
    recogniser.MarkTap(20);
    recogniser.Reset();
    EXPECT_TRUE(recogniser.IsDoubleTap(20.2f));
}

TEST_F(GestureTest, ASecondFingerPinchesAndTheFirstStillDrags) {
    const ry::Vec2 a{400, 300}, b{600, 300};
    auto press = Frame(0, {T(0, P::Began, a)});
    ASSERT_EQ(Types(press), (std::vector<G>{G::Press}));
    EXPECT_EQ(press[0].fingerId, 0);
    auto begin = Frame(0.1f, {T(0, P::Stationary, a), T(1, P::Began, b)});
    ASSERT_EQ(Types(begin), (std::vector<G>{G::PinchBegin}));
    EXPECT_EQ(begin[0].screen, a);
    EXPECT_EQ(begin[0].secondScreen, b);
    EXPECT_TRUE(recogniser.pinching());
    // Both move: for each moving finger the pinch, and the pressing finger's drag (read at touch 0).
    auto spread = Frame(0.2f, {T(0, P::Moved, a - ry::Vec2{50, 0}), T(1, P::Moved, b + ry::Vec2{50, 0})});
    EXPECT_EQ(Types(spread), (std::vector<G>{G::Pinch, G::Drag, G::Pinch}));
    EXPECT_EQ(spread[0].secondScreen, (b + ry::Vec2{50, 0}));
    EXPECT_EQ(spread[1].screen, (a - ry::Vec2{50, 0}));
    // The second finger lifts: the pinch ends; the first finger carries on.
    auto end = Frame(0.3f, {T(0, P::Stationary, a), T(1, P::Ended, b)});
    EXPECT_EQ(Types(end), (std::vector<G>{G::PinchEnd}));
    EXPECT_FALSE(recogniser.pinching());
    auto lift = Frame(0.4f, {T(0, P::Ended, a)});
    ASSERT_EQ(Types(lift), (std::vector<G>{G::Release}));
    EXPECT_FALSE(lift[0].tap) << "it moved 0.5 units during the pinch";
    EXPECT_EQ(Types(Frame(0.5f, {})), (std::vector<G>{G::NoFinger}));
}

TEST_F(GestureTest, LiftingThePressingFingerOfAPinchReleasesItAndEndsThePinch) {
    const ry::Vec2 a{400, 300}, b{600, 300};
    Frame(0, {T(0, P::Began, a)});
    Frame(0.1f, {T(0, P::Stationary, a), T(1, P::Began, b)});
    auto end = Frame(0.2f, {T(0, P::Ended, a), T(1, P::Stationary, b)});
    EXPECT_EQ(Types(end), (std::vector<G>{G::Release, G::PinchEnd}));
    // The finger left over from the pinch is not the pressing one: it neither drags nor releases.
    EXPECT_TRUE(Frame(0.3f, {T(1, P::Moved, b + ry::Vec2{30, 0})}).empty());
    EXPECT_TRUE(Frame(0.4f, {T(1, P::Ended, b)}).empty());
}

TEST_F(GestureTest, ASecondFingerOnTheScreenUIStartsNoPinch) {
    overUIIndex = 1;
    Frame(0, {T(0, P::Began, {400, 300})});
    EXPECT_TRUE(Frame(0.1f, {T(0, P::Stationary, {400, 300}), T(1, P::Began, {900, 50})}).empty());
    EXPECT_FALSE(recogniser.pinching());
}

TEST_F(GestureTest, APressReportsWhetherItWentDownOnTheScreenUI) {
    overUIIndex = 0;
    auto press = Frame(0, {T(3, P::Began, {20, 20})});
    ASSERT_EQ(Types(press), (std::vector<G>{G::Press}));
    EXPECT_TRUE(press[0].overUI);
    EXPECT_EQ(press[0].inputIndex, 0);
    EXPECT_EQ(press[0].fingerId, 3);
}

TEST_F(GestureTest, FingersItMustNotFollowAreIgnored) {
    // Down outside the window: ignored for its whole life, even once it comes
    // inside; as far as gestures go, nothing touches the screen.
    const std::vector<G> none{G::NoFinger};
    EXPECT_EQ(Types(Frame(0, {T(0, P::Began, {-40, 300})})), none);
    EXPECT_EQ(Types(Frame(0.1f, {T(0, P::Moved, {100, 300})})), none);
    EXPECT_EQ(Types(Frame(0.2f, {T(0, P::Ended, {100, 300})})), none);
    // A finger whose press came before a reset neither drags nor releases.
    Frame(1, {T(0, P::Began, {100, 100})});
    recogniser.Reset();
    EXPECT_TRUE(Frame(1.1f, {T(0, P::Moved, {140, 100})}).empty());
    EXPECT_TRUE(Frame(1.2f, {T(0, P::Ended, {140, 100})}).empty());
    // Three fingers at once: nothing.
    EXPECT_TRUE(Frame(2, {T(0, P::Began, {1, 1}), T(1, P::Began, {2, 2}), T(2, P::Began, {3, 3})}).empty());
    // A cancel takes the pressing finger away; another finger's cancel is nothing.
    Frame(3, {T(0, P::Began, {100, 100})});
    EXPECT_EQ(Types(Frame(3.1f, {T(0, P::Canceled, {100, 100})})), (std::vector<G>{G::Cancel}));
    EXPECT_TRUE(Frame(3.2f, {T(5, P::Canceled, {100, 100})}).empty());
}

TEST_F(GestureTest, AFingerThatWandersOutOfTheWindowIsReadAtItsEdge) {
    Frame(0, {T(0, P::Began, {990, 300})});
    auto drag = Frame(0.1f, {T(0, P::Moved, {1300, -20})});
    ASSERT_EQ(Types(drag), (std::vector<G>{G::Drag}));
    EXPECT_EQ(drag[0].screen, (ry::Vec2{kScreen.x - 1, 0}));
}

TEST_F(GestureTest, ForgettingThePressingFingerDropsItsRelease) {
    Frame(0, {T(0, P::Began, {100, 100})});
    recogniser.ForgetPressingFinger();
    EXPECT_TRUE(Frame(0.1f, {T(0, P::Ended, {100, 100})}).empty());
}

TEST_F(GestureTest, TheTapRuleCanBeAskedWithoutALift) {
    Frame(0, {T(0, P::Began, {100, 100})});
    EXPECT_TRUE(recogniser.IsTap(0.3f));
    EXPECT_FALSE(recogniser.IsTap(0.5f));
    Frame(0.1f, {T(0, P::Moved, {110, 100})});
    EXPECT_FALSE(recogniser.IsTap(0.2f)) << "moved 0.1 units";
}

}  // namespace
}  // namespace game
