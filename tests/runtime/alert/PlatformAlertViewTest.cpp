#include "runtime/alert/PlatformAlertView.h"

#include "foundation/fibers/Fiber.h"
#include "platform/device/NativeAlert.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::runtime {
namespace {

using platform::NativeAlert;
using AlertView = EngineTest;

TEST_F(AlertView, OnlyTheSecondButtonConfirms)
{
    const std::pair<std::optional<std::string>, bool> cases[] = {{"Yes", true}, {"No", false}, {std::nullopt, false}};
    for (const auto& [pressed, expected] : cases)
    {
        NativeAlert::SetPresenter([&](const platform::Alert& alert) {
            EXPECT_EQ(alert.positiveButton, "Yes");
            return pressed;
        });
        std::optional<bool> confirmed;
        RunToEnd(PlatformAlertView::Show("Quit?", "", "No", "Yes", [&](bool answer) { confirmed = answer; }));
        EXPECT_EQ(confirmed, expected);
    }
}

TEST_F(AlertView, StopsListeningWhenItsFiberIsTerminated)
{
    const Routine alert = PlatformAlertView::Show("Oops", "", "Ok");
    const auto fiber = New<Fiber>(alert);
    EXPECT_TRUE(NativeAlert::ButtonClicked.HasSubscribers());

    fiber->Terminate();
    EXPECT_FALSE(NativeAlert::ButtonClicked.HasSubscribers() || NativeAlert::Cancelled.HasSubscribers());
}

} // namespace
} // namespace fizzmere::runtime
