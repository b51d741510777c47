/*
 * Posts hand-made SDL events to a PointerEvents and reads from Input what the game sees of them
 * once frames are stepped. Posting and stepping are separate: events wait in the object, and one
 * frame does not hand out all of them, so a press and a release posted together still show as two
 * states. The window has half the screen's width and height, which makes the conversion of
 * positions visible in the expected numbers.
 */
#include "app/PointerEvents.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

namespace fizzmere::app {
namespace {

/// A window of 540 x 960 on a screen of twice as many pixels.
class PointerEventsTest : public EngineTest
{
public:
    PointerEventsTest() { Screen::Resize(1080, 1920); }

    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1)
    {
        SDL_Event event{.tfinger = {.type = type, .touchId = device, .fingerId = finger, .x = x, .y = y}};
        EXPECT_TRUE(pointers.Post(event, window));
    }

    // The mouse id tells a real mouse, the default 0, from SDL_TOUCH_MOUSEID, which marks events
    // made out of a finger. Post answers true for both, because an event that it drops still
    // counts as dealt with.
    void MouseButton(Uint32 type, int x, int y, Uint32 mouse = 0)
    {
        SDL_Event event{.button = {.type = type, .which = mouse, .button = SDL_BUTTON_LEFT, .x = x, .y = y}};
        EXPECT_TRUE(pointers.Post(event, window));
    }

    void MouseMotion(int x, int y, Uint32 mouse = 0)
    {
        SDL_Event event{.motion = {.type = SDL_MOUSEMOTION, .which = mouse, .x = x, .y = y}};
        EXPECT_TRUE(pointers.Post(event, window));
    }

    /// How often the left button went down in the frames it takes to hand out what was posted, and a few more.
    int PressesOverFrames()
    {
        // WentDown speaks of the current frame alone, so it is asked after every single step; a
        // press between two queries would be missed.
        int presses = 0;
        for (int frame = 0; frame < 5; ++frame)
        {
            Step();
            presses += Input::WentDown(MouseButton::Left);
        }
        return presses;
    }

    PointerEvents pointers;
    Vector2Int window{540, 960};
};

TEST_F(PointerEventsTest, AFingerTapsOnceThoughTheDesktopAlsoMakesAMouseOfIt)
{
    // The desktop sends its own mouse events beside each finger event.
    MouseMotion(270, 240, SDL_TOUCH_MOUSEID);
    MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
    MouseMotion(270, 480, SDL_TOUCH_MOUSEID);
    MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);

    Step();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].fingerId, 0);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    // The finger's share is taken of the last pixel's index, flipped for y and doubled: x is 0.5 *
    // 539 * 2 = 539, and y is (959 - 0.25 * 959) * 2 = 1438.5. The motion to 0.5 gives y = 959 in
    // a later frame.
    EXPECT_EQ(Input::Touches()[0].position, Vector2(539, 1438.5f));
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vector2(539, 1438.5f));

    EXPECT_EQ(PressesOverFrames(), 0);
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vector2(539, 959));
}

TEST_F(PointerEventsTest, TheMouseClicksAndTheFingersThatTheDesktopMakesOfItAreDropped)
{
    MouseMotion(0, 959);
    MouseButton(SDL_MOUSEBUTTONDOWN, 0, 959);
    // The same corner as the mouse's: x = 0 and y = 1 are the left end and the bottom row, 959,
    // which Input counts as y = 0.
    Finger(SDL_FINGERDOWN, 0, 0, 1, SDL_MOUSE_TOUCHID);
    MouseButton(SDL_MOUSEBUTTONUP, 0, 959);
    Finger(SDL_FINGERUP, 0, 0, 1, SDL_MOUSE_TOUCHID);

    Step();
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_EQ(PressesOverFrames(), 0);
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(PointerEventsTest, FingersAreNumberedFromNoughtAndLiftedFingersGiveTheirNumbersBack)
{
    Input::SetMultiTouchEnabled(true);
    Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 901, 0.2f, 0.2f, 2);
    Step();
    // Lifting 900 frees number 0 while 901 keeps number 1, so 902 takes 0. The list keeps the
    // older finger in front, hence 1 before 0.
    Finger(SDL_FINGERUP, 900, 0.1f, 0.1f);
    // Not on the screen, so not seen.
    Finger(SDL_FINGERMOTION, 777, 0.3f, 0.3f);
    Finger(SDL_FINGERUP, 777, 0.3f, 0.3f);
    Step();
    Finger(SDL_FINGERDOWN, 902, 0.4f, 0.4f);
    Step(2);

    std::vector<int> numbers;
    for (const Touch& touch : Input::Touches())
        numbers.push_back(touch.fingerId);
    EXPECT_EQ(numbers, (std::vector<int>{1, 0}));
}

TEST_F(PointerEventsTest, OtherEventsAreLeftToTheWindow)
{
    // False tells the caller that the event is still to be handled.
    EXPECT_FALSE(pointers.Post(SDL_Event{.type = SDL_KEYDOWN}, window));
    EXPECT_FALSE(pointers.Post(SDL_Event{.type = SDL_WINDOWEVENT}, window));
}

} // namespace
} // namespace fizzmere::app
