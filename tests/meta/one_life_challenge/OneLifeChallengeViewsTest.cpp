#include "meta/one_life_challenge/OneLifeChallengeMapView.h"
#include "meta/one_life_challenge/OneLifeChallengeRewardView.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "popups/dialogs/MessageBoxView.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {
namespace {

using ui::UICamera;
using ui::UIViewManager;

struct OneLifeChallengeViews : BootedGameTest
{
    OneLifeChallengeViews()
    {
        BootGame();
        StepSeconds(2);
    }
};

TEST_F(OneLifeChallengeViews, AClaimCutShortByTheViewsCloseLeavesInputOnOnce)
{
    const auto shown = UIViewManager::Instance()->ShowView<OneLifeChallengeRewardView>();
    StepSeconds(1);
    const Ref<OneLifeChallengeRewardView> view = shown->View();
    view->Claim();
    Step();
    EXPECT_TRUE(UICamera::InputDisabled());
    view->Claim();
    view->Close(0);
    StepSeconds(2);
    EXPECT_TRUE(shown->HasClosed());
    EXPECT_FALSE(UICamera::InputDisabled());
    // Enabled exactly once: the next routine that blocks input still blocks it.
    UICamera::DisableInput();
    EXPECT_TRUE(UICamera::InputDisabled());
    UICamera::EnableInput();
}

TEST_F(OneLifeChallengeViews, TheTimeOutCheckLeavesAnEventThatEndedElsewhereAlone)
{
    const auto shown = UIViewManager::Instance()->ShowView<OneLifeChallengeMapView>();
    StepSeconds(2);
    // No instance is active: there is nothing to claim or end, and no ended message.
    EXPECT_EQ(RunToEnd(shown->View()->DoTimeoutCheck()), 0);
    StepSeconds(1);
    EXPECT_FALSE(UIViewManager::Instance()->FindView<popups::MessageBoxView>());
    EXPECT_TRUE(UIViewManager::Instance()->FindView<OneLifeChallengeMapView>());
}

} // namespace
} // namespace fizzmere::meta
