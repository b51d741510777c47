/*
 * Covers the warning that the idle map placement shows to a player in detached mode, and the
 * conditions that can gate such a flow. The fixture starts the placement on a fiber and leaves it
 * waiting on the open view; a test then taps a button, lets time pass and reads whether the flow
 * was broken. The account's mode is settled at boot, so the stored Facebook user is left before
 * that.
 */
#include "accounts/views/FacebookExpiringWarning.h"

#include "accounts/views/SignInViews.h"
#include "ads/placements/Placement.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::accounts {
namespace {

// A condition with a fixed answer that counts how often it is asked, which makes an early stop
// visible.
struct Answer : IShouldRunCondition
{
    explicit Answer(bool answer) : answer(answer) {}
    bool ShouldRun() override
    {
        ++asked;
        return answer;
    }
    bool answer;
    int asked = 0;
};

TEST(ShouldRunConditions, TheOncePerRunGateIsUsedUpByItsFirstQuestion)
{
    // Asking changes the gate: the first question gets true and later ones false. Code that asks
    // twice for one decision would block itself.
    AlreadySeenInSessionShouldRunCondition once;
    EXPECT_TRUE(once.ShouldRun());
    EXPECT_FALSE(once.ShouldRun());

    ShouldRunConditionComposite all;
    EXPECT_TRUE(all.ShouldRun()) << "No condition says no";
    const auto no = New<Answer>(false);
    const auto yes = New<Answer>(true);
    all.RegisterCondition(no);
    all.RegisterCondition(yes);
    all.RegisterCondition(no);
    // The conditions are asked in the order of registration. The first one says no, so the yes
    // behind it stays at 0 questions.
    EXPECT_FALSE(all.ShouldRun());
    EXPECT_EQ(no->asked, 1) << "Registered once";
    EXPECT_EQ(yes->asked, 0) << "The first no ends the questions";
}

class FacebookWarningTest : public OnlineGameTest
{
protected:
    void BootDetached()
    {
        LeaveAFacebookUser();
        BootOnline();
        ASSERT_TRUE(TheAccount()->IsInDetachedMode());
        // Views opened by the startup would cover the warning or catch its taps; the second that
        // follows lets them close.
        ui::UIViewManager::Instance()->CloseAll();
        StepSeconds(1);
    }

    /// Whether the placement's flow was broken; the warning, if any, is left open.
    bool RunPlacement()
    {
        // A new result for each run, so the second run cannot report the first one's true.
        broken = New<EnumeratorResult<bool>>();
        // With a warning open the routine is still waiting after the 1.5 seconds, so the returned
        // value is not final. Tests that tap a button read broken afterwards.
        fiber->Start(Built<ads::IPlacementRunner>()->Run(ads::Placements::MapIdle, broken));
        StepSeconds(1.5f);
        return broken->value;
    }

    static Weak<FacebookExpiringWarningView> Warning()
    {
        return ui::UIViewManager::Instance()->FindView<FacebookExpiringWarningView>();
    }

    Ref<Fiber> fiber = New<Fiber>();
    Ref<EnumeratorResult<bool>> broken;
};

TEST_F(FacebookWarningTest, WarnsADetachedPlayerOnceAndOffersTheSwitch)
{
    BootDetached();
    RunPlacement();
    ASSERT_TRUE(Warning());
    SaveScreenshot("facebook-expiring-warning");
    Tap("FacebookExpiringWarningView/Change");
    StepSeconds(1.5f);
    EXPECT_FALSE(Warning());
    EXPECT_TRUE(ui::UIViewManager::Instance()->FindView<SwitchView>()) << "The switch follows the change";
    Tap("SwitchView/Close");
    StepSeconds(1.5f);
    // The same fiber carries the second run, so the first must have ended.
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(broken->value);

    EXPECT_FALSE(RunPlacement());
    EXPECT_FALSE(Warning()) << "Once a run";
}

TEST_F(FacebookWarningTest, TheCloseButtonOnlyCloses)
{
    BootDetached();
    RunPlacement();
    Tap("FacebookExpiringWarningView/Later");
    StepSeconds(1.5f);
    EXPECT_TRUE(broken->value);
    EXPECT_FALSE(Warning());
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<SwitchView>());
}

TEST_F(FacebookWarningTest, AFirstRunWhileNotDetachedUsesUpTheWarning)
{
    // Without a stored Facebook user the account is not detached, and the placement passes through
    // unbroken.
    BootOnline();
    ui::UIViewManager::Instance()->CloseAll();
    EXPECT_FALSE(RunPlacement());
    EXPECT_FALSE(Warning());
}

} // namespace
} // namespace fizzmere::accounts
