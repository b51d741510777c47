/*
 * Checks both forms of the alert, the one that hands its question to a native presenter and the
 * one drawn by the engine. Each Show returns a routine for a fiber to run, and the answer arrives
 * through a callback or as the index of the clicked button.
 */
#include "runtime/alert/PlatformAlertView.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/NativeAlert.h"
#include "runtime/alert/PlatformAlertViewEngineGUI.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::runtime {
namespace {

using platform::NativeAlert;
using AlertView = EngineTest;

TEST_F(AlertView, OnlyTheSecondButtonConfirms)
{
    // No button at all, as when the alert is dismissed, still answers, and the answer is false.
    const std::pair<std::optional<std::string>, bool> cases[] = {{"Yes", true}, {"No", false}, {std::nullopt, false}};
    for (const auto& [pressed, expected] : cases)
    {
        NativeAlert::SetPresenter([&](const platform::Alert& alert) {
            EXPECT_EQ(alert.positiveButton, "Yes");
            return pressed;
        });
        // Stays empty if the callback is never called, which a plain bool could not tell from a
        // refusal.
        std::optional<bool> confirmed;
        RunToEnd(PlatformAlertView::Show("Quit?", "", "No", "Yes", [&](bool answer) { confirmed = answer; }));
        EXPECT_EQ(confirmed, expected);
    }
}

TEST_F(AlertView, StopsListeningWhenItsFiberIsTerminated)
{
    const Routine alert = PlatformAlertView::Show("Oops", "", "Ok");
    const auto fiber = New<Fiber>(alert);
    // Listening has begun as soon as the fiber exists, so ending it must remove both
    // subscriptions.
    EXPECT_TRUE(NativeAlert::ButtonClicked.HasSubscribers());

    fiber->Terminate();
    EXPECT_FALSE(NativeAlert::ButtonClicked.HasSubscribers() || NativeAlert::Cancelled.HasSubscribers());
}

TEST_F(AlertView, TheDrawnAlertEndsWithTheButtonThatWasClicked)
{
    const auto alert = SceneObject::Create("Alert")->AddComponent<PlatformAlertViewEngineGUI>();
    const auto click = [](Vector2 fromCenter) {
        Input::PostMouseMove(Screen::Size() / 2.0f + fromCenter);
        Input::PostMouseButton(MouseButton::Left, true);
        Input::PostMouseButton(MouseButton::Left, false);
        Step(3);
    };

    const auto fiber = New<Fiber>(alert->Show("Quit", "Really?", "No", "Yes"));
    // This point is on neither button, so the alert stays open and the result keeps its -1.
    click({20, 40});
    EXPECT_EQ(alert->ClosingResult(), -1);
    click({20, -45});
    EXPECT_EQ(alert->ClosingResult(), 1);
    EXPECT_TRUE(fiber->IsTerminated());

    // The lone button also covers the spot clicked before, but has index 0. That replaces the 1
    // left by the first alert.
    fiber->Start(alert->Show("Oops", "Sorry.", "Ok"));
    click({20, -45});
    EXPECT_EQ(alert->ClosingResult(), 0);
}

} // namespace
} // namespace fizzmere::runtime
