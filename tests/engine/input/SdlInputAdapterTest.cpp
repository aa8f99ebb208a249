/*
 * Feeds hand-made SDL events to the adapter and checks, after a step, what the input system makes
 * of them: key edges, finger taps, finger positions and scroll notches. A shared fixture ties a
 * world, its input system and the adapter together and records taps through a listener. Positions
 * are expected in pixels with y pointing up, while SDL gives window units or fractions with y
 * pointing down.
 */
#include "engine/input/SdlInputAdapter.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

namespace {

using engine::Key;
using testsupport::TestWorld;

// SDL_Event is a union, so it is zeroed first and then only the member that belongs to the type is
// filled in.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// SDL marks a mouse event it made from a touch by setting which to SDL_TOUCH_MOUSEID; the default
// 0 stands for an ordinary mouse.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Members are initialised in declaration order: input needs tw, and adapter needs input, so they
// must not be reordered.
struct AdapterFixture {
    TestWorld tw;
    engine::InputSystem& input = *tw->GetSystem<engine::InputSystem>();
    engine::SdlInputAdapter adapter{input};
    int taps = 0;
    glm::vec2 lastTap{0.0F};

    AdapterFixture() {
        // A high-density window: 100 x 200 in SDL's coordinates, 200 x 400 pixels.
        adapter.SetWindowSize({100, 200}, {200, 400});
        // The listener captures this, so the fixture has to stay where it was built; a copy would
        // leave taps counted in the old object.
        input.onFingerTap.Add(
            engine::Listener<const engine::Finger&>::Function([this](const engine::Finger& finger) {
                ++taps;
                lastTap = finger.screenPosition;
            }));
    }
};

TEST(SdlInputAdapter, KeysArriveOnceAndRepeatsAreDropped) {
    AdapterFixture f;
    EXPECT_TRUE(f.adapter.Feed(KeyEvent(SDL_KEYDOWN, SDLK_e)));
    f.adapter.Feed(KeyEvent(SDL_KEYDOWN, SDLK_e, 1));
    f.tw.Step();
    EXPECT_TRUE(f.input.GetKeyDown(Key::E));
    f.adapter.Feed(KeyEvent(SDL_KEYDOWN, SDLK_e, 1));
    f.adapter.Feed(KeyEvent(SDL_KEYUP, SDLK_e));
    f.tw.Step();
    // The repeat fed before this frame must not raise a second down edge while E is still held.
    EXPECT_FALSE(f.input.GetKeyDown(Key::E));
    EXPECT_TRUE(f.input.GetKeyUp(Key::E));
}

TEST(SdlInputAdapter, TheLeftButtonIsFingerZeroInPixelsWithYUp) {
    AdapterFixture f;
    f.adapter.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 50));
    f.adapter.Feed(Button(SDL_MOUSEBUTTONUP, 10, 50));
    f.tw.Step();
    EXPECT_EQ(f.taps, 1);
    // Two pixels per window unit: x is 10 * 2 = 20, and y is flipped first, (200 - 50) * 2 = 300.
    EXPECT_EQ(f.lastTap, glm::vec2(20.0F, 300.0F));
}

TEST(SdlInputAdapter, MouseEventsMadeUpFromTouchesAreDropped) {
    AdapterFixture f;
    f.adapter.Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 50, SDL_TOUCH_MOUSEID));
    f.adapter.Feed(Button(SDL_MOUSEBUTTONUP, 10, 50, SDL_TOUCH_MOUSEID));
    f.adapter.Feed(Touch(SDL_FINGERDOWN, 77, 0.5F, 0.25F));
    f.adapter.Feed(Touch(SDL_FINGERUP, 77, 0.5F, 0.25F));
    f.tw.Step();
    // The touch and its mouse copy describe one gesture; counting both would give two taps.
    EXPECT_EQ(f.taps, 1);
    // x is 0.5 * 200 = 100 and y is (1 - 0.25) * 400 = 300.
    EXPECT_EQ(f.lastTap, glm::vec2(100.0F, 300.0F));
}

TEST(SdlInputAdapter, TouchFingersTakeTheLowestFreeIndex) {
    AdapterFixture f;
    f.adapter.Feed(Touch(SDL_FINGERDOWN, 501, 0.1F, 0.1F));
    f.adapter.Feed(Touch(SDL_FINGERDOWN, 502, 0.9F, 0.9F));
    f.tw.Step();
    // Touches start at index 1 because index 0 belongs to the left mouse button.
    ASSERT_NE(f.input.FindFinger(1), nullptr);
    ASSERT_NE(f.input.FindFinger(2), nullptr);
    EXPECT_NEAR(f.input.FindFinger(2)->screenPosition.x, 180.0F, 1e-3F);
    EXPECT_NEAR(f.input.FindFinger(2)->screenPosition.y, 40.0F, 1e-3F);
    f.adapter.Feed(Touch(SDL_FINGERUP, 501, 0.1F, 0.1F));
    f.adapter.Feed(Touch(SDL_FINGERDOWN, 503, 0.5F, 0.5F));
    f.tw.Step();
    // Lifting 501 frees index 1, and 503 takes it within the same frame, although finger 2 is
    // still down.
    const engine::Finger* reused = f.input.FindFinger(1);
    ASSERT_NE(reused, nullptr);
    EXPECT_TRUE(reused->held());
    EXPECT_EQ(reused->screenPosition, glm::vec2(100.0F, 200.0F));
}

TEST(SdlInputAdapter, TheWheelScrollsAwayFromTheUserAsPositive) {
    AdapterFixture f;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0F;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    f.adapter.Feed(wheel);
    f.tw.Step();
    // A flipped wheel reports the opposite sign, so the +1 from SDL has to arrive as -1.
    EXPECT_FLOAT_EQ(f.input.scrollNotches(), -1.0F);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Feed returns false for an event it has no use for, so the caller can tell it was not
    // consumed.
    EXPECT_FALSE(f.adapter.Feed(quit));
}

} // namespace
