/*
 * Posts raw events, steps frames and checks what the input state shows in each. Events wait in the
 * order they were posted until a Step takes them, and a press and release posted together show in
 * successive frames. Whatever was posted after the release waits with it, so positions stay true
 * to the buttons.
 */
#include "engine/input/Input.h"

#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, AClickWithinOneFrameIsSpreadOverTwoAndStaysWhereItHappened)
{
    Input::PostMouseMove({10, 20});
    Input::PostMouseButton(MouseButton::Left, true);
    Input::PostMouseButton(MouseButton::Left, false);
    Input::PostMouseMove({90, 90});

    Step();
    EXPECT_TRUE(Input::WentDown(MouseButton::Left) && Input::IsHeld(MouseButton::Left));
    EXPECT_FALSE(Input::WentUp(MouseButton::Left));
    Step();
    EXPECT_TRUE(Input::WentUp(MouseButton::Left) && !Input::IsHeld(MouseButton::Left));
    // The move to (90, 90) was posted after the release, so it shows one frame later.
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    Step();
    EXPECT_FALSE(Input::WentUp(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vector2(90, 90));
}

TEST_F(InputTest, TheFirstFingerActsAsTheMouseAndOthersCanBeIgnored)
{
    Input::SetMultiTouchEnabled(false);
    Input::PostTouch({7, {1, 2}, TouchPhase::Began});
    // Finger 8 lands while 7 is still down, so with multi-touch off neither its start nor its end
    // shows.
    Input::PostTouch({8, {50, 50}, TouchPhase::Began});
    Input::PostTouch({8, {50, 50}, TouchPhase::Ended});
    Input::PostTouch({7, {3, 4}, TouchPhase::Ended});

    Step();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    Step();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::WentUp(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vector2(3, 4));
    Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, KeysTextAndTheWheelLastOneFrame)
{
    Input::PostText("ab");
    Input::PostKey(KeyCode::Backspace, true);
    Input::PostKey(KeyCode::Escape, true);
    Input::PostWheel(2);
    Step();
    // Backspace joins the typed text as a character, behind the letters posted before it.
    EXPECT_EQ(Input::TypedText(), "ab\b");
    EXPECT_TRUE(Input::WentDown(KeyCode::Escape));
    // A wheel movement counts a tenth on the axis, so 2 gives 0.2.
    EXPECT_FLOAT_EQ(Input::Axis(Input::ScrollWheelAxis), 0.2f);

    // No release came in between, so both are repeats: Backspace types again, but Escape does not
    // go down again.
    Input::PostKey(KeyCode::Backspace, true);
    Input::PostKey(KeyCode::Escape, true);
    Step();
    EXPECT_EQ(Input::TypedText(), "\b");
    EXPECT_FALSE(Input::WentDown(KeyCode::Escape)) << "a repeat is no second press";
    EXPECT_EQ(Input::Axis(Input::ScrollWheelAxis), 0);
}

} // namespace
} // namespace fizzmere
