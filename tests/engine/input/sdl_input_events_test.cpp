// What the platform's events become in our own input words.

#include "engine/input/sdl_input_events.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace ry {
namespace {

using T = InputEvent::Type;

// Zero-initialises the whole event first, so fields a test does not set hold zero rather than
// leftovers. The release test reuses it and overwrites the type afterwards.
SDL_Event KeyDown(SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, uint16_t mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInputEvents, KeysAreNamedByTheirPlaceOnTheKeyboard) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        Key expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, Key::A},
        {SDL_SCANCODE_Z, SDLK_w, Key::Z},  // the key stays Z on a layout that prints W on it
        {SDL_SCANCODE_1, SDLK_1, Key::Digit1},
        {SDL_SCANCODE_9, SDLK_9, Key::Digit9},
        {SDL_SCANCODE_0, SDLK_0, Key::Digit0},
        {SDL_SCANCODE_F1, SDLK_F1, Key::F1},
        {SDL_SCANCODE_F12, SDLK_F12, Key::F12},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, Key::Back},
        {SDL_SCANCODE_UNKNOWN, SDLK_AC_BACK, Key::Back},  // a phone reporting only the key code
        {SDL_SCANCODE_DELETE, SDLK_DELETE, Key::Delete},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, Key::RightCtrl},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, Key::Unknown},
    };
    // Every row must yield an event, even the keypad 5, which has no key of ours: it arrives as
    // Key::Unknown and is not dropped. The scan code decides, and the key code only helps when the
    // scan code is unknown.
    for (const Case& c : cases) {
        auto ev = InputEventFromSdl(KeyDown(c.code, c.sym));
        ASSERT_TRUE(ev) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(ev->type, T::KeyDown);
        EXPECT_EQ(ev->key, c.expected) << SDL_GetScancodeName(c.code);
    }
}

TEST(SdlInputEvents, ModifiersAndRepeatsComeAlong) {
    // The right Ctrl and the left Shift are used on purpose: either side of the keyboard must set
    // the same single flag, while alt stays false.
    auto ev = InputEventFromSdl(KeyDown(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, true));
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->modifiers, (KeyModifiers{.ctrl = true, .shift = true, .alt = false}));
    EXPECT_TRUE(ev->repeat);
    SDL_Event up = KeyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    up.type = SDL_KEYUP;
    ev = InputEventFromSdl(up);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, T::KeyUp);
    EXPECT_EQ(ev->key, Key::LeftAlt);
    EXPECT_TRUE(ev->modifiers.alt);
}

TEST(SdlInputEvents, PointerEventsKeepTheirPlaceAndTheMadeUpOnesAreDropped) {
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    // Device and finger numbers differ so that swapping them would show. The position is expected
    // unchanged, as the 0 to 1 fractions SDL uses for touches, not as pixels.
    finger.tfinger.touchId = 4;
    finger.tfinger.fingerId = 9;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    auto ev = InputEventFromSdl(finger);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, T::FingerMove);
    EXPECT_EQ(ev->device, 4);
    EXPECT_EQ(ev->finger, 9);
    EXPECT_EQ(ev->position, (Vec2{0.25f, 0.75f}));
    // SDL can mirror mouse input as touches and touches as mouse input. Taking both would handle
    // one gesture twice, so the mirrored event must give nothing.
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(InputEventFromSdl(finger)) << "a finger SDL made from the mouse";

    // The zeroed "which" stands for an ordinary mouse here; only the later change to
    // SDL_TOUCH_MOUSEID makes the same click a mirrored one.
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 12;
    button.button.y = 34;
    ev = InputEventFromSdl(button);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, T::MouseUp);
    EXPECT_EQ(ev->button, MouseButton::Right);
    EXPECT_EQ(ev->position, (Vec2{12, 34}));
    button.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(InputEventFromSdl(button)) << "a click SDL made from a touch";

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // SDL reports a flipped wheel with the opposite sign, so 2 notches must come out as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    ev = InputEventFromSdl(wheel);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, T::MouseWheel);
    EXPECT_FLOAT_EQ(ev->notches, -2) << "a flipped wheel is turned back";
    EXPECT_EQ(ev->position, (Vec2{5, 6}));
}

TEST(SdlInputEvents, WindowEventsThatMatterToInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL puts the width in data1 and the height in data2. The same event is
    // reused below with only its kind changed, so these numbers are still in it when focus is
    // lost.
    e.window.data1 = 640;
    e.window.data2 = 480;
    auto ev = InputEventFromSdl(e);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, T::Resized);
    EXPECT_EQ(ev->size, (Vec2{640, 480}));
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ev = InputEventFromSdl(e);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, T::FocusLost);
    // A moved window and a quit request are not input: both must give no event.
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(InputEventFromSdl(e));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(InputEventFromSdl(quit));
}

}  // namespace
}  // namespace ry
